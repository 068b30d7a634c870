// SPDX-License-Identifier: MIT
// Replay and demo files: the parser, the slot list, a slot and a demo loaded
// for playback. A file that parses must keep its header (a practice its
// section) through a rewrite.
#include <algorithm>
#include <cstdlib>

#include "core/game_setup.h"
#include "core/input.h"
#include "frontend/demo.h"
#include "frontend/replay_file.h"
#include "frontend/replay_slots.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qmfuzz::headless();
  const auto bytes = qmfuzz::bytesOf(data, size);
  if (const auto replay = parseReplayFile(bytes)) {
    if (replay->name.size() != 8 || replay->score.size() != 10) std::abort();
    const auto end = std::find(replay->inputs.begin(), replay->inputs.end(), REPLAY_END);
    if (end == replay->inputs.end()) std::abort();
    const std::vector<std::uint8_t> played(replay->inputs.begin(), end);
    const auto again = parseReplayFile(encodeReplayFile(
        replay->name, replay->score, replay->difficulty, played, replay->practice));
    if (!again || again->name != replay->name || again->score != replay->score ||
        again->difficulty != replay->difficulty || again->practice != replay->practice ||
        !std::equal(played.begin(), played.end(), again->inputs.begin(), again->inputs.end() - 1)) {
      std::abort();
    }
  }

  qmfuzz::putFile("replay/replay1.rpy", data, size);
  qmfuzz::putFile("data/demo1.rpy", data, size);
  ReplaySlotList list;
  readReplaySlots(list);
  difficultyLabel(list.level[0]);
  if (loadReplay(1) && (gameSetup.difficultyByte < 4 || gameSetup.difficultyByte > 7)) std::abort();
  loadDemo(0);
  return 0;
}
