// SPDX-License-Identifier: MIT
#include "frontend/practice_labels.h"

#include <array>

const Words kPracticeWord{"練習", "Practice"};

namespace {

// The order must follow practiceSectionIndex, since practiceSectionWords indexes this array with
// it.
constexpr std::array<Words, kPracticeSections> kSectionWords = {{
    {"前半の始めから", "First half"},
    {"おもちゃ箱", "Toy boxes"},
    {"中ボス", "Mid-boss"},
    {"後半の始めから", "Second half"},
    {"ボス", "Boss"},
}};

}  // namespace

const Words& practiceSectionWords(PracticeSection section) {
  return kSectionWords[static_cast<std::size_t>(practiceSectionIndex(section))];
}

std::string practiceHeading(PracticeSection section) {
  // Japanese takes the full-width colon without a blank, giving "練習：中ボス"; English takes ": ",
  // giving "Practice: Mid-boss".
  return std::string(inLanguage(kPracticeWord)) +
         (gameLanguage == Language::Japanese ? "：" : ": ") +
         inLanguage(practiceSectionWords(section));
}

std::string practiceListLabel(PracticeSection section) {
  // Reads the English texts whatever the language, as the sprite font draws only ASCII.
  return std::string(kPracticeWord.english) + ": " + practiceSectionWords(section).english;
}
