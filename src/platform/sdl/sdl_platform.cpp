// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <utility>

#include "platform/posix_files.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_graphics.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_system.h"

namespace platform::sdl {

// Every role shares one path resolver, so a file written through `files`
// is found by the others at once.
struct SdlPlatform::Impl {
  // Members are built in declaration order: `files` comes first so its resolver exists for the
  // others, `graphics` precedes `fonts`, and `input` precedes `system`. They are destroyed in
  // reverse.
  Impl(std::string root, const SdlOptions& options)
      : files(std::move(root), options.saveRoot),
        graphics(files.resolver()),
        fonts(files.resolver(), graphics),
        sound(files.resolver(), options.verbose),
        system(files.resolver(), graphics, fonts, sound, input, options) {}

  PosixFiles files;
  SdlGraphics graphics;
  SdlFonts fonts;
  SdlSound sound;
  SdlInput input;
  SdlSystem system;
};

SdlPlatform::SdlPlatform(std::string root, SdlOptions options)
    : impl_(std::make_unique<Impl>(std::move(root), options)) {}

// The global install is removed first, only if `install` ran, and then the system shuts down
// before the members are destroyed.
SdlPlatform::~SdlPlatform() {
  if (installed_) platform::uninstall();
  impl_->system.shutdown();
}

// The pointers refer into `impl_` and stay valid only while this `SdlPlatform` lives.
Platform SdlPlatform::roles() {
  return Platform{&impl_->system, &impl_->graphics, &impl_->fonts,
                  &impl_->sound,  &impl_->input,    &impl_->files};
}

void SdlPlatform::install() {
  platform::install(roles());
  installed_ = true;
}

bool SdlPlatform::saveScreenshot(const std::string& path) {
  return impl_->graphics.saveScreen(path);
}

void SdlPlatform::requestClose() {
  // The quit is queued like a window close and takes effect at the game's next event poll.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

void SdlPlatform::finishDrawing() { impl_->graphics.finishDrawing(); }

void SdlPlatform::waitForPictures() { impl_->graphics.finishDecoding(); }

std::string SdlPlatform::rendererName() const { return impl_->system.rendererName(); }

ImageSize SdlPlatform::outputSize() const { return impl_->system.outputSize(); }

std::int64_t SdlPlatform::lastFlipMicros() const { return impl_->system.lastFlipMicros(); }

}  // namespace platform::sdl
