// SPDX-License-Identifier: MIT
// A new game played headless one input byte at a time through the driver
// the replay runner uses, so that what it records replays the same.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/game_run.h"

class GameRun;
class Gamemain;

namespace platform::headless {
class HeadlessPlatform;
}

class BotGame {
 public:
  // Every subsystem back to its start and a new game in playback mode,
  // with `recorded` as the first inputs (a recorded game played again).
  explicit BotGame(std::vector<std::uint8_t> recorded = {});
  ~BotGame();
  BotGame(const BotGame&) = delete;
  BotGame& operator=(const BotGame&) = delete;

  // One frame; `byte` is the input of the frame if the frame takes one.
  void step(std::uint8_t byte);
  // In the continue menu after the last life: Continue, chosen by the menu
  // itself as in a live game (playback would end the replay there) with
  // Z pressed through `keys`: one frame with nothing held, one with Z.
  // The frame after it revives the player with the byte the lost life's
  // frame used, which stays waiting.
  void takeContinue(platform::headless::HeadlessPlatform& keys);
  // A phase only a menu could pass (continue menu, clear) or the scene ended.
  bool over() const;
  // The bytes the game has taken so far: the replay's inputs.
  std::vector<std::uint8_t> inputs() const;
  Gamemain& session();
  bool inSecondHalf();
  long frames() const;
  // Where the game stands (as the replay runner reports it).
  ReplayRunResult result() const;

 private:
  std::unique_ptr<GameRun> run_;
};

// The score as a number.
long long scoreValue();
