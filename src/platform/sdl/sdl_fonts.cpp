// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_fonts.h"

#include <sys/stat.h>

namespace platform::sdl {
namespace {

constexpr const char* kGameFace = "font/ipag.ttf";
constexpr const char* kSystemFace = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// Only regular files count. A directory or a missing path lets attach fall through to the next
// candidate face.
bool isFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

SdlFonts::~SdlFonts() { detach(); }

void SdlFonts::attach(SDL_Renderer* renderer) {
  // Attaching again first closes every font, face and cached texture from the previous attach.
  detach();
  // If TTF_Init fails, renderer_ stays null, so createFont returns kNoHandle and drawText draws
  // nothing.
  if (TTF_Init() != 0) return;
  renderer_ = renderer;
  const auto local = paths_.resolve(kGameFace);
  if (local && isFile(*local)) {
    facePath_ = *local;
  } else if (isFile(kSystemFace)) {
    facePath_ = kSystemFace;
  }
  // With no face found, facePath_ is empty, so both default handles stay kNoHandle.
  defaultPlain_ = createFont(FontStyle{kDefaultFontSize, 0, FontType::Plain, false});
  defaultOutlined_ = createFont(FontStyle{kDefaultFontSize, 0, FontType::Outlined, false});
}

void SdlFonts::detach() {
  for (auto& [key, text] : cache_) SDL_DestroyTexture(text.texture);
  cache_.clear();
  cacheIndex_.clear();
  fonts_.clear();
  for (auto& [key, font] : faces_) TTF_CloseFont(font);
  faces_.clear();
  facePath_.clear();
  defaultPlain_ = defaultOutlined_ = kNoHandle;
  // renderer_ is set only after a successful TTF_Init, so each successful init is paired with
  // exactly one TTF_Quit.
  if (renderer_) TTF_Quit();
  renderer_ = nullptr;
}

TTF_Font* SdlFonts::face(int size, int outline, bool bold) {
  // Fonts with the same size, outline width and boldness share one opened face. A face that fails
  // to open is not stored, so the next request tries again.
  const FaceKey key{size, outline, bold};
  const auto found = faces_.find(key);
  if (found != faces_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(facePath_.c_str(), size);
  if (!font) return nullptr;
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  faces_.emplace(key, font);
  return font;
}

FontHandle SdlFonts::createFont(const FontStyle& style) {
  if (!renderer_ || facePath_.empty() || style.size <= 0) return kNoHandle;
  // Any thickness at or above kBoldThickness selects the bold style.
  const bool bold = style.thickness >= kBoldThickness;
  Font font{style, face(style.size, 0, bold), nullptr};
  if (!font.plain) return kNoHandle;
  if (style.type == FontType::Outlined) {
    // An outlined font needs a second face opened with the outline width. If either face fails, no
    // handle is issued.
    font.outline = face(style.size, kFontOutlineWidth, bold);
    if (!font.outline) return kNoHandle;
  }
  // Handles start at 1 and only grow. Even detach leaves nextHandle_ alone, so a deleted handle is
  // not issued again here.
  const FontHandle handle = nextHandle_++;
  fonts_.emplace(handle, font);
  return handle;
}

void SdlFonts::forget(FontHandle handle) {
  // Removes every cached text of this handle, erasing it from both cache_ and cacheIndex_ so the
  // two stay in step.
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (std::get<0>(it->first) == handle) {
      SDL_DestroyTexture(it->second.texture);
      cacheIndex_.erase(it->first);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlFonts::deleteFont(FontHandle handle) {
  // The default fonts belong to the platform.
  if (handle == defaultPlain_ || handle == defaultOutlined_) return;
  // An unknown handle, or one already deleted, erases nothing and so clears no cache.
  if (fonts_.erase(handle) > 0) forget(handle);
}

SDL_Surface* SdlFonts::renderSurface(const Font& font, TTF_Font* face, const std::string& text,
                                     Color color) {
  const SDL_Color sdlColor{color.r, color.g, color.b, 255};
  // Antialiased styles use Blended, which gives soft alpha edges; the others use Solid. Either
  // result is converted to ARGB8888 so the outline blit and the texture work in one format.
  SDL_Surface* rendered = font.style.antialiased
                              ? TTF_RenderUTF8_Blended(face, text.c_str(), sdlColor)
                              : TTF_RenderUTF8_Solid(face, text.c_str(), sdlColor);
  if (!rendered) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  return converted;
}

const SdlFonts::CachedText* SdlFonts::render(FontHandle handle, const Font& font,
                                             const std::string& text, Color color, Color edge) {
  const bool outlined = font.outline != nullptr;
  // The edge colour is part of the key only for outlined fonts. Plain text drawn with different
  // edge colours therefore shares one cache entry.
  const TextKey key{handle, packedRgb(color), outlined ? packedRgb(edge) : 0u, text};
  const auto found = cacheIndex_.find(key);
  if (found != cacheIndex_.end()) {
    // A hit moves its entry to the back, marking it most recently drawn. splice keeps list
    // iterators valid, so cacheIndex_ needs no update.
    cache_.splice(cache_.end(), cache_, found->second);
    return &found->second->second;
  }

  SDL_Surface* surface = renderSurface(font, font.plain, text, color);
  if (!surface) return nullptr;
  if (outlined) {
    // The edge first, then the text on top, moved in by the edge's width.
    SDL_Surface* outline = renderSurface(font, font.outline, text, edge);
    if (outline) {
      // The text lands at (outline width, outline width) inside the larger outline picture. If the
      // outline fails to render, the plain text alone is cached.
      SDL_Rect inside{kFontOutlineWidth, kFontOutlineWidth, surface->w, surface->h};
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(surface, nullptr, outline, &inside);
      SDL_FreeSurface(surface);
      surface = outline;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const int width = surface->w;
  const int height = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;

  // At kCachedTexts entries, the front entry (least recently drawn) is destroyed before the new
  // one is added. This keeps the cache at no more than 256 texts.
  if (cache_.size() >= kCachedTexts) {
    SDL_DestroyTexture(cache_.front().second.texture);
    cacheIndex_.erase(cache_.front().first);
    cache_.pop_front();
  }
  cache_.emplace_back(key, CachedText{texture, width, height});
  cacheIndex_[key] = std::prev(cache_.end());
  return &cache_.back().second;
}

void SdlFonts::drawText(int x, int y, const std::string& text, Color color, FontHandle handle,
                        Color edge) {
  const auto found = fonts_.find(handle);
  if (!renderer_ || found == fonts_.end() || text.empty()) return;
  // Inverted blending shows text in its opposite colours.
  if (graphics_.invertingColours()) {
    // drawPrepared applies blending and brightness but does not pick an inverted copy, so
    // inversion is done here on the colours. The inverted colours also form a separate cache key.
    color = inverted(color);
    edge = inverted(edge);
  }
  const CachedText* rendered = render(handle, found->second, text, color, edge);
  if (!rendered) return;
  // The outlined picture is moved up and left by the outline width, so its inner text starts at
  // (x, y).
  const int shift = found->second.outline ? kFontOutlineWidth : 0;
  graphics_.drawPrepared(rendered->texture, x - shift, y - shift, rendered->width,
                         rendered->height);
}

int SdlFonts::textWidth(const std::string& text, FontHandle handle) {
  const auto found = fonts_.find(handle);
  if (found == fonts_.end() || text.empty()) return 0;
  const Font& font = found->second;
  int width = 0;
  int height = 0;
  // An outlined text is drawn from the outline face's picture, edge and all.
  TTF_Font* face = font.outline != nullptr ? font.outline : font.plain;
  // Returns 0 when SDL_ttf cannot measure the text.
  if (TTF_SizeUTF8(face, text.c_str(), &width, &height) != 0) return 0;
  return width;
}

FontHandle SdlFonts::defaultFont() const {
  // setDefaultFontType decides which of the two platform-owned default fonts is returned.
  return defaultType_ == FontType::Outlined ? defaultOutlined_ : defaultPlain_;
}

void SdlFonts::setDefaultFontType(FontType type) { defaultType_ = type; }

void SdlFonts::drawDefaultText(int x, int y, const std::string& text, Color color, Color edge) {
  drawText(x, y, text, color, defaultFont(), edge);
}

}  // namespace platform::sdl
