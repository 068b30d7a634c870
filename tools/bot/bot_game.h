// A new game played headless one input byte at a time through the scene
// code the replay runner uses, so that what it records replays the same.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class scGame;
class Gamemain;

class BotGame {
 public:
  // Every subsystem back to its start and a new game in playback mode.
  BotGame();
  ~BotGame();
  BotGame(const BotGame&) = delete;
  BotGame& operator=(const BotGame&) = delete;

  // One frame; `byte` is the input of the frame if the frame takes one.
  void step(std::uint8_t byte);
  // A phase only a menu could pass (continue menu, clear) or the scene ended.
  bool over() const;
  // The bytes the game has taken so far: the replay's inputs.
  std::vector<std::uint8_t> inputs() const;
  Gamemain& session();
  bool inSecondHalf();
  long frames() const { return frames_; }

 private:
  std::unique_ptr<scGame> game_;
  long frames_ = 0;
};

// The score as a number.
long long scoreValue();
