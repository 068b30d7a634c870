// SPDX-License-Identifier: MIT
// The dialogue and ending files, Japanese and English: line counts, CR LF,
// valid CP932, portrait codes the message window knows, and rows that split
// where the game cuts.
#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "story.h"

namespace {

std::string readGameFile(const std::string& relative) {
  std::ifstream in(std::string(QM_GAME_DIR) + "/" + relative, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Whole lines between CR LF pairs; a lone CR or LF is a fault.
std::vector<std::string> splitCrLf(const std::string& bytes, bool& onlyCrLf) {
  std::vector<std::string> lines;
  onlyCrLf = true;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
    } else if (bytes[i] == '\r' || bytes[i] == '\n') {
      onlyCrLf = false;
    } else {
      line += bytes[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// True when the bytes are complete, valid CP932 (no character cut short).
bool isWholeCp932(const std::string& bytes) {
  iconv_t converter = iconv_open("UTF-8", "CP932");
  std::string input = bytes;
  std::string output(bytes.size() * 3 + 4, '\0');
  char* in = input.data();
  char* out = output.data();
  std::size_t inLeft = input.size(), outLeft = output.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  return result != static_cast<std::size_t>(-1) && inLeft == 0;
}

// Printable ASCII that a Japanese font shows as itself (it draws '\\' as a
// yen sign and '~' as an overline).
bool isPlainAscii(const std::string& text) {
  for (char c : text) {
    if (c < ' ' || c > '}' || c == '\\') return false;
  }
  return true;
}

struct DialogueFile {
  const char* name;
  std::size_t lines;
};
constexpr DialogueFile kDialogues[] = {{"1-1.dat", 3}, {"1-2.dat", 10}, {"3-2.dat", 7}};
// The Japanese story, and the English one in a folder of its own.
const char* const kStoryFolders[] = {"data/", "data/en/"};

TEST(DialogueFiles, HoldTheirLinesInTheMessageFormat) {
  for (const char* folder : kStoryFolders) {
    for (const DialogueFile& file : kDialogues) {
      const std::string path = std::string(folder) + file.name;
      SCOPED_TRACE(path);
      const std::string bytes = readGameFile(path);
      bool onlyCrLf = false;
      const auto lines = splitCrLf(bytes, onlyCrLf);
      EXPECT_TRUE(onlyCrLf);
      EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
      ASSERT_EQ(lines.size(), file.lines);
      for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        ASSERT_GT(line.size(), 4u);
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(line[i] >= '0' && line[i] <= '9');
        for (int code :
             {(line[0] - '0') * 10 + (line[1] - '0'), (line[2] - '0') * 10 + (line[3] - '0')}) {
          // 0x Yurika, 1x Chill, 2x Rose (their portraits are checked with the
          // pictures), 3x an unseen voice.
          EXPECT_LT(code, 40);
        }
        const std::string text = line.substr(4);
        EXPECT_LE(text.size(), 64u);
        EXPECT_TRUE(isWholeCp932(text));
        // The game cuts a long message into rows at byte 32.
        if (text.size() > 32) {
          EXPECT_TRUE(isWholeCp932(text.substr(0, 32)));
        }
      }
    }
  }
}

TEST(DialogueFiles, InEnglishTellTheSameLinesWithRowsCutBetweenWords) {
  for (const DialogueFile& file : kDialogues) {
    SCOPED_TRACE(file.name);
    bool onlyCrLf = false;
    const auto japanese = splitCrLf(readGameFile(std::string("data/") + file.name), onlyCrLf);
    const auto english = splitCrLf(readGameFile(std::string("data/en/") + file.name), onlyCrLf);
    ASSERT_EQ(english.size(), file.lines);
    ASSERT_EQ(japanese.size(), english.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
      const std::string& line = english[i];
      SCOPED_TRACE(line);
      ASSERT_GT(line.size(), 4u);
      EXPECT_EQ(line.substr(0, 4), japanese[i].substr(0, 4)) << "the same portraits";
      const std::string text = line.substr(4);
      EXPECT_TRUE(isPlainAscii(text));
      EXPECT_NE(text.front(), ' ');
      if (text.size() > 32) {
        // The game shows bytes 0-31 on the first row and the rest on the
        // second: the first row ends in a word followed by padding (byte 31
        // is a space) and the second begins with a word (byte 32 is not).
        EXPECT_EQ(text[31], ' ');
        EXPECT_NE(text[32], ' ');
      }
    }
  }
}

TEST(DialogueFiles, EnglishRowsAreRefusedWhereTheCutWouldSplitAWord) {
  const std::string exactly31(31, 'a'), exactly32(32, 'a'), exactly33(33, 'a');
  const struct {
    std::string first, second, bytes;  // bytes empty: refused
  } cases[] = {
      {"Hello there.", "", "0110Hello there."},
      {exactly32, "", "0110" + exactly32},
      {"Two rows,", "one cut.", "0110Two rows," + std::string(23, ' ') + "one cut."},
      {exactly31, exactly32, "0110" + exactly31 + " " + exactly32},
      {exactly33, "", ""},      // one row that the game would cut
      {exactly32, "word", ""},  // byte 31 a letter: the cut runs on into "word"
      {"Ends in a space ", "x", ""},
      {"Fine", " leading", ""},  // the second row would start indented
      {"Fine", exactly33, ""},   // more than 64 bytes
      {"Yen \\ sign", "", ""},   // not shown as itself by a Japanese font
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first + " / " + c.second);
    if (c.bytes.empty()) {
      EXPECT_THROW(soundgen::englishMessageBytes(1, 10, c.first, c.second), std::runtime_error);
    } else {
      EXPECT_EQ(soundgen::englishMessageBytes(1, 10, c.first, c.second), c.bytes);
    }
  }
}

TEST(EndingPages, HoldFourShortLinesWithoutAFinalLineEnd) {
  for (const char* folder : kStoryFolders) {
    for (const char* ending : {"ENDA", "ENDB"}) {
      for (int page = 1; page <= 4; ++page) {
        const std::string path = std::string(folder) + ending + "-" + std::to_string(page) + ".dat";
        SCOPED_TRACE(path);
        const std::string bytes = readGameFile(path);
        bool onlyCrLf = false;
        const auto lines = splitCrLf(bytes, onlyCrLf);
        EXPECT_TRUE(onlyCrLf);
        // A final line end would make the page reader show an empty page
        // before moving on.
        ASSERT_FALSE(bytes.empty());
        EXPECT_NE(bytes.back(), '\n');
        ASSERT_EQ(lines.size(), 4u);
        for (const std::string& line : lines) {
          EXPECT_FALSE(line.empty());
          EXPECT_TRUE(isWholeCp932(line)) << line;
          // Drawn from x 20 with a 16-pixel font: 36 full-width characters fit.
          EXPECT_LE(line.size(), 72u) << line;
          if (std::string(folder) == "data/en/") {
            EXPECT_TRUE(isPlainAscii(line)) << line;
          }
        }
      }
    }
  }
}

}  // namespace
