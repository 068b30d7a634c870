// SPDX-License-Identifier: MIT
#include "platform/sdl/renderer_choice.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace platform::sdl {
namespace {

// Acceleration alone is not enough: target-texture support is also required, because the GPU path
// draws the screen and drawable images into textures that serve as render targets.
constexpr Uint32 kAccelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;

// The GL_RENDERER of an OpenGL renderer's context; empty for any other.
std::string glRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
  // Only renderers whose SDL name starts with "opengl" have a GL_RENDERER to query. Any other
  // renderer yields an empty name, which isSoftwareRasteriser never matches, so it counts as a
  // GPU.
  if (std::string_view(info.name).substr(0, 6) != "opengl") return "";
  if (!SDL_GL_GetCurrentContext()) return "";
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  // glGetString is looked up through SDL at run time. If the lookup fails, the name is empty.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool isSoftwareRasteriser(std::string_view glRenderer) {
  // The match ignores case and looks for substrings. For example, "LLVMPIPE (x)" becomes "llvmpipe
  // (x)", which contains "llvmpipe", so the result is true.
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const std::string_view name : {"llvmpipe", "softpipe", "lavapipe", "software rasterizer"}) {
    if (lower.find(name) != std::string::npos) return true;
  }
  return false;
}

SDL_Renderer* createGpuRenderer(SDL_Window* window) {
  SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, kAccelerated);
  // A renderer that turns out to rasterise on the processor is destroyed here. A renderer that
  // could not be created at all also ends as null, and the caller draws in software.
  if (accelerated && isSoftwareRasteriser(glRendererName(accelerated))) {
    SDL_DestroyRenderer(accelerated);
    return nullptr;
  }
  return accelerated;
}

}  // namespace platform::sdl
