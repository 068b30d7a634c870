// SPDX-License-Identifier: MIT
// The six roles of the headless platform. Internal to the headless twin.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/game_path.h"
#include "platform/headless/recorder.h"
#include "platform/key_names.h"
#include "platform/platform.h"
#include "platform/posix_files.h"

namespace platform::headless {

class HeadlessGraphics : public Graphics {
 public:
  HeadlessGraphics(Recorder& log, GamePathResolver& resolver) : log_(log), resolver_(resolver) {}

  ImageHandle loadImage(const std::string& path) override;
  std::vector<ImageHandle> loadImageCells(const std::string& path, int count, int columns, int rows,
                                          int cellW, int cellH) override;
  ImageHandle makeImage(int width, int height, bool withAlpha) override;
  void deleteImage(ImageHandle image) override;
  void deleteAllImages() override;
  ImageSize imageSize(ImageHandle image) override;

  void setDrawTarget(ImageHandle target) override;
  void clearTarget() override;
  void captureScreen(int x1, int y1, int x2, int y2, ImageHandle image) override;
  void setBlendMode(BlendMode mode, int param) override;
  void setBrightness(int r, int g, int b) override;
  void drawImage(int x, int y, ImageHandle image, bool transparent) override;
  void drawImageMirrored(int x, int y, ImageHandle image, bool transparent) override;
  void drawImageRotated(double x, double y, double scale, double radians, ImageHandle image,
                        bool transparent, bool mirrored) override;
  void drawImageRegion(int x, int y, int srcX, int srcY, int width, int height, ImageHandle image,
                       bool transparent, bool mirrored) override;
  void drawCircleGauge(int x, int y, double percent, ImageHandle image) override;
  void drawBox(int x1, int y1, int x2, int y2, Color color, bool filled) override;
  void drawCircle(int x, int y, int radius, Color color, bool filled) override;
  void drawLine(int x1, int y1, int x2, int y2, Color color, int thickness) override;
  void textDrawn(int x, int y, std::string_view text, int advance) override;

  std::string pathOf(ImageHandle image) const;

 private:
  struct Image {
    bool alive = false;
    std::string path;  // "" for made images
    ImageSize size;
  };
  const Image* find(ImageHandle image) const;
  ImageHandle add(std::string path, ImageSize size);
  void logDraw(const char* op, Args args, ImageHandle image);

  Recorder& log_;
  GamePathResolver& resolver_;
  // The brightness in effect, kept with the log off too for drawn texts.
  Color brightness_ = kWhite;
  // Handle h is images_[h - 1]; handles are never reused, so a stale handle
  // draws nothing instead of another picture.
  std::vector<Image> images_;
};

class HeadlessFonts : public Fonts {
 public:
  explicit HeadlessFonts(Recorder& log) : log_(log) {}

  FontHandle createFont(const FontStyle& style) override;
  void deleteFont(FontHandle font) override;
  void drawText(int x, int y, const std::string& text, Color color, FontHandle font,
                Color edge) override;
  void setDefaultFontType(FontType type) override;
  void drawDefaultText(int x, int y, const std::string& text, Color color, Color edge) override;

 private:
  Recorder& log_;
  std::map<FontHandle, FontStyle> fonts_;
  FontHandle nextFont_ = 1;
  FontType defaultType_ = FontType::Plain;
};

class HeadlessSound : public Sound {
 public:
  HeadlessSound(Recorder& log, GamePathResolver& resolver) : log_(log), resolver_(resolver) {}

  SoundHandle loadEffect(const std::string& path, int voices) override;
  SoundHandle loadMusic(const std::string& path) override;
  void setLoopPointMs(SoundHandle sound, int milliseconds) override;
  void play(SoundHandle sound, PlayMode mode, bool fromTop) override;
  void stop(SoundHandle sound) override;
  bool isPlaying(SoundHandle sound) override;
  void setVolume(SoundHandle sound, int volume) override;
  void deleteAllSounds() override;

