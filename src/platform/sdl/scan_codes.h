// SPDX-License-Identifier: MIT
// The classic PC keyboard scan codes the game's key bindings are written in.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// The classic code of an SDL key (1 Escape, 44 Z, 200 Up, ...), or 0 for a
// key the classic keyboard does not have.
int classicScanCode(SDL_Scancode key);
// The SDL key of a classic code, or SDL_SCANCODE_UNKNOWN for none.
SDL_Scancode sdlScanCode(int code);

}  // namespace platform::sdl
