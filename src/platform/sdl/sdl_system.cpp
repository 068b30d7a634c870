// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_system.h"

#include <SDL_image.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <iostream>
#include <thread>

#include "platform/posix_files.h"
#include "platform/sdl/renderer_choice.h"

namespace platform::sdl {
namespace {

constexpr int kStepsPerSecond = 60;
// Frames measured before deciding whether the retrace really waits.
constexpr int kRetraceCheckFrames = 60;

// The largest whole multiple of the screen that fits the usable desktop.
SDL_Rect windowedSize() {
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  const int scale = SDL_GetDisplayUsableBounds(0, &usable) != 0
                        ? 1
                        : std::max(1, std::min(usable.w / kScreenWidth, usable.h / kScreenHeight));
  return SDL_Rect{0, 0, kScreenWidth * scale, kScreenHeight * scale};
}

bool withoutDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

SdlSystem::SdlSystem(GamePathResolver& paths, SdlGraphics& graphics, SdlFonts& fonts,
                     SdlSound& sound, SdlInput& input, const SdlOptions& options)
    : paths_(paths),
      graphics_(graphics),
      fonts_(fonts),
      sound_(sound),
      input_(input),
      options_(options),
      pacer_(1, kStepsPerSecond) {}

SdlSystem::~SdlSystem() { shutdown(); }

bool SdlSystem::start(const DisplaySettings& settings) {
  if (started()) return true;
  // Joypads keep working while another window has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return false;
  sdlStarted_ = true;
  // Without joypad support the game is played on the keyboard alone.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

  // The software renderer's picture goes straight to the window's own
  // pixels: through an OpenGL texture it would be copied and drawn once more,
  // and that OpenGL is itself drawn by the processor wherever the software
  // renderer is the one in use.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  windowed_ = settings.windowed;
  closed_ = false;
  // A full-screen start opens at the desktop's size, so the picture fills
  // the screen even under a window manager that ignores full-screen requests.
  const auto openWindow = [this, &settings](bool fullScreen) {
    SDL_Rect size = windowedSize();
    SDL_DisplayMode desktop{};
    if (fullScreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      size = SDL_Rect{0, 0, desktop.w, desktop.h};
    }
    if (options_.windowWidth > 0 && options_.windowHeight > 0) {
      size = SDL_Rect{0, 0, options_.windowWidth, options_.windowHeight};
    }
    const Uint32 mode = fullScreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u;
    return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            size.w, size.h, SDL_WINDOW_RESIZABLE | mode);
  };
  if (!windowed_) {
    window_ = options_.screenModesRefused ? nullptr : openWindow(true);
    // A display that refuses full screen still gets the game, in a window.
    if (!window_) {
      if (options_.screenModesRefused) SDL_SetError("the display offers no such mode");
      std::cerr << "quillmere: cannot open full screen: " << SDL_GetError() << '\n';
      windowed_ = true;
    }
  }
  if (windowed_) window_ = openWindow(false);
  if (!window_) {
    shutdown();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight / 2);
  // Keys are read as keys: an input method must not swallow Z or X.
  SDL_StopTextInput();
  SDL_ShowCursor(windowed_ ? SDL_ENABLE : SDL_DISABLE);
  setIcon(settings.iconPath);

  if (!graphics_.attach(window_, createRenderer())) {
    shutdown();
    return false;
  }
  renderer_ = graphics_.renderer();
  fonts_.attach(renderer_);
  sound_.start();
  ticksPerSecond_ = SDL_GetPerformanceFrequency();
  pacer_ = FramePacer(ticksPerSecond_, kStepsPerSecond);
  choosePacing();
  return true;
}

SDL_Renderer* SdlSystem::createRenderer() {
  if (options_.renderer == "software") return nullptr;
  if (!options_.renderer.empty()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, options_.renderer.c_str());
    return SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  }
  // Without a display there is no GPU worth asking for.
  if (withoutDisplay()) return nullptr;
  return createGpuRenderer(window_);
}

void SdlSystem::setIcon(const std::string& path) {
  if (path.empty()) return;
  const auto resolved = paths_.resolve(path);
  if (!resolved) return;
  SDL_RWops* file = SDL_RWFromFile(resolved->c_str(), "rb");
  if (!file) return;
  if (!IMG_isPNG(file)) {
    SDL_RWclose(file);
    return;
  }
  if (SDL_Surface* icon = IMG_LoadTyped_RW(file, 1, "PNG")) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
}

void SdlSystem::shutdown() {
  fonts_.detach();
  graphics_.detach();
  sound_.shutdown();
  input_.detach();
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) {
    IMG_Quit();
    SDL_Quit();
  }
  sdlStarted_ = false;
}

