// SPDX-License-Identifier: MIT
#include "script_runner.h"

#include <atomic>
#include <cstdio>
#include <string_view>

#include "app/scene_runner.h"
#include "assets/catalogue.h"
#include "assets/digit_string.h"
#include "core/game_setup.h"
#include "core/input.h"
#include "core/practice.h"
#include "core/session_globals.h"
#include "scenes/sc_game.h"
#include "scenes/sc_option.h"
#include "scenes/scene.h"

using platform::CalendarTime;
using platform::headless::DrawnText;
using platform::headless::HeadlessPlatform;

namespace {

// The scene value while no frame has run. main's crash handler compares with -2, so the two must
// stay equal.
constexpr int kNoScene = -2;

// Read by the crash handler, so atomics rather than members.
std::atomic<long> reportedFrames{0};
// Written after each frame and read from the signal handler; atomics keep those reads well
// defined.
std::atomic<int> reportedScene{kNoScene};

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long year, int month, int day) {
  // Years are counted from March so the leap day falls at the end of a year; January and February
  // belong to the previous year.
  year -= month <= 2 ? 1 : 0;
  // An era is 400 years, 146097 days. Subtracting 399 makes the division round down for negative
  // years.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  // The day within the March-based year: month 3 maps to 0 and month 1 to 10, and (153*m+2)/5 is
  // the number of days before shifted month m.
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Trace for year 1970, month 1, day 1: year 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra
  // 135080, and 4*146097+135080-719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

CalendarTime civilFromDays(long long days) {
  // Inverse of daysFromCivil: shifts to the same March-based count, then undoes each step.
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  // The corrections remove leap days so each dayOfEra maps to a year 0 to 399 of the era; even day
  // 146096, the era's last, gives 399.
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
  CalendarTime time;
  time.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  // shiftedMonth 0 to 9 are March to December; 10 and 11 are January and February.
  time.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  // The year moves up by one for those two months, undoing the shift in daysFromCivil.
  time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
  return time;
}

// The length of the UTF-8 sequence at `at`, or 0 when it is not one
// (cut short, overlong, a surrogate or past U+10FFFF).
std::size_t utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned long code = 0;
  // Lead bytes 0xC0 and 0xC1, which could only start overlong two-byte forms, fall through to 0,
  // as do continuation bytes and 0xF5 upward.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is rejected before any of its bytes are read.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    // Each following byte must have the form 10xxxxxx; its low six bits extend the code.
    if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(at + i) & 0x3Fu);
  }
  // Indexed by length, this is the smallest code each length may encode, so E0 80 80, which
  // decodes to 0, is rejected as overlong.
  static constexpr unsigned long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Appends ,"key":value with a leading comma, so it only follows a first field.
void appendNumberOrNull(std::string& line, const char* key, std::optional<int> value) {
  line += ",\"";
  line += key;
  line += "\":";
  line += value ? std::to_string(*value) : "null";
}

// Feeds the script's keys frame by frame and reports each frame.
class ScriptPlayer : public FrameObserver {
 public:
  ScriptPlayer(HeadlessPlatform& headless, const ScriptRunOptions& options)
      : headless_(headless), options_(options) {}

  void beforeFrame() override {
    // Once maxFrames frames have run, the next frame asks the program to close instead of holding
    // keys.
    if (frames_ >= options_.maxFrames) {
      // Ends the program as the window's close button would.
      stopped_ = true;
      // stopped_ lets runScript tell a run cut short here from a program that quit by itself.
      headless_.requestClose();
      return;
    }
    holdKeysOf(frames_ + 1);
    // Whole seconds only: frames_ 0 to 59 give the start time, and frames_ 60 adds one second.
    headless_.setLocalTime(addSeconds(options_.startTime, frames_ / 60));
  }

