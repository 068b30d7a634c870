// SPDX-License-Identifier: MIT
// Text through SDL2_ttf with the game folder's Japanese-capable Gothic face.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

#include "platform/fonts.h"
#include "platform/game_path.h"
#include "platform/sdl/sdl_graphics.h"

namespace platform::sdl {

class SdlFonts : public Fonts {
 public:
  SdlFonts(GamePathResolver& paths, SdlGraphics& graphics) : paths_(paths), graphics_(graphics) {}
  ~SdlFonts() override;
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // Finds the face (font\ipag.ttf in the game folder, else the system's
  // copy). Without any face every text draws nothing.
  void attach(SDL_Renderer* renderer);
  void detach();

  FontHandle createFont(const FontStyle& style) override;
  void deleteFont(FontHandle font) override;
  void drawText(int x, int y, const std::string& text, Color color, FontHandle font,
                Color edge = kBlack) override;
  void setDefaultFontType(FontType type) override;
  void drawDefaultText(int x, int y, const std::string& text, Color color,
                       Color edge = kBlack) override;

  // How wide `text` draws in a font, the outline included, by the face's own
  // measure (0 for a font that does not exist); the default font in use.
  int textWidth(const std::string& text, FontHandle font);
  FontHandle defaultFont() const;

  // Rendered texts kept for reuse: the frame-rate meter and menus draw the
  // same few strings every frame.
  static constexpr std::size_t kCachedTexts = 256;

 private:
  struct Font {
    FontStyle style;
    TTF_Font* plain = nullptr;
    TTF_Font* outline = nullptr;  // outlined fonts only
  };
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  using TextKey = std::tuple<FontHandle, std::uint32_t, std::uint32_t, std::string>;
  using FaceKey = std::tuple<int, int, bool>;  // size, outline width, bold

  TTF_Font* face(int size, int outline, bool bold);
  const CachedText* render(FontHandle handle, const Font& font, const std::string& text,
                           Color color, Color edge);
  SDL_Surface* renderSurface(const Font& font, TTF_Font* face, const std::string& text,
                             Color color);
  void forget(FontHandle handle);

  GamePathResolver& paths_;
  SdlGraphics& graphics_;
  SDL_Renderer* renderer_ = nullptr;
  std::string facePath_;
  std::map<FaceKey, TTF_Font*> faces_;
  std::map<FontHandle, Font> fonts_;
  FontHandle nextHandle_ = 1;
  FontHandle defaultPlain_ = kNoHandle;
  FontHandle defaultOutlined_ = kNoHandle;
  FontType defaultType_ = FontType::Plain;
  // Least recently drawn first.
  std::list<std::pair<TextKey, CachedText>> cache_;
  std::map<TextKey, std::list<std::pair<TextKey, CachedText>>::iterator> cacheIndex_;
};

}  // namespace platform::sdl
