// SPDX-License-Identifier: MIT
#include "frontend/replay_slots.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "assets/digit_string.h"
#include "core/game_setup.h"
#include "core/input.h"
#include "core/practice.h"
#include "core/session_globals.h"
#include "frontend/replay_file.h"
#include "platform/globals_reset.h"
#include "platform/platform.h"

// Index slot - 1 holds slot's last write time; readReplayDates fills it and the slot lists draw
// it.
std::array<ReplayDate, 10> replayDates{};

namespace {

bool validSlot(int slot) { return slot >= 1 && slot <= kReplaySlots; }

constexpr int kEasy = 4;
constexpr int kManiacs = 7;
constexpr int kNormal = 5;

// Parses first and changes the tape, difficulty and section only on success, so a failed load
// leaves all three as they were.
bool loadReplayBytes(const std::string& path) {
  const auto replay = readReplayFile(path);
  if (!replay) return false;
  replayTape.replayBytes = replay->inputs;
  gameSetup.difficultyByte =
      replay->difficulty < kEasy || replay->difficulty > kManiacs ? kNormal : replay->difficulty;
  gameSetup.practiceSection = replay->practice;
  return true;
}

std::string slotText(const char* bytes, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    const char c = bytes[i];
    // Anything outside printable ASCII 32..126, including the zero bytes of a short file, is shown
    // as '-'.
    text.push_back(c >= 32 && c < 127 ? c : '-');
  }
  return text;
}

}  // namespace

std::string slotName(const ReplaySlotList& list, int index) {
  return slotText(list.names[index], 8);
}

std::string slotScore(const ReplaySlotList& list, int index) {
  return slotText(list.scores[index], 10);
}

std::string replaySlotPath(int slot) {
  char path[32];
  // Slot 3 gives "replay\replay3.rpy"; 32 bytes hold any int slot number.
  std::snprintf(path, sizeof path, "replay\\replay%d.rpy", slot);
  return path;
}

bool saveReplay(int slot, const std::string& name) {
  if (!validSlot(slot)) return false;
  const auto bytes =
      encodeReplayFile(name, sessionState.scoreDigits.str(), gameSetup.difficultyByte & 0xFF,
                       replayTape.replayBytes, gameSetup.practiceSection);
  if (!platform::files().writeAll(replaySlotPath(slot), bytes)) return false;
  // The tape is emptied only after a successful write, so a failed save keeps the recording.
  replayTape.replayBytes.clear();
  return true;
}

bool loadReplay(int slot) { return validSlot(slot) && loadReplayBytes(replaySlotPath(slot)); }

bool loadReplayFile(const std::string& path) { return loadReplayBytes(path); }

void readReplayDates() {
  // Zeroed first so that a slot whose file is gone shows a zero date, not a stale one.
  replayDates.fill(ReplayDate{});
  for (int slot = 1; slot <= kReplaySlots; ++slot) {
    const auto time = platform::files().lastWriteTime(replaySlotPath(slot));
    if (!time) continue;
    replayDates[static_cast<std::size_t>(slot - 1)] =
        ReplayDate{time->year, time->month, time->day, time->hour, time->minute, time->second};
  }
}

void readReplaySlots(ReplaySlotList& list) {
  readReplayDates();
  for (int i = 0; i < kReplaySlots; ++i) {
    // Each slot is read raw rather than parsed, so a file that is no replay still shows what it
    // holds.
    const auto bytes = platform::files().readAll(replaySlotPath(i + 1));
    if (!bytes) {
      // A missing file shows dashes, no level and no section.
      list.present[i] = 0;
      std::memset(list.names[i], '-', sizeof list.names[i]);
      std::memset(list.scores[i], '-', sizeof list.scores[i]);
      list.level[i] = 0;
      list.practice[i] = -1;
      continue;
    }
    // A file cut short shows what it has; the rest reads as zero bytes,
    // which the list draws as '-'.
    auto at = [&](std::size_t index) -> std::uint8_t {
      return index < bytes->size() ? (*bytes)[index] : 0;
    };
    list.present[i] = 1;
    for (std::size_t k = 0; k < 8; ++k) list.names[i][k] = static_cast<char>(at(k));
    for (std::size_t k = 0; k < 12; ++k) {
      list.scores[i][k] =
          8 + k < bytes->size() ? static_cast<char>(at(8 + k) - kScoreByteOffset) : '\0';
    }
    list.level[i] = at(21);
    list.practice[i] =
        at(20) == kPracticeReplayMark && practiceSectionOfIndex(at(22)) ? at(22) : -1;
  }
}

const char* difficultyLabel(int code) {
  switch (code) {
    case 4:
      return "Easy";
    case 5:
      return "Normal";
    case 6:
      return "Hard";
    case 7:
      return "Maniacs";
    default:
      return "";
  }
}

void resetReplaySlotGlobals() { replayDates.fill(ReplayDate{}); }

namespace {
// The flag exists only so that the registration call runs during static initialisation.
[[maybe_unused]] const bool kGlobalsRegistered = registerGlobalsReset(resetReplaySlotGlobals);
}  // namespace
