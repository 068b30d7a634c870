// SPDX-License-Identifier: MIT
// The second half of the stage: the tea room, up to and including the boss.
#pragma once

#include "enemies/stage.h"

class STAGE1L : public STAGE {
 public:
  // `baseCount` is the first half's count at the hand-over, so the aisle
  // keeps scrolling without a jump.
  explicit STAGE1L(int initialBaseCount);

  // Dark around the player until the lamps come on at count 3700.
  bool overlayShown() const override;
  void script(Player* player, ObjectList* enemies) override;
  // Never called: the second half is the last.
  STAGE* nextStage() override;
  // The aisle, then the room through a fading white flash from count 3700.
  void drawBackground() const override;
  void hashState(StateHasher& hasher) override;

  int baseCount;
  // Frames left before the closing dialogue once the room is empty.
  int endCountdown = 0;
};
