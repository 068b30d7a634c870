// SPDX-License-Identifier: MIT
// Plays a replay file headless, as fast as the machine runs, and reports
// where the game ended: the engine of quillmere-replay and of the golden
// replay tests. A platform must be installed.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "frontend/replay_file.h"

class Gamemain;

struct ReplayRunOptions {
  // Stop after this many frames; nullopt runs to the end.
  std::optional<long> maxFrames;
  // One JSON object per frame, after the frame.
  std::ostream* trace = nullptr;
};

struct ReplayRunResult {
  long frames = 0;
  int phase = 0;
  std::string score;
  int lives = 0;
  int misses = 0;
  int continues = 0;
  int multiplier = 0;
  std::uint64_t hash = 0;
  double stepsPerSecond = 0.0;
  // A practice of the first half's sections reached its end, the hand-over
  // to the second half (playback meets the end marker right after it).
  bool sectionEnded = false;
};

// Input, score, effects and session back to their start and the offscreen
// layer made, as before every game the runner plays; tools that step a game
// themselves start from here too.
void resetForReplay();

// A phase at which playback ends: only a menu could pass it (the end
// marker, the continue menu, the clear).
bool replayStopsAt(int phase);

// A new game from construction with the replay's bytes played back
// (replayMode 1). Stops at the end marker, at a phase that only a menu
// could pass (the continue menu, the clear), when the scene finishes, or
// after maxFrames.
ReplayRunResult runReplay(const ReplayFile& replay, const ReplayRunOptions& options = {});

// Where the running game stands after `frames` frames (no speed).
ReplayRunResult resultOfGame(Gamemain& session, long frames);

// {"result":{...}}; the measured speed only when `withSpeed` (it differs
// from run to run, so golden files leave it out).
std::string formatResult(const ReplayRunResult& result, bool withSpeed);

// The 64-bit hash as 16 lower-case hex digits.
std::string hashText(std::uint64_t hash);
