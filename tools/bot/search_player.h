// SPDX-License-Identifier: MIT
// The bot's player: at every decision it tries each input on a copy of the
// game (a forked process), plays it some frames ahead and keeps the input
// that survives longest, then gains the most.
#pragma once

#include <cstdint>
#include <vector>

#include "core/game_phase.h"

class BotGame;

// What a demo shows off: the inputs the player may choose from, and where
// she likes to stand.
enum class Style {
  // Every way with the volley or the laser; the barrier only in danger.
  Any,
  // The volley only: never slow.
  Volley,
  // The laser only: slow and shot held all along.
  Laser,
  // The barrier whenever the gauge can pay for it and the air is full,
  // the boost a while later, the bomb a while after that.
  Barrier,
  // Up among the bats while they are in play.
  Bats,
};

struct SearchOptions {
  // Frames played with one decision.
  int step = 8;
  // Frames each candidate input is played ahead.
  int horizon = 48;
  // Plays to lose: the earliest death wins.
  bool lose = false;
  // Stands under the first half's robot toy boxes while one is in play, so
  // that they are broken rather than left to drift away.
  bool breakRobotBoxes = false;
  Style style = Style::Any;
  // Varies where the player likes to stand; the same seed plays the same game.
  std::uint64_t seed = 1;
};

class SearchPlayer {
 public:
  explicit SearchPlayer(const SearchOptions& options);
  // The input bytes of the next `step` frames.
  std::vector<std::uint8_t> decide(BotGame& game);

 private:
  std::uint64_t nextRandom();
  // The bytes of a dialogue frame by frame: a line turned every
  // kReadingFrames, the rest skipped after kLinesBeforeSkip of a long one.
  std::vector<std::uint8_t> read(GamePhase phase);
  // With Style::Barrier: whether this decision presses the barrier.
  bool barrierDue(BotGame& game);

  SearchOptions options_;
  std::uint64_t randomState_;
  GamePhase dialoguePhase_ = GamePhase::Play;
  int dialogueFrames_ = 0;
  int linesTurned_ = 0;
  // The barrier's state at the last decision and the frame it began.
  int barrierState_ = 0;
  long barrierSince_ = 0;
};
