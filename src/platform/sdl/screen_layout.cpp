// SPDX-License-Identifier: MIT
#include "platform/sdl/screen_layout.h"

#include <algorithm>

#include "platform/types.h"

namespace platform::sdl {

ScreenArea screenArea(int windowWidth, int windowHeight, bool smooth) {
  if (windowWidth <= 0 || windowHeight <= 0) return {};
  int width = 0;
  int height = 0;
  // The largest whole scale that fits in both directions. For example, 1920x1080 gives min(3, 2) =
  // 2, so the area is 1280x960 at (320, 60).
  const int whole = std::min(windowWidth / kScreenWidth, windowHeight / kScreenHeight);
  if (!smooth && whole >= 1) {
    width = kScreenWidth * whole;
    height = kScreenHeight * whole;
  } else if (windowWidth * kScreenHeight <= windowHeight * kScreenWidth) {
    width = windowWidth;
    height = std::max(1, windowWidth * kScreenHeight / kScreenWidth);
  } else {
    width = std::max(1, windowHeight * kScreenWidth / kScreenHeight);
    height = windowHeight;
  }
  return ScreenArea{(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

int wholeScale(const ScreenArea& area) {
  const int scale = area.width / kScreenWidth;
  // The scale counts only when both sides are exact multiples. 1280x960 gives 2; 1000x750 gives 0.
  const bool whole =
      scale >= 1 && area.width == kScreenWidth * scale && area.height == kScreenHeight * scale;
  return whole ? scale : 0;
}

}  // namespace platform::sdl
