// SPDX-License-Identifier: MIT
// The stage scripts: the timeline that spawns enemies, the scrolling
// background and the darkness around the player. The session always owns
// exactly one current stage.
#pragma once

class ObjectList;
class Player;
class StateHasher;

class STAGE {
 public:
  STAGE() = default;
  STAGE(const STAGE&) = delete;
  STAGE& operator=(const STAGE&) = delete;

  // Whether the darkness overlay is drawn around the player.
  virtual bool overlayShown() const = 0;
  // One more frame of the stage; true when the stage is finished.
  virtual bool advance();
  // Runs the timeline for the current count; spawns go to the end of
  // `enemies`.
  virtual void script(Player* player, ObjectList* enemies) = 0;
  // The script that follows this one.
  virtual STAGE* nextStage() = 0;
  virtual void drawBackground() const = 0;
  virtual ~STAGE() = default;

  // Feeds the stage's state into the replay fingerprint.
  virtual void hashState(StateHasher& hasher);

  // advance calls so far; the timeline's clock.
  int count = 0;
};

// The aisle scrolls down 1.2 pixels a frame and repeats every 600 pixels;
// `frames` is the stage clock carried over both halves.
void drawAisle(int frames);
