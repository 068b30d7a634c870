// SPDX-License-Identifier: MIT
// Where the 640x480 screen appears in a window of any size.
#pragma once

namespace platform::sdl {

struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

// Sharp: the largest whole multiple of the screen that fits, centred, so
// every pixel is a square of whole pixels, with black bars around; a
// window smaller than the screen itself gets the largest 4:3 area instead.
// Smooth: always the largest 4:3 area, filling the window's width or
// height.
ScreenArea screenArea(int windowWidth, int windowHeight, bool smooth);

// The whole multiple the area shows the screen at; 0 when it is none.
int wholeScale(const ScreenArea& area);

}  // namespace platform::sdl