  void afterFrame(SceneCode code, const Scene& scene) override {
    const int sceneCode = sceneNumber(code);
    // Incremented before reporting, so the trace, the pictures and the result all count frames
    // from 1.
    ++frames_;
    scene_ = sceneCode;
    // Updated before the trace line is written, so a crash during the report still names this
    // frame.
    reportedFrames = frames_;
    reportedScene = sceneCode;
    if (options_.trace) {
      const std::string line = report(sceneCode, scene);
      std::fwrite(line.data(), 1, line.size(), options_.out);
      std::fflush(options_.out);
    }
    // Cleared after the report has read them, so the next report lists only texts drawn in its own
    // frame.
    headless_.clearTexts();
    // Runs last, so a picture taken here shows the frame just traced.
    if (options_.afterFrame) options_.afterFrame(frames_);
  }

  long frames() const { return frames_; }
  std::optional<int> scene() const { return scene_; }
  bool stopped() const { return stopped_; }

 private:
  // The keys of the stretch that covers `frame`; nothing after the script.
  void holdKeysOf(long frame) {
    // stretch_ and stretchEnd_ only move forward, so frames must be asked for in increasing order.
    // With stretches of 3 and 2 frames, frames 1 to 3 hold the first, frame 4 advances to the
    // second, and frame 6 passes both and holds nothing.
    while (stretch_ < options_.script.stretches.size() &&
           frame > stretchEnd_ + options_.script.stretches[stretch_].frames) {
      stretchEnd_ += options_.script.stretches[stretch_].frames;
      ++stretch_;
    }
    // Every key is set anew each frame, so the keys held are exactly those of the current stretch.
    headless_.releaseAll();
    if (stretch_ >= options_.script.stretches.size()) return;
    const KeyStretch& stretch = options_.script.stretches[stretch_];
    for (const int code : stretch.scanCodes) headless_.setKey(code, true);
    // Joypad 0 gets the stretch's word on every frame inside the script.
    headless_.setPad(0, stretch.padWord);
  }

  std::string report(int sceneCode, const Scene& scene) const {
    // dynamic_cast gives null for any other scene, which the game-only fields below print as null.
    const auto* game = dynamic_cast<const scGame*>(&scene);
    std::string line = "{\"frame\":" + std::to_string(frames_);
    line += ",\"scene\":" + std::to_string(sceneCode);
    line += ",\"windowed\":" + std::to_string(program.windowedMode);
    appendNumberOrNull(line, "phase",
                       game ? std::optional<int>(phaseCode(sessionState.gamePhase)) : std::nullopt);
    line += ",\"replayMode\":" + std::to_string(static_cast<int>(replayTape.replayMode));
    const auto* options = dynamic_cast<const scOption*>(&scene);
    appendNumberOrNull(
        line, "screen",
        options ? std::optional<int>(static_cast<int>(options->screen)) : std::nullopt);
    line += ",\"practice\":";
    line += gameSetup.practiceSection ? jsonString(practiceSectionName(*gameSetup.practiceSection))
                                      : "null";
    appendNumberOrNull(line, "exit",
                       game ? std::optional<int>(game->events.exitRequest) : std::nullopt);
    appendNumberOrNull(line, "cursor", scene.menuCursor());
    line += ",\"score\":";
    line += game ? jsonString(sessionState.scoreDigits.str()) : "null";
    appendNumberOrNull(line, "lives",
                       game ? std::optional<int>(game->session.player.lives) : std::nullopt);
    line += ",\"music\":[";
    const char* separator = "";
    for (const char* name : playingMusic()) {
      line += separator;
      line += jsonString(name);
      separator = ",";
    }
    // The volumes (0-255) the music and the effects are set to: the stage
    // music's and the boost sample's stand for their kinds. Only the
    // headless sound role keeps them; on SDL they are not known.
    line += "]";
    line += options_.roles ? ",\"volumes\":null"
                           : ",\"volumes\":[" + std::to_string(headless_.soundVolume(bgmStage)) +
                                 "," + std::to_string(headless_.soundVolume(seBoostFull)) + "]";
    line += ",\"texts\":[";
    separator = "";
    for (const DrawnText& text : headless_.texts()) {
      line += separator;
      line += "[" + jsonString(text.text);
      for (const int value :
           {text.x, text.y, int{text.color.r}, int{text.color.g}, int{text.color.b}, text.width}) {
        line += "," + std::to_string(value);
      }
      line += "]";
      separator = ",";
    }
    line += "]}\n";
    return line;
  }

