// SPDX-License-Identifier: MIT
// The game's language: chosen by the locale as messages are; Japanese story
// files in data\, English ones in data\en\, and the name plates to match.
#include "frontend/language.h"

#include <string>
#include <vector>

#include "event_fixture.h"

namespace event_test {
namespace {

// Only a Japanese locale gives Japanese: any other, "C", "POSIX", an empty
// value or one no system knows gives English. LANGUAGE counts only when it
// names Japanese first, and not under the plain C locale.
TEST(LanguageTest, TheFirstLocaleVariableSetDecides) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
    Language chosen;
  };
  constexpr auto ja = Language::Japanese;
  constexpr auto en = Language::English;
  const Case cases[] = {
      {nullptr, nullptr, "ja_JP.UTF-8", nullptr, ja},
      {nullptr, nullptr, "ja", nullptr, ja},
      {nullptr, nullptr, "ja_JP", nullptr, ja},
      {nullptr, nullptr, "ja_JP.eucJP@euro", nullptr, ja},
      {nullptr, nullptr, "ja@cjknarrow", nullptr, ja},
      {nullptr, nullptr, "en_GB.UTF-8", nullptr, en},
      {nullptr, nullptr, "C.UTF-8", nullptr, en},
      {nullptr, nullptr, "C", nullptr, en},
      {nullptr, nullptr, "POSIX", nullptr, en},
      {nullptr, nullptr, "xx_YY.nonsense", nullptr, en},
      {nullptr, nullptr, "jam", nullptr, en},
      {nullptr, nullptr, "JA_JP", nullptr, en},
      {"", "", "ja_JP.eucJP", nullptr, ja},
      {"de_DE", nullptr, "ja_JP", nullptr, en},
      {"C", nullptr, "ja_JP.UTF-8", nullptr, en},
      {nullptr, "ja_JP.UTF-8", "en_US", nullptr, ja},
      {nullptr, nullptr, nullptr, nullptr, en},
      {"", "", "", nullptr, en},
      {nullptr, nullptr, "en_US.UTF-8", "ja:en", ja},
      {nullptr, nullptr, "de_DE.UTF-8", "ja_JP", ja},
      {nullptr, nullptr, "en_US.UTF-8", "en_US:ja", en},
      {nullptr, nullptr, "en_US.UTF-8", "fr:ja", en},
      {nullptr, nullptr, "ja_JP.UTF-8", "en", ja},
      {nullptr, nullptr, "ja_JP.UTF-8", "", ja},
      {nullptr, nullptr, "en_US.UTF-8", "", en},
      {nullptr, nullptr, "C", "ja", en},
      {nullptr, nullptr, "C.UTF-8", "ja", en},
      {"POSIX", nullptr, nullptr, "ja", en},
      {nullptr, nullptr, nullptr, "ja", en},
      {nullptr, nullptr, "en_US.UTF-8", "jam", en},
  };
  auto shown = [](const char* value) { return value == nullptr ? "-" : value; };
  for (const Case& c : cases) {
    EXPECT_EQ(languageForLocale(c.lcAll, c.lcMessages, c.lang, c.language), c.chosen)
        << shown(c.lcAll) << " " << shown(c.lcMessages) << " " << shown(c.lang) << " "
        << shown(c.language);
  }
}

class EnglishStoryTest : public EventTest {
 protected:
  ~EnglishStoryTest() override { resetLanguageGlobals(); }
};

TEST_F(EnglishStoryTest, DialoguesAndEndingPagesComeFromTheirLanguagesFolder) {
  putFile("data\\1-1.dat", "0010Japanese\r\n");
  putFile("data\\en\\1-1.dat", "0010In English\r\n");
  putFile("data\\en\\ENDA-1.dat", "The end\r\n");
  gameLanguage = Language::English;
  EXPECT_EQ(storyFilePath("3-2.dat"), "data\\en\\3-2.dat");
  sessionState.gamePhase = GamePhase::DialogueFirst;
  drawOnly();
  EXPECT_TRUE(find("In English"));
  EXPECT_TRUE(find("Yurika")) << "the name plate as the English story calls her";
  EXPECT_FALSE(find("ユリカ"));
  Ending english;
  english.begin(0);
  EXPECT_STREQ(english.pageText[0], "The end\r");

  resetLanguageGlobals();
  events.reset();
  sessionState.gamePhase = GamePhase::DialogueFirst;
  drawOnly();
  EXPECT_TRUE(find("Japanese"));
  EXPECT_TRUE(find("ユリカ"));
}

}  // namespace
}  // namespace event_test
