// SPDX-License-Identifier: MIT
// Plays a replay file headless, as fast as the machine runs, and reports
// where the game ended: the engine of quillmere-replay, of the golden
// replay tests and of any program that checks a replay. A platform must be
// installed. The game itself is run by GameRun (app/game_run.h).
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/game_run.h"
#include "frontend/replay_file.h"

struct ReplayRunOptions {
  // Stop after this many frames; nullopt runs to the end.
  std::optional<long> maxFrames;
  // One JSON object per frame, after the frame.
  std::ostream* trace = nullptr;
};

// A new game from construction with the replay's bytes played back
// (replayMode Slot, its section when it is a practice), undrawn. Stops at
// the end marker, at a phase that only a menu could pass (the continue
// menu, the clear), when the scene finishes, or after maxFrames.
ReplayRunResult runReplay(const ReplayFile& replay, const ReplayRunOptions& options = {});

// The tape of a replay file, to be played back.
GameTape tapeOf(const ReplayFile& replay);

// {"result":{...}}; the measured speed only when `withSpeed` (it differs
// from run to run, so golden files leave it out).
std::string formatResult(const ReplayRunResult& result, bool withSpeed);

// The 64-bit hash as 16 lower-case hex digits.
std::string hashText(std::uint64_t hash);
