// SPDX-License-Identifier: MIT
// Dialogue files: the longest dialogue (ten lines) read from any bytes and
// shown to its end, SHOT pressed every other frame.
#include <cstdlib>
#include <cstring>

#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "frontend/ending.h"
#include "frontend/event_control.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& headless = qmfuzz::headless();
  qmfuzz::putFile("data/1-2.dat", data, size);
  static Ending ending;
  EventControl events;
  events.reset();
  replayTape.replayMode = ReplayMode::Live;
  // As the game scene's step runs a dialogue: it begins, each frame updates
  // it, and the phase it asks for is applied.
  const auto applyPhaseRequest = [] {
    if (const auto next = takePhaseRequest()) sessionState.gamePhase = *next;
  };
  sessionState.gamePhase = GamePhase::DialogueSecond;
  events.beginDialogue();
  applyPhaseRequest();
  events.draw(ending);
  for (int frame = 0; frame < 40 && sessionState.gamePhase == GamePhase::DialogueSecond; ++frame) {
    headless.releaseAll();
    headless.setKey(KEY_Z, frame % 2 == 1);
    readInput();
    makeFrameCommand(ReplayByteMeaning::Dialogue);
    events.update(ending);
    applyPhaseRequest();
    if (sessionState.gamePhase == GamePhase::DialogueSecond) events.draw(ending);
    if (std::memchr(events.lineText, 0, sizeof events.lineText) == nullptr) std::abort();
  }
  // Ten lines take twenty frames; a dialogue must never hold the game.
  if (sessionState.gamePhase != GamePhase::Play) std::abort();
  return 0;
}