bool SdlSystem::processMessages() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) choosePacing();
        break;
      case SDL_KEYDOWN: {
        const SDL_Scancode key = event.key.keysym.scancode;
        const bool altEnter = (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) &&
                              (event.key.keysym.mod & KMOD_ALT);
        if (!event.key.repeat && (key == SDL_SCANCODE_F11 || altEnter)) setWindowed(!windowed_);
        if (!event.key.repeat && key == SDL_SCANCODE_F10) {
          graphics_.setSmoothScaling(!graphics_.smoothScaling());
        }
        break;
      }
      case SDL_JOYDEVICEADDED:
      case SDL_JOYDEVICEREMOVED:
        input_.handleEvent(event);
        break;
      default:
        break;
    }
  }
  return !closed_;
}

// A display may refuse a mode (none to offer, a driver that says no): the
// window keeps the one it has, and the player learns why on one line.
int SdlSystem::switchMode(bool windowed) {
  const int result =
      options_.screenModesRefused
          ? SDL_SetError("the display offers no such mode")
          : SDL_SetWindowFullscreen(window_, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (result != 0) {
    std::cerr << "quillmere: cannot switch to " << (windowed ? "a window" : "full screen") << ": "
              << SDL_GetError() << '\n';
  }
  return result;
}

void SdlSystem::setWindowed(bool windowed) {
  if (!window_) {
    windowed_ = windowed;
    return;
  }
  if (switchMode(windowed) == 0) {
    // Back in a window: the usual size, centred, whatever size it had before.
    if (windowed && !windowed_) {
      const SDL_Rect size = windowedSize();
      SDL_SetWindowSize(window_, size.w, size.h);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    windowed_ = windowed;
  }
  SDL_ShowCursor(windowed_ ? SDL_ENABLE : SDL_DISABLE);
  choosePacing();
}

std::string SdlSystem::rendererName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
  return info.name;
}

ImageSize SdlSystem::outputSize() const {
  ImageSize size;
  if (window_) SDL_GetWindowSizeInPixels(window_, &size.width, &size.height);
  return size;
}

void SdlSystem::choosePacing() {
  if (!renderer_) return;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  const bool sixtyHertz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
                          mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
  vsync_ =
      options_.paced && sixtyHertz && !retraceIgnored_ && SDL_RenderSetVSync(renderer_, 1) == 0;
  if (!vsync_) SDL_RenderSetVSync(renderer_, 0);
  retraceCheckFrames_ = 0;
  pacer_.reset();
}

void SdlSystem::present() {
  if (!started()) return;
  graphics_.presentScreen();
  const std::uint64_t now = SDL_GetPerformanceCounter();
  lastFlipMicros_ = micros(now);
  if (!options_.paced) return;
  if (vsync_) {
    watchRetrace(now);
    return;
  }
  waitUntil(pacer_.nextFrameStart(now));
}

void SdlSystem::watchRetrace(std::uint64_t now) {
  if (retraceCheckFrames_ == 0) retraceCheckStart_ = now;
  if (++retraceCheckFrames_ <= kRetraceCheckFrames) return;
  // 60 flips in well under a second: the retrace is not waiting.
  const bool tooFast = (now - retraceCheckStart_) * 5 < ticksPerSecond_ * 4;
  retraceCheckFrames_ = 0;
  if (tooFast) {
    retraceIgnored_ = true;
    choosePacing();
  }
}

// Sleeps most of the way, then spins the last stretch: sleeping alone wakes
// up to a millisecond late, which shows as uneven frames.
void SdlSystem::waitUntil(std::uint64_t tick) {
  const std::uint64_t spinTicks = ticksPerSecond_ / 500;  // 2 ms
  for (;;) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now >= tick) return;
    const std::uint64_t left = tick - now;
    if (left > spinTicks) {
      const auto sleepMicros = (left - spinTicks) * 1000000 / ticksPerSecond_;
      std::this_thread::sleep_for(std::chrono::microseconds(sleepMicros));
    }
  }
}

std::int64_t SdlSystem::micros(std::uint64_t ticks) const {
  const std::uint64_t perSecond = SDL_GetPerformanceFrequency();
  return static_cast<std::int64_t>((ticks / perSecond) * 1000000 +
                                   (ticks % perSecond) * 1000000 / perSecond);
}

std::int64_t SdlSystem::microseconds() { return micros(SDL_GetPerformanceCounter()); }

CalendarTime SdlSystem::localTime() {
  return toLocalCalendar(static_cast<long long>(std::time(nullptr))).value_or(CalendarTime{});
}

void SdlSystem::debugLog(const std::string& line) {
  if (options_.verbose) std::cerr << line << '\n';
}

}  // namespace platform::sdl
