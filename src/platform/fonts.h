// SPDX-License-Identifier: MIT
// Text drawn with real fonts (the default face is a Japanese-capable Gothic).
#pragma once

#include <string>

#include "platform/types.h"

namespace platform {

// The height in pixels of the default font (plain and outlined alike).
constexpr int kDefaultFontSize = 16;
// The edge of outlined text, in pixels on each side of the letters.
constexpr int kFontOutlineWidth = 1;

// From this thickness on a font is drawn bold (0 and the usual 6 are
// normal).
constexpr int kBoldThickness = 7;

struct FontStyle {
  int size = kDefaultFontSize;
  int thickness = 0;  // 0 is the face's normal weight
  FontType type = FontType::Plain;
  bool antialiased = false;
};

class Fonts {
 public:
  virtual ~Fonts() = default;

  virtual FontHandle createFont(const FontStyle& style) = 0;
  virtual void deleteFont(FontHandle font) = 0;
  // Text is UTF-8. `edge` colours the outline of outlined fonts.
  virtual void drawText(int x, int y, const std::string& text, Color color, FontHandle font,
                        Color edge = kBlack) = 0;
  // The default font: its type can be switched between plain and outlined.
  virtual void setDefaultFontType(FontType type) = 0;
  virtual void drawDefaultText(int x, int y, const std::string& text, Color color,
                               Color edge = kBlack) = 0;
};

}  // namespace platform
