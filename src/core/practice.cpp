// SPDX-License-Identifier: MIT
#include "core/practice.h"

#include <array>

#include "core/game_setup.h"
#include "platform/globals_reset.h"

GameSetup gameSetup;

namespace {

// Same order as PracticeSection, so an enum's value is its index here.
constexpr std::array<const char*, kPracticeSections> kNames = {"first", "toys", "midboss", "second",
                                                               "boss"};

}  // namespace

const char* practiceSectionName(PracticeSection section) {
  return kNames[static_cast<std::size_t>(practiceSectionIndex(section))];
}

// Exact, case-sensitive match: "Boss" or " boss" gives nullopt.
std::optional<PracticeSection> practiceSectionNamed(std::string_view name) {
  for (int i = 0; i < kPracticeSections; ++i) {
    if (name == kNames[static_cast<std::size_t>(i)]) return practiceSectionOfIndex(i);
  }
  return std::nullopt;
}

const std::string& practiceSectionNames() {
  // Joined once on the first call and kept for the program's life; the separator goes only between
  // names.
  static const std::string names = [] {
    std::string joined;
    for (const char* name : kNames) joined += (joined.empty() ? "" : ", ") + std::string(name);
    return joined;
  }();
  return names;
}

std::optional<PracticeSection> practiceSectionOfIndex(int index) {
  // Example: 4 gives Boss, while 5 or -1 gives nullopt.
  if (index < 0 || index >= kPracticeSections) return std::nullopt;
  return static_cast<PracticeSection>(index);
}

bool endsWithFirstHalf(PracticeSection section) {
  return section == PracticeSection::FirstHalf || section == PracticeSection::ToyBoxes ||
         section == PracticeSection::MidBoss;
}

// No practice section, difficulty byte 0, slot 0.
void resetGameSetupGlobals() { gameSetup = {}; }

namespace {
// Registered during static initialisation, so the shared reset also clears the setup.
[[maybe_unused]] const bool kGlobalsRegistered = registerGlobalsReset(resetGameSetupGlobals);
}  // namespace
