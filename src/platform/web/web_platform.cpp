// SPDX-License-Identifier: MIT
#include "platform/web/web_platform.h"

#include "platform/web/pixel_graphics.h"
#include "platform/web/web_roles.h"

namespace platform::web {

// Members are built in declaration order, so files comes before graphics and sound, which take its
// resolver, and graphics before fonts and system, which hold it.
struct WebPlatform::Impl {
  Impl(std::string root, std::string saveRoot)
      : files(std::move(root), std::move(saveRoot)),
        graphics(files.resolver()),
        fonts(graphics),
        sound(files.resolver()),
        system(graphics) {}
  WebFiles files;
  PixelGraphics graphics;
  WebFonts fonts;
  WebSound sound;
  WebInput input;
  WebSystem system;
};

WebPlatform::WebPlatform(std::string root, std::string saveRoot)
    : impl_(std::make_unique<Impl>(std::move(root), std::move(saveRoot))) {}

// The body runs before impl_ is freed, so the platform is uninstalled while the role pointers
// install handed out still point into a live Impl.
WebPlatform::~WebPlatform() { platform::uninstall(); }

void WebPlatform::install() {
  platform::install(Platform{&impl_->system, &impl_->graphics, &impl_->fonts, &impl_->sound,
                             &impl_->input, &impl_->files});
}

void WebPlatform::showFrame() { impl_->system.showFrame(); }

}  // namespace platform::web
