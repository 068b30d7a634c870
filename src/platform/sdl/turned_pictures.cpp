// SPDX-License-Identifier: MIT
#include "platform/sdl/turned_pictures.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

const TurnedPictures::Turned* TurnedPictures::find(const Key& key) {
  const auto found = kept_.find(key);
  if (found == kept_.end()) return nullptr;
  // Moves the key's node to the front of uses_ without invalidating the iterator stored in Kept,
  // marking it most recently used.
  uses_.splice(uses_.begin(), uses_, found->second.use);
  return &found->second.turned;
}

const TurnedPictures::Turned* TurnedPictures::make(SDL_Renderer* renderer, SDL_Texture* source,
                                                   int width, int height, const Key& key) {
  Turned turned;
  // On failure nothing is kept, so a later find misses and make tries again.
  if (!turn(renderer, source, width, height, key, turned)) return nullptr;
  uses_.push_front(key);
  Kept& kept = kept_[key];
  kept.turned = turned;
  // The extra pixel makes even an empty turn count toward the budget; a 10x20 area counts 201.
  kept.pixels = static_cast<long>(turned.area.w) * turned.area.h + 1;
  kept.use = uses_.begin();
  pixels_ += kept.pixels;
  while (pixels_ > pixelBudget_ && uses_.size() > 1) drop(kept_.find(uses_.back()));
  return &kept.turned;
}

// SDL turns the picture onto a clear canvas, replacing what lies beneath
// (no blending), so the canvas holds its turned pixels exactly; only the
// part with any opacity is kept.
bool TurnedPictures::turn(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                          const Key& key, Turned& turned) {
  // Turned any way, the picture stays within its diagonal around its
  // centre: the canvas leaves that much room around it, and a few pixels
  // more for SDL's rounding.
  const double diagonal = std::hypot(width, height);
  // E.g. 30x40: diagonal 50, (50 - 30) / 2 = 10, plus 4 gives reach 14 and a 68-pixel canvas.
  const int reach = static_cast<int>(std::ceil((diagonal - std::min(width, height)) / 2)) + 4;
  const int size = 2 * reach + std::max(width, height);
  if (size > canvasSize_) {
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size, size);
    // The canvas only grows and is reused for smaller pictures; after a failed creation the size
    // is 0, so the next call tries again.
    canvasSize_ = canvas_ ? size : 0;
    if (!canvas_) return false;
  }
  if (SDL_SetRenderTarget(renderer, canvas_) != 0) return false;
  // A transparent clear leaves alpha 0 wherever the turn draws nothing, which the scan below
  // skips.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  // Resets settings an earlier draw may have left on the source, so the canvas gets its pixels
  // unchanged.
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(source, 255);
  SDL_SetTextureColorMod(source, 255, 255, 255);
  const SDL_FRect unturned{static_cast<float>(reach), static_cast<float>(reach),
                           static_cast<float>(width), static_cast<float>(height)};
  SDL_RenderCopyExF(renderer, source, nullptr, &unturned, key.degrees, nullptr,
                    key.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  readBack_.resize(static_cast<std::size_t>(size) * size);
  const SDL_Rect canvas{0, 0, size, size};
  if (SDL_RenderReadPixels(renderer, &canvas, SDL_PIXELFORMAT_ARGB8888, readBack_.data(),
                           size * 4) != 0) {
    return false;
  }

  // Bounding box of the pixels with any alpha; right stays -1 when there are none.
  int left = size, top = size, right = -1, bottom = -1;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if ((readBack_[static_cast<std::size_t>(y) * size + x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  turned = Turned{};
  // Nothing shows: a null texture with an empty area counts as made, so it is kept and not turned
  // again.
  if (right < 0) return true;
  // Canvas coordinates minus reach are relative to the unturned top-left corner, so left and top
  // may be negative.
  turned.area = SDL_Rect{left - reach, top - reach, right - left + 1, bottom - top + 1};
  turned.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     turned.area.w, turned.area.h);
  if (!turned.texture) return false;
  SDL_SetTextureScaleMode(turned.texture, SDL_ScaleModeNearest);
  // Starts at the box's top-left pixel with the canvas pitch, so only the box is uploaded.
  SDL_UpdateTexture(turned.texture, nullptr,
                    &readBack_[static_cast<std::size_t>(top) * size + left], size * 4);
  return true;
}

void TurnedPictures::drop(std::map<Key, Kept>::iterator kept) {
  if (kept->second.turned.texture) SDL_DestroyTexture(kept->second.turned.texture);
  pixels_ -= kept->second.pixels;
  // Erased from uses_ first, since the list iterator is held inside the map entry.
  uses_.erase(kept->second.use);
  kept_.erase(kept);
}

void TurnedPictures::forget(ImageHandle image) {
  // Keys sort by image first, so every kept turn of the image with variant 0 or more follows in
  // one run; drop(kept++) steps past each entry before it is erased.
  auto kept = kept_.lower_bound(Key{image, 0, false, -HUGE_VAL});
  while (kept != kept_.end() && kept->first.image == image) drop(kept++);
}

void TurnedPictures::clear() {
  while (!kept_.empty()) drop(kept_.begin());
  // Once everything is dropped, the canvas goes too; the next turn makes a new one.
  if (canvas_) SDL_DestroyTexture(canvas_);
  canvas_ = nullptr;
  canvasSize_ = 0;
}

}  // namespace platform::sdl
