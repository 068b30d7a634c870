// SPDX-License-Identifier: MIT
// The game's phase: what the game scene runs in a frame (play, a dialogue,
// a menu, the ending...). The phase has one owner, the game scene's step:
// everything else in the step asks for a change, and the step applies the
// request at its fixed points, so the order of a frame can be read in one
// place and nothing it recorded is ever taken back.
#pragma once

#include <optional>

// The codes are the game's own (traces and key scripts show them).
enum class GamePhase : int {
  Play = 0,
  DialogueFirst = 10,
  DialogueSecond = 11,
  DialogueFinal = 46,
  Pause = 100,
  ContinueMenu = 200,
  ContinueAccepted = 201,
  Clear = 1000,
  NameEntry = 1001,
  ReplaySave = 1002,
  // A practised section is over: the replay-save question follows (in
  // playback, the replay's end menu).
  PracticeOver = 1003,
  ReplayEnd = 2000,
  ReplayPause = 2001,
  ReplaySlots = 2002,
  Ending = 5000,
  StaffRoll = 5001,
};

constexpr int phaseCode(GamePhase phase) { return static_cast<int>(phase); }

// Play and the dialogues, the phases below 100: a frame that ends in one of
// them takes one replay byte (live play records it, playback reads it).
constexpr bool takesReplayBytes(GamePhase phase) { return phaseCode(phase) < 100; }

// The three stage dialogues' phases.
constexpr bool isDialoguePhase(GamePhase phase) {
  return phase == GamePhase::DialogueFirst || phase == GamePhase::DialogueSecond ||
         phase == GamePhase::DialogueFinal;
}

// Asks the game scene's step for `next`. A later request in the same step
// replaces an earlier one, as the step's fixed order decides.
void requestPhase(GamePhase next);
// The phase this step hands over to: the request, or the phase as it is. A
// menu that hands over to another screen runs that screen in the same frame.
GamePhase upcomingPhase();
// For the game scene's step alone: the request, taken (none is left).
std::optional<GamePhase> takePhaseRequest();
