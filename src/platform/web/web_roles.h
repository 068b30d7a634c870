// SPDX-License-Identifier: MIT
// The roles of the browser platform other than the pictures
// (pixel_graphics.h). Each calls the page's Quillmere object (page.js).
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/game_path.h"
#include "platform/key_names.h"
#include "platform/platform.h"
#include "platform/posix_files.h"
#include "platform/web/pixel_graphics.h"

namespace platform::web {

class WebInput : public Input {
 public:
  WebInput();
  ~WebInput() override;
  void readKeyboard(KeyboardState& keys) override;
  int joypadWord(int pad) override;
  // The names the desktop shows (platform/key_names.h), so the keyboard
  // file reads alike on both.
  std::string keyName(int code) const override { return std::string(keyNameOfCode(code)); }
  // The key events' own record, as they arrive.
  KeyboardState down{};

 private:
  bool padsRead_ = false;
};

class WebSystem : public System {
 public:
  explicit WebSystem(PixelGraphics& graphics) : graphics_(graphics) {}
  bool start(const DisplaySettings& settings) override;
  void shutdown() override;
  bool processMessages() override { return !closed_; }
  // The frame is kept; the page shows the last one at the end of its
  // browser frame (showFrame).
  void present() override { presented_ = true; }
  bool windowed() const override;
  void setWindowed(bool windowed) override;
  std::int64_t microseconds() override;
  CalendarTime localTime() override;
  void debugLog(const std::string& line) override;

  void showFrame();

 private:
  PixelGraphics& graphics_;
  std::vector<std::uint8_t> rgba_;
  bool presented_ = false;
  bool closed_ = false;
};

class WebFonts : public Fonts {
 public:
  explicit WebFonts(PixelGraphics& graphics);
  FontHandle createFont(const FontStyle& style) override;
  void deleteFont(FontHandle font) override;
  void drawText(int x, int y, const std::string& text, Color color, FontHandle font,
                Color edge = kBlack) override;
  void setDefaultFontType(FontType type) override { defaultType_ = type; }
  void drawDefaultText(int x, int y, const std::string& text, Color color,
                       Color edge = kBlack) override;

  static constexpr std::size_t kCachedTexts = 256;

 private:
  struct Rendered {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
  };
  using TextKey = std::tuple<FontHandle, std::uint32_t, std::uint32_t, std::string>;
  const Rendered& render(FontHandle handle, const FontStyle& style, const std::string& text,
                         Color color, Color edge);

  PixelGraphics& graphics_;
  std::map<FontHandle, FontStyle> fonts_;
  FontHandle nextHandle_ = 1;
  FontHandle defaultPlain_ = kNoHandle;
  FontHandle defaultOutlined_ = kNoHandle;
  FontType defaultType_ = FontType::Plain;
  std::list<std::pair<TextKey, Rendered>> cache_;
  std::map<TextKey, std::list<std::pair<TextKey, Rendered>>::iterator> cacheIndex_;
};

class WebSound : public Sound {
 public:
  explicit WebSound(GamePathResolver& paths) : paths_(paths) {}
  SoundHandle loadEffect(const std::string& path, int voices = 3) override;
  SoundHandle loadMusic(const std::string& path) override;
  void setLoopPointMs(SoundHandle sound, int milliseconds) override;
  void play(SoundHandle sound, PlayMode mode, bool fromTop = true) override;
  void stop(SoundHandle sound) override;
  bool isPlaying(SoundHandle sound) override;
  void setVolume(SoundHandle sound, int volume) override;
  void deleteAllSounds() override;

 private:
  SoundHandle load(const std::string& path, int voices);
  GamePathResolver& paths_;
  SoundHandle nextHandle_ = 1;
  std::map<SoundHandle, int> sounds_;
};

// Plain files in Emscripten's file system; each save is then copied into
// IndexedDB in one transaction.
class WebFiles : public PosixFiles {
 public:
  WebFiles(std::string root, std::string saveRoot)
      : PosixFiles(std::move(root), std::move(saveRoot)) {}
  bool writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
};

}  // namespace platform::web
