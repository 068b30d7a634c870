// SPDX-License-Identifier: MIT
// The ten replay slots in the "replay" folder: saving the game just played,
// reading a slot back for playback, and the list of what the slots hold.
#pragma once

#include <array>
#include <string>

// What the slot list shows of each slot.
struct ReplaySlotList {
  int present[10] = {};
  char names[10][8] = {};
  char scores[10][12] = {};
  int level[10] = {};
  // The section of a practice replay (0-4), -1 for a whole game.
  int practice[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// When a slot's file was last written, in local time; all zero without one.
struct ReplayDate {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

extern std::array<ReplayDate, 10> replayDates;

// "replay\replay<slot>.rpy" for slot 1..10.
std::string replaySlotPath(int slot);

// Writes the recorded game (replayTape.replayBytes) into the slot under `name` with the
// score, difficulty code and the section when it was a practice, then
// empties replayTape.replayBytes. Creates the folder
// when it is missing; the file is replaced whole or not at all.
bool saveReplay(int slot, const std::string& name);
// The slot's inputs into replayTape.replayBytes, its difficulty code (4..7; any
// other reads as 5) into gameSetup.difficultyByte and its section into
// gameSetup.practiceSection (none for a whole game). False, with nothing changed, when
// the file cannot be read or is not a replay.
bool loadReplay(int slot);
// The same for any replay file (quillmere --replay FILE).
bool loadReplayFile(const std::string& path);
void readReplayDates();
// Reads the dates too.
void readReplaySlots(ReplaySlotList& list);

// A slot's name (8 characters) and score (its 10 digits) as the lists draw
// them, one sprite cell per byte: a zero byte or a byte outside the font
// shows as '-'.
std::string slotName(const ReplaySlotList& list, int index);
std::string slotScore(const ReplaySlotList& list, int index);

// The difficulty label of a code, "" for codes without one.
const char* difficultyLabel(int code);

// Tests: the dates back to zero.
void resetReplaySlotGlobals();
