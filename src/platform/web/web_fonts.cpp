// SPDX-License-Identifier: MIT
#include <emscripten.h>

#include <algorithm>

#include "platform/web/web_roles.h"

namespace platform::web {
namespace {

// clang-format off
// The page draws the text white on its own canvas with the game's face and
// keeps its coverage; the size comes back as width * 65536 + height.
EM_JS(int, pageRenderText, (const char* text, int size, int bold), {
  return Quillmere.renderText(UTF8ToString(text), size, bold !== 0);
})
EM_JS(void, pageCopyText, (std::uint8_t* into), { Quillmere.copyText(HEAPU8, into); })
// clang-format on

}  // namespace

// The two default fonts exist from the start, and deleteFont refuses them, so drawDefaultText
// always has a font.
WebFonts::WebFonts(PixelGraphics& graphics) : graphics_(graphics) {
  defaultPlain_ = createFont(FontStyle{kDefaultFontSize, 0, FontType::Plain, false});
  defaultOutlined_ = createFont(FontStyle{kDefaultFontSize, 0, FontType::Outlined, false});
}

FontHandle WebFonts::createFont(const FontStyle& style) {
  // A size of 0 or less makes no font, and drawText with kNoHandle then draws nothing.
  if (style.size <= 0) return kNoHandle;
  // Handles are never reused, so a cache key holding a handle never finds another font's pictures.
  const FontHandle handle = nextHandle_++;
  fonts_.emplace(handle, style);
  return handle;
}

void WebFonts::deleteFont(FontHandle handle) {
  if (handle == defaultPlain_ || handle == defaultOutlined_) return;
  if (fonts_.erase(handle) == 0) return;
  // Every cached text of the deleted font leaves the index and the list, the index first while its
  // key is still alive.
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (std::get<0>(it->first) == handle) {
      cacheIndex_.erase(it->first);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

const WebFonts::Rendered& WebFonts::render(FontHandle handle, const FontStyle& style,
                                           const std::string& text, Color color, Color edge) {
  const bool outlined = style.type == FontType::Outlined;
  // The edge colour counts only for outlined fonts, so plain text in any edge colour shares one
  // entry; the style is not in the key, as each handle keeps one style.
  const TextKey key{handle, packedRgb(color), outlined ? packedRgb(edge) : 0u, text};
  const auto found = cacheIndex_.find(key);
  if (found != cacheIndex_.end()) {
    // A hit moves to the back, so the front is always the text used longest ago.
    cache_.splice(cache_.end(), cache_, found->second);
    return found->second->second;
  }

  const int size = pageRenderText(text.c_str(), style.size, style.thickness >= kBoldThickness);
  // The page packs the size as width * 65536 + height: 0x00500012 is 80 by 18.
  const int width = size >> 16;
  const int height = size & 0xFFFF;
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width * height));
  // Empty text or a zero size copies nothing.
  if (!coverage.empty()) pageCopyText(coverage.data());
  // Text that is not anti-aliased has whole pixels only, as the desktop's.
  if (!style.antialiased) {
    // Coverage of 128 or more becomes full, less becomes none.
    for (std::uint8_t& c : coverage) c = c >= 128 ? 255 : 0;
  }
  const std::uint32_t textColour = packedRgb(color);
  Rendered rendered;
  if (!outlined) {
    rendered.width = width;
    rendered.height = height;
    rendered.pixels.resize(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
      rendered.pixels[i] = (std::uint32_t{coverage[i]} << 24) | textColour;
    }
  } else {
    // The edge around the letters, then the letters on top.
    const int border = kFontOutlineWidth;
    rendered.width = width + 2 * border;
    rendered.height = height + 2 * border;
    rendered.pixels.assign(static_cast<std::size_t>(rendered.width * rendered.height), 0);
    const std::uint32_t edgeColour = packedRgb(edge);
    for (int y = 0; y < rendered.height; ++y) {
      for (int x = 0; x < rendered.width; ++x) {
        // `reach` is the strongest coverage within `border` pixels in each direction, so the edge
        // is the letters grown by `border` and becomes the pixel's alpha.
        std::uint8_t reach = 0;
        for (int dy = -border; dy <= border; ++dy) {
          for (int dx = -border; dx <= border; ++dx) {
            const int sx = x - border + dx;
            const int sy = y - border + dy;
            if (sx >= 0 && sy >= 0 && sx < width && sy < height) {
              reach = std::max(reach, coverage[static_cast<std::size_t>(sy * width + sx)]);
            }
          }
        }
        std::uint32_t pixel = (std::uint32_t{reach} << 24) | edgeColour;
        const int tx = x - border;
        const int ty = y - border;
        if (tx >= 0 && ty >= 0 && tx < width && ty < height) {
          const std::uint32_t a = coverage[static_cast<std::size_t>(ty * width + tx)];
          // Full coverage shows the text colour opaque; partial coverage mixes text over edge,
          // keeping the edge's alpha, which is never below `a` since the square includes this
          // pixel. With a = 128, a channel of 255 over 0 gives 128.
          if (a == 255) {
            pixel = 0xFF000000u | textColour;
          } else if (a > 0) {
            auto mix = [a](std::uint32_t over, std::uint32_t under, int shift) {
              const std::uint32_t o = (over >> shift) & 0xFF;
              const std::uint32_t u = (under >> shift) & 0xFF;
              return ((o * a + u * (255 - a)) / 255) << shift;
            };
            pixel = (pixel & 0xFF000000u) | mix(textColour, edgeColour, 16) |
                    mix(textColour, edgeColour, 8) | mix(textColour, edgeColour, 0);
          }
        }
        rendered.pixels[static_cast<std::size_t>(y * rendered.width + x)] = pixel;
      }
    }
  }
  // The oldest entry is dropped before adding, so a returned reference stays valid only until that
  // entry is evicted; drawText uses it at once.
  if (cache_.size() >= kCachedTexts) {
    cacheIndex_.erase(cache_.front().first);
    cache_.pop_front();
  }
  cache_.emplace_back(key, std::move(rendered));
  cacheIndex_[key] = std::prev(cache_.end());
  return cache_.back().second;
}

void WebFonts::drawText(int x, int y, const std::string& text, Color color, FontHandle handle,
                        Color edge) {
  const auto found = fonts_.find(handle);
  if (found == fonts_.end() || text.empty()) return;
  // Inverted blending shows text in its opposite colours.
  if (graphics_.invertingColours()) {
    color = inverted(color);
    edge = inverted(edge);
  }
  const Rendered& rendered = render(handle, found->second, text, color, edge);
  if (rendered.pixels.empty()) return;
  // The outlined picture is `border` pixels larger on every side; drawing it that much up and left
  // keeps the letters at (x, y).
  const int shift = found->second.type == FontType::Outlined ? kFontOutlineWidth : 0;
  graphics_.drawPixels(x - shift, y - shift, rendered.width, rendered.height,
                       rendered.pixels.data());
}

void WebFonts::drawDefaultText(int x, int y, const std::string& text, Color color, Color edge) {
  drawText(x, y, text, color, defaultType_ == FontType::Outlined ? defaultOutlined_ : defaultPlain_,
           edge);
}

}  // namespace platform::web