  // A play once lasts until the next presented frame.
  void endFrame();

  struct Voice {
    std::string path;
    bool music = false;
    int loopPointMs = -1;
    int volume = 255;
    bool playing = false;
    bool once = false;
  };
  const Voice* find(SoundHandle sound) const;

 private:
  Voice* findToChange(SoundHandle sound);
  SoundHandle load(const char* op, const std::string& path, bool music);
  void logCall(const char* op, Args args, SoundHandle sound);

  Recorder& log_;
  GamePathResolver& resolver_;
  std::vector<Voice> sounds_;  // handle h is sounds_[h - 1]
  std::vector<bool> alive_;
};

class HeadlessInput : public Input {
 public:
  void readKeyboard(KeyboardState& keys) override { keys = keys_; }
  int joypadWord(int pad) override { return pad >= 0 && pad < kPadCount ? pads_[pad] : 0; }
  std::string keyName(int code) const override { return std::string(keyNameOfCode(code)); }
  // Key events waiting in the window's messages change the keyboard once
  // the messages are handled.
  void deliverKeyEvents();

  KeyboardState keys_{};
  std::array<int, kPadCount> pads_{};
  std::vector<std::pair<int, bool>> arrivingKeys_;
};

// The shared POSIX file layer with every call logged.
class HeadlessFiles : public Files {
 public:
  HeadlessFiles(Recorder& log, std::string root, std::string saveRoot)
      : log_(log), posix_(std::move(root), std::move(saveRoot)) {}

  FileHandle openRead(const std::string& path) override;
  int readByte(FileHandle file) override;
  bool readLine(FileHandle file, std::string& line, int maxBytes) override;
  long tell(FileHandle file) override;
  bool seek(FileHandle file, long offset) override;
  void close(FileHandle file) override;
  std::optional<std::vector<std::uint8_t>> readAll(const std::string& path) override;
  bool writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
  std::optional<CalendarTime> lastWriteTime(const std::string& path) override;

  GamePathResolver& resolver() { return posix_.resolver(); }
  // The clock whose local time dates the files written here.
  void dateWritesBy(System& system) { clock_ = &system; }

  bool readOnly_ = false;

 private:
  std::string pathOf(FileHandle file) const;

  Recorder& log_;
  PosixFiles posix_;
  std::map<FileHandle, std::string> openPaths_;
  System* clock_ = nullptr;
  // The local time each file was written here, by its real path: the fake
  // clock's rather than the machine's, so the dates the game shows repeat.
  std::map<std::string, CalendarTime> writeTimes_;
};

class HeadlessSystem : public System {
 public:
  HeadlessSystem(Recorder& log, HeadlessSound& sound, HeadlessInput& input)
      : log_(log), sound_(sound), input_(input) {}

  bool start(const DisplaySettings& settings) override;
  void shutdown() override;
  bool processMessages() override {
    input_.deliverKeyEvents();
    return !closeRequested_;
  }
  void present() override;
  bool windowed() const override { return windowed_; }
  void setWindowed(bool windowed) override;
  std::int64_t microseconds() override { return clock_; }
  CalendarTime localTime() override { return localTime_; }
  void debugLog(const std::string& line) override;

  void setClock(std::int64_t micros) {
    clock_ = micros;
    clockRemainder_ = 0;
  }
  std::int64_t clock_ = 0;
  bool closeRequested_ = false;
  bool startFails_ = false;
  bool screenModesRefused_ = false;
  int presents_ = 0;
  CalendarTime localTime_{};

 private:
  Recorder& log_;
  HeadlessSound& sound_;
  HeadlessInput& input_;
  bool windowed_ = true;
  // Sixtieths of a microsecond not yet added to the clock, so that every 60
  // frames add exactly one second.
  std::int64_t clockRemainder_ = 0;
};

}  // namespace platform::headless
