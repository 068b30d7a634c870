// SPDX-License-Identifier: MIT
// The headless twin of the platform: no window, no audio device, a fake
// clock. Every draw, sound and file call is appended to an inspectable log,
// and tests inject keyboard and joypad state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform::headless {

// One recorded call: its operation name and its arguments as text, e.g.
// {"drawImageRotated", "x=320 y=240 scale=1 rad=0 image=3 transparent=1"}
// and, for calls that take a handle, the path the handle was loaded from.
struct LogEntry {
  std::string op;
  std::string args;
  std::string path;
};

// A text the game drew: by a sprite font (with the brightness in effect) or
// by the font layer (with its colour).
struct DrawnText {
  std::string text;  // UTF-8, as the game passed it
  int x = 0;
  int y = 0;
  Color color;
  // How far right of x it reaches: the sprite font's cells, or the font
  // layer's face (IPA Gothic, fixed width: a half-width character is half
  // the font's size, rounded up, a full-width one the whole size, and an
  // outlined font's edge a pixel on each side).
  int width = 0;
  friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

struct HeadlessOptions {
  // Folder the game's relative paths are resolved in (the game folder).
  std::string root = ".";
  // Off: nothing is logged (the replay runner, benchmarks).
  bool recordLog = true;
  // On: start() fails, as on a machine where the window cannot open.
  bool startFails = false;
  // Folder of the player's files (settings, ranking, replays); empty: the
  // game folder.
  std::string saveRoot = "";
};

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(HeadlessOptions options = {});
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  // The roles, for platform::install.
  Platform roles();
  // Installs this platform and uninstalls it when destroyed.
  void install();

  // Injected input, read by the game at its next readInput.
  void setKey(int scanCode, bool down);
  // A key event as a keyboard sends it: it arrives with the window's
  // messages and counts from the next processMessages on.
  void sendKey(int scanCode, bool down);
  void setPad(int pad, int word);
  void releaseAll();

  // The window's close button: processMessages answers false from now on.
  void requestClose();
  // From now on every change of the screen mode is refused, as by a
  // display without the mode: the window keeps the mode it has.
  void refuseScreenModes(bool refused);

  // Every write in the game folder fails from now on, as in a folder that
  // cannot be written (whoever runs the tests, root included).
  void setReadOnly(bool readOnly);

  // Draw calls are logged even with kNoHandle, so a test can see that a
  // missing picture was asked for and drew nothing.
  const std::vector<LogEntry>& log() const;
  void clearLog();
  // Entries whose op equals `op`.
  std::vector<LogEntry> entries(const std::string& op) const;
  int presentCount() const;

  // From now on keeps every drawn text for texts() (off at first), with the
  // call log on or off.
  void recordTexts(bool on);
  // The texts drawn since the last clearTexts, in drawing order.
  const std::vector<DrawnText>& texts() const;
  void clearTexts();

  // The fake clock; present() advances it by one 60th of a second.
  std::int64_t clockMicros() const;
  void setClockMicros(std::int64_t micros);
  // The calendar time localTime() answers (1970-01-01 00:00:00 until set).
  // A file written through this platform takes it as its last-write time, so
  // the dates the game shows repeat from run to run.
  void setLocalTime(const CalendarTime& time);

  // The path an image or sound handle was loaded from ("" for made images).
  std::string imagePath(ImageHandle image) const;
  std::string soundPath(SoundHandle sound) const;
  bool soundPlaying(SoundHandle sound) const;
  // 255 until set; -1 for an unknown handle.
  int soundVolume(SoundHandle sound) const;
  // -1 when no loop point was set or the handle is unknown.
  int soundLoopPointMs(SoundHandle sound) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  bool installed_ = false;
};

}  // namespace platform::headless
