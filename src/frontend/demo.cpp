#include "frontend/demo.h"

#include <cstdio>

#include "core/input.h"
#include "frontend/replay_file.h"
#include "platform/platform.h"

bool loadDemo(int index) {
  char path[32];
  std::snprintf(path, sizeof path, "data\\demo%d.rpy", index + 1);
  // Through the game's data layer, like every other file the game ships.
  const auto bytes = platform::files().readAll(path);
  if (!bytes) return false;
  const auto demo = parseReplayFile(*bytes);
  if (!demo) return false;
  difficultyByte = demo->difficulty;
  replayBytes = demo->inputs;
  return true;
}
