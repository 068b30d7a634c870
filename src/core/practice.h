// SPDX-License-Identifier: MIT
// Practice: a game started at one section of the stage instead of its
// beginning, in the state a new game starts in. It ends at the section's end
// (the mid-boss's defeat for the sections of the first half, the clear for
// those of the second), never enters the ranking, and may be saved as a
// replay that knows its section.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class PracticeSection { FirstHalf, ToyBoxes, MidBoss, SecondHalf, Boss };

inline constexpr int kPracticeSections = 5;

// The name of a section on command lines and in traces: "first", "toys",
// "midboss", "second", "boss".
const char* practiceSectionName(PracticeSection section);
// The section of such a name; nullopt for any other text.
std::optional<PracticeSection> practiceSectionNamed(std::string_view name);
// "first, toys, midboss, second, boss", for help and error texts.
const std::string& practiceSectionNames();

// The section of a number 0..4 (its place in the list), nullopt for others.
std::optional<PracticeSection> practiceSectionOfIndex(int index);
inline int practiceSectionIndex(PracticeSection section) { return static_cast<int>(section); }

// True for the sections that end when the first half hands over to the
// second; the others end at the clear.
bool endsWithFirstHalf(PracticeSection section);
