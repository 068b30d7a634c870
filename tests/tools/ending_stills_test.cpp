// SPDX-License-Identifier: MIT
// The ending stills against the pages written over them, in both languages:
// everyone a page names is drawn in the still the game shows under it, and a
// page that names anyone shows nobody else.
#include "assetgen/src/ending_stills.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/text_encoding.h"
#include "story.h"

namespace {

// The still the game shows under each page file (frontend/ending.cpp):
// ending A's first page shares ending B's first still.
struct PageStill {
  const char* page;
  const char* still;
};
constexpr PageStill kPageStills[] = {
    {"ENDA-1.dat", "still_B00.png"}, {"ENDA-2.dat", "still_A01.png"},
    {"ENDA-3.dat", "still_A02.png"}, {"ENDA-4.dat", "still_A03.png"},
    {"ENDB-1.dat", "still_B00.png"}, {"ENDB-2.dat", "still_B01.png"},
    {"ENDB-3.dat", "still_B02.png"}, {"ENDB-4.dat", "still_B03.png"},
};

// How the story names each character.
struct Name {
  Character who;
  const char* japanese;
  const char* english;
};
constexpr Name kNames[] = {{Character::Yurika, "ユリカ", "Yurika"},
                           {Character::Chill, "チル", "Chill"},
                           {Character::Rose, "ロゼッタ", "Rosetta"}};

const EndingStill* stillNamed(const std::string& file) {
  for (const EndingStill& still : kEndingStills) {
    if (file == still.file) return &still;
  }
  return nullptr;
}

std::string listed(const std::set<Character>& cast) {
  std::string text;
  for (const Name& name : kNames) {
    if (cast.count(name.who)) text += std::string(text.empty() ? "" : ", ") + name.english;
  }
  return "{" + text + "}";
}

}  // namespace

TEST(EndingStills, ShowEveryoneTheirPageNamesAndNobodyElse) {
  for (const auto language :
       {soundgen::StoryLanguage::Japanese, soundgen::StoryLanguage::English}) {
    const bool english = language == soundgen::StoryLanguage::English;
    for (const PageStill& page : kPageStills) {
      SCOPED_TRACE(std::string(english ? "English " : "Japanese ") + page.page + " under " +
                   page.still);
      // Read as the game reads it to write it on the screen.
      const std::string text = platform::cp932ToUtf8(soundgen::storyFileBytes(page.page, language));
      ASSERT_FALSE(text.empty());
      const EndingStill* still = stillNamed(page.still);
      ASSERT_NE(still, nullptr) << "no row for the still";
      std::set<Character> named, drawn;
      for (const Name& name : kNames) {
        if (text.find(english ? name.english : name.japanese) != std::string::npos) {
          named.insert(name.who);
        }
      }
      for (const Appearance& appearance : still->drawn()) drawn.insert(appearance.who);
      for (Character who : named) {
        EXPECT_TRUE(drawn.count(who)) << listed({who}) << " named but not drawn";
      }
      // A page naming nobody ("the dolls on the shelf") leaves the cast open.
      if (named.empty()) continue;
      for (Character who : drawn) {
        EXPECT_TRUE(named.count(who)) << listed({who}) << " drawn but not named";
      }
    }
  }
}
