// The story's language: chosen by the locale as messages are, Japanese files
// in data\, English ones in data\en\.
#include "frontend/story_language.h"

#include <string>
#include <vector>

#include "event_fixture.h"

namespace event_test {
namespace {

// LC_ALL, then LC_MESSAGES, then LANG: the first one set and not empty decides. Japanese is chosen
// only for "ja" alone or followed by "_"; "jam", any other value, or nothing set gives English.
TEST(StoryLanguageTest, TheFirstLocaleVariableSetDecides) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    StoryLanguage language;
  };
  constexpr auto ja = StoryLanguage::Japanese;
  constexpr auto en = StoryLanguage::English;
  const Case cases[] = {
      {nullptr, nullptr, "ja_JP.UTF-8", ja}, {nullptr, nullptr, "ja", ja},
      {nullptr, nullptr, "en_GB.UTF-8", en}, {nullptr, nullptr, "C.UTF-8", en},
      {nullptr, nullptr, "jam", en},         {"", "", "ja_JP.eucJP", ja},
      {"de_DE", nullptr, "ja_JP", en},       {nullptr, "ja_JP.UTF-8", "en_US", ja},
      {nullptr, nullptr, nullptr, en},       {"", "", "", en},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storyLanguageForLocale(c.lcAll, c.lcMessages, c.lang), c.language)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

class EnglishStoryTest : public EventTest {
 protected:
  // Resetting here keeps English from carrying over into later tests, which expect Japanese.
  ~EnglishStoryTest() override { resetStoryLanguageGlobals(); }
};

TEST_F(EnglishStoryTest, DialoguesAndEndingPagesComeFromTheirLanguagesFolder) {
  putFile("data\\1-1.dat", "0010Japanese\r\n");
  putFile("data\\en\\1-1.dat", "0010In English\r\n");
  putFile("data\\en\\ENDA-1.dat", "The end\r\n");
  storyLanguage = StoryLanguage::English;
  // The path only gains the language's folder; the file name is kept as given.
  EXPECT_EQ(storyFilePath("3-2.dat"), "data\\en\\3-2.dat");
  gamePhase = PHASE_DIALOGUE_FIRST;
  drawOnly();
  EXPECT_TRUE(find("In English"));
  // The speakers' name labels are drawn the same in either language.
  EXPECT_TRUE(find("ユリカ")) << "the name labels stay as they are";
  Ending english;
  english.begin(0);
  // Page lines end at '\n', so the '\r' of a CR LF file stays in the text.
  EXPECT_STREQ(english.pageText[0], "The end\r");

  resetStoryLanguageGlobals();
  events.reset();
  gamePhase = PHASE_DIALOGUE_FIRST;
  drawOnly();
  EXPECT_TRUE(find("Japanese"));
}

}  // namespace
}  // namespace event_test
