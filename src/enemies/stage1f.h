// SPDX-License-Identifier: MIT
// The first half of the stage: up to and including the mid-boss.
#pragma once

#include "enemies/stage.h"

class STAGE1F : public STAGE {
 public:
  // Always dark around the player in the aisle.
  bool overlayShown() const override;
  // Finished in the frame in which the mid-boss has set stageDone.
  bool advance() override;
  void script(Player* player, ObjectList* enemies) override;
  STAGE* nextStage() override;
  void drawBackground() const override;
  void hashState(StateHasher& hasher) override;

  // Set by the mid-boss when it is defeated.
  bool stageDone = false;
};
