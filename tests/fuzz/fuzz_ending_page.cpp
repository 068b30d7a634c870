// SPDX-License-Identifier: MIT
// Ending page files: the first page file of ending A read from any bytes and
// turned page by page with SHOT until the staff roll.
#include <cstdlib>

#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "frontend/ending.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& headless = qmfuzz::headless();
  qmfuzz::putFile("data/ENDA-1.dat", data, size);
  Ending ending;
  sessionState.gamePhase = GamePhase::Ending;
  ending.begin(0);
  // One page of four lines per press: even a file of nothing but line breaks
  // is through well before this.
  const int frames = 2 * static_cast<int>(size / 4) + 8;
  for (int frame = 0; frame < frames && sessionState.gamePhase == GamePhase::Ending; ++frame) {
    headless.releaseAll();
    headless.setKey(KEY_Z, frame % 2 == 1);
    readInput();
    takeFrameButtons();
    ending.updatePages();
    // The phase asked for, applied as the game scene's step does.
    if (const auto next = takePhaseRequest()) sessionState.gamePhase = *next;
    ending.drawPage();
  }
  if (sessionState.gamePhase != GamePhase::StaffRoll) std::abort();
  return 0;
}
