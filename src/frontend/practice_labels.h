// SPDX-License-Identifier: MIT
// What the screens call the practice sections: in words of the player's
// language on the title and the save question, and in the sprite font's
// ASCII in the replay lists.
#pragma once

#include <string>

#include "core/practice.h"
#include "frontend/language.h"

// The section's own name ("Toy boxes").
const Words& practiceSectionWords(PracticeSection section);
// "Practice: Toy boxes" in the player's language.
std::string practiceHeading(PracticeSection section);
// "Practice: Toy boxes", always in ASCII, for a replay list's row.
std::string practiceListLabel(PracticeSection section);

// The word over the title's list of sections.
extern const Words kPracticeWord;
