// SPDX-License-Identifier: MIT
#include "frontend/demo.h"

#include <cstdio>

#include "core/game_setup.h"
#include "core/input.h"
#include "frontend/replay_file.h"

bool loadDemo(int index) {
  char path[32];
  std::snprintf(path, sizeof path, "data\\demo%d.rpy", index + 1);
  const auto demo = readReplayFile(path);
  if (!demo) return false;
  // Taken as it stands: nothing in a demo reads it.
  gameSetup.difficultyByte = demo->difficulty;
  replayTape.replayBytes = demo->inputs;
  return true;
}
