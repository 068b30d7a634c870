// SPDX-License-Identifier: MIT
// Runs the whole program (start-up, the scene runner, every scene) on the
// headless platform from a key script, reporting each frame as a JSON line:
// the engine of quillmere-script.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "app/scene_runner.h"
#include "key_script.h"
#include "platform/headless/headless_platform.h"

struct ScriptRunOptions {
  KeyScript script;
  // The run ends after this many frames unless the program quits first.
  long maxFrames = 0;
  // The local time of the first frame; every frame adds 1/60 s.
  platform::CalendarTime startTime;
  // One JSON line per frame into `out`, flushed at once so that a crash
  // loses none of them.
  bool trace = false;
  std::FILE* out = stdout;
  // What the program starts with: the title, or a replay (--replay).
  GameStart start;
  // Roles to run on instead of the headless platform's own, for drawing
  // for real; the headless platform's input and clock must be among them.
  std::optional<platform::Platform> roles;
  // Called after each frame with its number (from 1).
  std::function<void(long frame)> afterFrame;
};

struct ScriptRunResult {
  long frames = 0;
  std::optional<int> scene;  // the code of the scene of the last frame
  bool quit = false;         // the program ended by itself
  bool started = true;       // false when the program refused to start
};

// Runs the program on `headless`, installing it and recording its drawn
// texts when tracing.
ScriptRunResult runScript(platform::headless::HeadlessPlatform& headless,
                          const ScriptRunOptions& options);

// {"result":{"frames":N,"scene":C,"quit":B}}, with "error" when not empty.
std::string formatScriptResult(const ScriptRunResult& result, const std::string& error = {});

// "YYYY-MM-DDTHH:MM:SS" as a valid calendar time, or nullopt.
std::optional<platform::CalendarTime> parseCalendarTime(const std::string& text);
// The time `seconds` after `time` on the calendar (no time zones).
platform::CalendarTime addSeconds(const platform::CalendarTime& time, long long seconds);

// A JSON string literal of UTF-8 text; bytes that are not UTF-8 become
// U+FFFD.
std::string jsonString(std::string_view text);

// The frame and scene of the last report, for the crash message.
long framesReported();
int lastSceneReported();  // -2 while no frame ran
