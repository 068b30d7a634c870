// SPDX-License-Identifier: MIT
#include "frontend/demo.h"

#include <cstdio>

#include "core/input.h"
#include "frontend/replay_file.h"

bool loadDemo(int index) {
  char path[32];
  std::snprintf(path, sizeof path, "data\\demo%d.rpy", index + 1);
  const auto demo = readReplayFile(path);
  if (!demo) return false;
  // Taken as it stands: nothing in a demo reads it.
  difficultyByte = demo->difficulty;
  replayBytes = demo->inputs;
  return true;
}
