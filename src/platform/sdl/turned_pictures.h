// SPDX-License-Identifier: MIT
// Pictures turned by SDL's software renderer, kept for the next draw. SDL
// turns a picture anew at every draw, several times slower than copying
// one; bullets keep their angle for their whole flight, so almost every
// turned draw of a game repeats one made before.
//
// A kept picture is exactly what SDL's own turn would blend: SDL makes it,
// and drawing it unturned blends the same pixels in the same place.
#pragma once

#include <SDL.h>

#include <compare>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "platform/types.h"

namespace platform::sdl {

class TurnedPictures {
 public:
  struct Key {
    ImageHandle image = kNoHandle;
    int variant = 0;  // which copy of the picture was turned
    bool mirrored = false;
    double degrees = 0;
    auto operator<=>(const Key&) const = default;
  };
  struct Turned {
    SDL_Texture* texture = nullptr;  // null when nothing of the turn shows
    // Where the texture goes, relative to the top-left corner SDL gives the
    // unturned picture.
    SDL_Rect area{0, 0, 0, 0};
  };

  // Keeps at most about this many pixels, forgetting the longest unused.
  explicit TurnedPictures(long pixelBudget) : pixelBudget_(pixelBudget) {}
  ~TurnedPictures() { clear(); }
  TurnedPictures(const TurnedPictures&) = delete;
  TurnedPictures& operator=(const TurnedPictures&) = delete;

  // The kept turn; null when there is none.
  const Turned* find(const Key& key);
  // Makes the turn with `renderer` from `source` (width x height) and keeps
  // it; null when it cannot be made. Leaves the renderer's target and the
  // source's blend settings changed.
  const Turned* make(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                     const Key& key);
  void forget(ImageHandle image);
  void clear();

 private:
  struct Kept {
    Turned turned;
    long pixels = 0;
    std::list<Key>::iterator use;
  };

  bool turn(SDL_Renderer* renderer, SDL_Texture* source, int width, int height, const Key& key,
            Turned& turned);
  void drop(std::map<Key, Kept>::iterator kept);

  long pixelBudget_;
  long pixels_ = 0;
  std::map<Key, Kept> kept_;
  std::list<Key> uses_;  // most recently used first
  SDL_Texture* canvas_ = nullptr;
  int canvasSize_ = 0;
  std::vector<std::uint32_t> readBack_;
};

}  // namespace platform::sdl
