// SPDX-License-Identifier: MIT
#include <emscripten.h>

#include <cstdio>
#include <ctime>

#include "platform/web/web_roles.h"

namespace platform::web {
namespace {

// clang-format off
EM_JS(void, pageStart, (const char* title), { Quillmere.start(UTF8ToString(title)); })
EM_JS(void, pageShow, (const std::uint8_t* rgba, int width, int height), {
  Quillmere.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
})
EM_JS(int, pageFullScreen, (), { return Quillmere.isFullScreen() ? 1 : 0; })
EM_JS(void, pageSetFullScreen, (int on), { Quillmere.setFullScreen(on !== 0); })
EM_JS(void, pageLog, (const char* line), { console.log(UTF8ToString(line)); })
// clang-format on

}  // namespace

bool WebSystem::start(const DisplaySettings& settings) {
  pageStart(settings.title.c_str());
  // A page opens in the page; full screen waits for the player's F11 or
  // the button (browsers allow it only then).
  return true;
}

void WebSystem::shutdown() { closed_ = true; }

bool WebSystem::windowed() const { return pageFullScreen() == 0; }

void WebSystem::setWindowed(bool windowed) { pageSetFullScreen(windowed ? 0 : 1); }

std::int64_t WebSystem::microseconds() {
  return static_cast<std::int64_t>(emscripten_get_now() * 1000.0);
}

CalendarTime WebSystem::localTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return CalendarTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour,        local.tm_min,     local.tm_sec};
}

void WebSystem::debugLog(const std::string& line) { pageLog(line.c_str()); }

// ARGB words to the canvas's RGBA bytes, only when a frame was presented
// since the last time.
void WebSystem::showFrame() {
  if (!presented_) return;
  presented_ = false;
  const std::vector<std::uint32_t>& screen = graphics_.screen();
  rgba_.resize(screen.size() * 4);
  std::uint8_t* out = rgba_.data();
  for (const std::uint32_t pixel : screen) {
    out[0] = static_cast<std::uint8_t>(pixel >> 16);
    out[1] = static_cast<std::uint8_t>(pixel >> 8);
    out[2] = static_cast<std::uint8_t>(pixel);
    out[3] = 255;
    out += 4;
  }
  pageShow(rgba_.data(), kScreenWidth, kScreenHeight);
}

}  // namespace platform::web
