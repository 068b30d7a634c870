#include "platform/headless/headless_roles.h"

namespace platform::headless {
namespace {

const char* typeName(FontType type) { return type == FontType::Plain ? "plain" : "outlined"; }

}  // namespace

FontHandle HeadlessFonts::createFont(const FontStyle& style) {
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
  if (log_.textsOn) log_.addText(text, x, y, color);
  if (!log_.on) return;
  log_.add("drawText",
           Args()("x", x)("y", y)("text", text)("color", color)("font", font)("edge", edge));
}

void HeadlessFonts::setDefaultFontType(FontType type) {
  if (log_.on) log_.add("setDefaultFontType", Args()("type", typeName(type)));
}

void HeadlessFonts::drawDefaultText(int x, int y, const std::string& text, Color color,
                                    Color edge) {
  if (log_.textsOn) log_.addText(text, x, y, color);
  if (!log_.on) return;
  log_.add("drawDefaultText", Args()("x", x)("y", y)("text", text)("color", color)("edge", edge));
}

}  // namespace platform::headless
