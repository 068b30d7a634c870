// The bot's player: at every decision it tries each input on a copy of the
// game (a forked process), plays it some frames ahead and keeps the input
// that survives longest, then gains the most.
#pragma once

#include <cstdint>
#include <vector>

class BotGame;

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
  std::vector<std::uint8_t> read(int phase);

  SearchOptions options_;
  std::uint64_t randomState_;
  int dialoguePhase_ = -1;
  int dialogueFrames_ = 0;
  int linesTurned_ = 0;
};
