// SPDX-License-Identifier: MIT
#include "platform/headless/headless_roles.h"

namespace platform::headless {
namespace {

// Any type other than Plain is named "outlined".
const char* typeName(FontType type) { return type == FontType::Plain ? "plain" : "outlined"; }

// The half-width characters of the face: ASCII and the half-width katakana
// and signs (U+FF61-U+FF9F). Everything else, a byte that is no UTF-8
// included, counts full width, which is never narrower than the face draws
// it.
int textWidth(std::string_view text, const FontStyle& style) {
  // Half width is rounded up: size 15 gives 8, and size 16 gives 8.
  const int half = (style.size + 1) / 2;
  int width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The length comes from the lead byte alone. A stray continuation byte (0x80-0xBF) counts as
    // one full-width character, and following bytes are not checked.
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 1;
    bool halfWidth = lead < 0x80;
    // Only three-byte sequences can be half-width katakana. For example, "ｱ" (EF BD B1) decodes to
    // 0xFF71, which is half width. A sequence cut short by the end of the text stays full width.
    if (length == 3 && i + 2 < text.size()) {
      const unsigned codePoint = (lead & 0x0Fu) << 12 |
                                 (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6 |
                                 (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      halfWidth = codePoint >= 0xFF61 && codePoint <= 0xFF9F;
    }
    width += halfWidth ? half : style.size;
    i += length;
  }
  // The edge is added once for the whole text, and an empty text stays 0. For example, "Aあ" at
  // size 16, outlined, gives 8 + 16 + 2*kFontOutlineWidth.
  if (width > 0 && style.type == FontType::Outlined) width += 2 * kFontOutlineWidth;
  return width;
}

}  // namespace

FontHandle HeadlessFonts::createFont(const FontStyle& style) {
  // Handles count up from nextFont_ and are never reused; deleting a font only forgets its style.
  const FontHandle handle = nextFont_++;
  fonts_[handle] = style;
  if (log_.on) {
    log_.add("createFont",
             Args()("size", style.size)("thickness", style.thickness)("type", typeName(style.type))(
                 "antialiased", style.antialiased)("handle", handle));
  }
  return handle;
}

void HeadlessFonts::deleteFont(FontHandle font) {
  fonts_.erase(font);
  if (log_.on) log_.add("deleteFont", Args()("font", font));
}

void HeadlessFonts::drawText(int x, int y, const std::string& text, Color color, FontHandle font,
                             Color edge) {
  if (log_.textsOn) {
    // A font that does not exist draws nothing.
    const auto found = fonts_.find(font);
    // A text drawn with an unknown font is still recorded, with width 0.
    log_.addText(text, x, y, color, found != fonts_.end() ? textWidth(text, found->second) : 0);
  }
  // The text record and the call log are switched separately, so either one can run without the
  // other.
  if (!log_.on) return;
  log_.add("drawText",
           Args()("x", x)("y", y)("text", text)("color", color)("font", font)("edge", edge));
}

void HeadlessFonts::setDefaultFontType(FontType type) {
  defaultType_ = type;
  if (log_.on) log_.add("setDefaultFontType", Args()("type", typeName(type)));
}

void HeadlessFonts::drawDefaultText(int x, int y, const std::string& text, Color color,
                                    Color edge) {
  if (log_.textsOn) {
    // The default text is measured as a face of kDefaultFontSize with the type last set by
    // setDefaultFontType.
    log_.addText(text, x, y, color,
                 textWidth(text, FontStyle{kDefaultFontSize, 0, defaultType_, false}));
  }
  if (!log_.on) return;
  log_.add("drawDefaultText", Args()("x", x)("y", y)("text", text)("color", color)("edge", edge));
}

}  // namespace platform::headless