  HeadlessPlatform& headless_;
  const ScriptRunOptions& options_;
  long frames_ = 0;
  std::optional<int> scene_;
  bool stopped_ = false;
  std::size_t stretch_ = 0;
  long stretchEnd_ = 0;  // the last frame of the stretches before stretch_
};

}  // namespace

ScriptRunResult runScript(HeadlessPlatform& headless, const ScriptRunOptions& options) {
  // The headless platform is installed in every case. With options.roles, the whole set is then
  // swapped for those roles, which main builds around the headless input and clock.
  headless.install();
  if (options.roles) {
    platform::uninstall();
    platform::install(*options.roles);
  }
  headless.recordTexts(options.trace);
  headless.setLocalTime(options.startTime);
  ScriptPlayer player(headless, options);
  // A global hook of the scene runner now points at a local, so it is cleared on every way out of
  // this function.
  setFrameObserver(&player);
  ScriptRunResult result;
  try {
    result.started = runGame(options.start) == 0;
  } catch (...) {
    setFrameObserver(nullptr);
    throw;
  }
  setFrameObserver(nullptr);
  result.frames = player.frames();
  result.scene = player.scene();
  // A run that refused to start never counts as quit, nor does one closed by beforeFrame.
  result.quit = result.started && !player.stopped();
  return result;
}

std::string formatScriptResult(const ScriptRunResult& result, const std::string& error) {
  std::string line = "{\"result\":{\"frames\":" + std::to_string(result.frames);
  appendNumberOrNull(line, "scene", result.scene);
  line += result.quit ? ",\"quit\":true" : ",\"quit\":false";
  if (!error.empty()) line += ",\"error\":" + jsonString(error);
  return line + "}}";
}

std::optional<CalendarTime> parseCalendarTime(const std::string& text) {
  // 'd' stands for a digit and every other character must match exactly, so length and separators
  // are checked before stoi sees anything.
  static constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != kPattern.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return std::nullopt;
  }
  const auto number = [&text](std::size_t from, std::size_t length) {
    // stoi cannot fail here: each field is all digits and at most four long.
    return std::stoi(text.substr(from, length));
  };
  CalendarTime time;
  time.year = number(0, 4);
  time.month = number(5, 2);
  time.day = number(8, 2);
  time.hour = number(11, 2);
  time.minute = number(14, 2);
  time.second = number(17, 2);
  // The digit check rules out negatives, so only the upper bounds matter for time; month 0 or 13
  // and day 0 are refused.
  if (time.month < 1 || time.month > 12 || time.day < 1 || time.hour > 23 || time.minute > 59 ||
      time.second > 59) {
    return std::nullopt;
  }
  // A day past the month's end comes back as a day of the next month.
  if (addSeconds(time, 0).day != time.day) return std::nullopt;
  return time;
}

CalendarTime addSeconds(const CalendarTime& time, long long seconds) {
  // Everything becomes seconds on the day count's scale, so adding a large or negative value
  // crosses days, months and years.
  const long long total = daysFromCivil(time.year, time.month, time.day) * 86400 +
                          time.hour * 3600LL + time.minute * 60LL + time.second + seconds;
  long long days = total / 86400;
  long long secondOfDay = total % 86400;
  // Division truncates toward zero, so a total of -1 gives day 0 and second -1; this moves it to
  // second 86399 of day -1.
  if (secondOfDay < 0) {
    secondOfDay += 86400;
    days -= 1;
  }
  CalendarTime result = civilFromDays(days);
  result.hour = static_cast<int>(secondOfDay / 3600);
  result.minute = static_cast<int>(secondOfDay / 60 % 60);
  result.second = static_cast<int>(secondOfDay % 60);
  return result;
}

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
      ++i;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
      ++i;
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++i;
    } else {
      const std::size_t length = utf8Length(text, i);
      // An invalid byte is replaced and skipped alone, so decoding resumes at the very next byte.
      if (length == 0) {
        out += "\\ufffd";
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
    }
  }
  return out + "\"";
}

long framesReported() { return reportedFrames; }
int lastSceneReported() { return reportedScene; }
