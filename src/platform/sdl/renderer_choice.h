// SPDX-License-Identifier: MIT
// Whether a GPU draws this game. An "accelerated" renderer whose OpenGL is
// really the processor drawing (Mesa's llvmpipe in a virtual machine, a
// remote desktop or a machine without a GPU) is slower here than SDL's own
// software renderer, which also hands its picture straight to the window.
#pragma once

#include <SDL.h>

#include <string_view>

namespace platform::sdl {

// True for the name OpenGL gives its renderer (GL_RENDERER) when the
// processor does the drawing.
bool isSoftwareRasteriser(std::string_view glRenderer);

// An accelerated renderer for the window that draws on a GPU; null when
// there is none, and the game draws in software.
SDL_Renderer* createGpuRenderer(SDL_Window* window);

}  // namespace platform::sdl
