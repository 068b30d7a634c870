// SPDX-License-Identifier: MIT
// One game driven from outside the scene loop: every program that plays a
// game by itself (the replay runner, the bot, the soak, the replay on SDL,
// the tests) starts, steps and ends it here, and the page and the desktop
// follow a game their loop runs through the same object. It sets up the
// tape and the mode, enters the game scene, runs frames (drawn or not)
// with an observer after each, tells when a replay is over, and tears down.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_phase.h"
#include "core/practice.h"
#include "core/replay_tape.h"

class scGame;
class Gamemain;

// What a game is played from.
struct GameTape {
  ReplayMode mode = ReplayMode::Slot;
  // A replay's inputs (with its end marker) in playback; the recording so
  // far in live play (usually empty).
  std::vector<std::uint8_t> bytes;
  // The section practised; none for a whole game.
  std::optional<PracticeSection> practice;
};

// Where a game stands after a number of frames.
struct ReplayRunResult {
  long frames = 0;
  int phase = 0;  // the phase's code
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

// A phase at which playback ends: only a menu could pass it (the end
// marker, the continue menu, the clear).
bool replayStopsAt(GamePhase phase);

// Everything a game reads back to its start (the input and its bindings,
// the tape, the score and counters, the effects, the phase asked for) and
// the off-screen layer made: where a game of a tool or test begins.
void resetForGame();
// The tape, its mode and its section, for the next game scene: GameRun's,
// or the one the program's loop starts (a replay given to the program).
void loadTape(const GameTape& tape);

class GameRun {
 public:
  // A new game from construction: resetForGame and loadTape, then the game
  // scene entered and started, its first frame next.
  explicit GameRun(const GameTape& tape);
  // Follows a game scene that the program's own loop runs (which calls
  // frameRan after each of its frames).
  explicit GameRun(scGame& running);
  // A game of its own left and ended; live play and no practice again.
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // One frame of a game of its own, as the scene loop runs it: the input
  // read, then the frame, its picture made only when `drawn` (and never
  // shown: presenting is the loop's). The same game either way.
  void step(bool drawn = false);
  // Frames of a game of its own, undrawn, until the game is over, `frames`
  // have run, or `afterFrame` (seeing the run after each) answers false.
  // Returns the frames run.
  long run(const std::function<bool(GameRun&)>& afterFrame = {},
           std::optional<long> frames = std::nullopt);
  // A game the loop runs: it ran one more frame.
  void frameRan() { ++frames_; }

  // Frames run so far; the next is frame number frames().
  long frames() const { return frames_; }
  // The scene finished, or playback stands at a phase only a menu passes.
  bool over() const;
  GamePhase phase() const;
  // The game's fingerprint (see Gamemain::stateHash).
  std::uint64_t stateHash() const;
  ReplayRunResult result() const;
  scGame& scene() { return *scene_; }
  Gamemain& session();

  // A game of its own handed to the program's loop, which goes on with it
  // (drawn, shown, with sound) from the next frame; this run then follows
  // it.
  std::unique_ptr<scGame> handOver();

 private:
  std::unique_ptr<scGame> owned_;
  scGame* scene_ = nullptr;
  long frames_ = 0;
};
