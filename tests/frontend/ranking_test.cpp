// SPDX-License-Identifier: MIT
// The ranking in memory and in "score.dat": the default ranking, equal and
// eleventh scores, the file byte for byte, how a line is read, long files,
// and a folder that cannot be written.
#include "frontend/ranking.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/session_globals.h"
#include "support/headless_fixture.h"

namespace {

struct Row {
  std::string name;
  std::string score;
  friend bool operator==(const Row&, const Row&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.name << ' ' << row.score;
  }
};

class RankingTest : public qmtest::HeadlessTest {
 protected:
  // The ranking from its best entry down, as the title lists it.
  static std::vector<Row> rows() {
    std::vector<Row> out;
    for (auto entry = ranking.rbegin(); entry != ranking.rend(); ++entry) {
      out.push_back({entry->name, entry->score.str()});
    }
    return out;
  }

  // A game ends with this score and this name entered.
  static void save(const char* name, const char* score) {
    std::memcpy(entryName, name, 8);
    entryName[8] = '\0';
    std::memcpy(sessionState.scoreDigits.digits, score, 10);
    saveRanking();
  }

  // A file of these lines as the game writes them (shifted), each with a
  // line break.
  void putRankingLines(const std::vector<std::string>& texts) {
    std::string file;
    for (const std::string& text : texts) file += shiftRankLine(text) + '\n';
    putFile("score.dat", file);
  }

  std::string fileText() const {
    const auto bytes = platform::files().readAll("score.dat");
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(no file)");
  }
};

TEST_F(RankingTest, WithoutAFileTenKTessorsFrom10000To100000AndNoFileWritten) {
  loadRanking();
  std::vector<Row> expected;
  for (int score = 100000; score >= 10000; score -= 10000) {
    char digits[11];
    std::snprintf(digits, sizeof digits, "%010d", score);
    expected.push_back({"K_TESSOR", digits});
  }
  EXPECT_EQ(rows(), expected);
  EXPECT_EQ(rankingBestScore().str(), "0000100000");
  EXPECT_EQ(fileText(), "(no file)");
}

TEST_F(RankingTest, AnEmptyFileIsAnEmptyRankingWhoseBestIsZero) {
  putFile("score.dat", "");
  loadRanking();
  EXPECT_TRUE(ranking.empty());
  EXPECT_EQ(rankingBestScore().str(), "0000000000");
}

TEST_F(RankingTest, EqualScoresKeepTheOlderFirstAndTheEleventhIsDropped) {
  struct Case {
    const char* what;
    const char* name;
    const char* score;
    // The ranking's lowest rows afterwards, lowest first.
    std::vector<Row> lowest;
  };
  const Case cases[] = {
      {"below all ten: not kept",
       "NEWCOMER",
       "0000009999",
       {{"K_TESSOR", "0000010000"}, {"K_TESSOR", "0000020000"}}},
      {"equal to the tenth: the older one goes",
       "NEWCOMER",
       "0000010000",
       {{"NEWCOMER", "0000010000"}, {"K_TESSOR", "0000020000"}}},
      {"equal to the ninth: after the older one",
       "NEWCOMER",
       "0000020000",
       {{"K_TESSOR", "0000020000"}, {"NEWCOMER", "0000020000"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove((folder.path() + "/score.dat").c_str());
    loadRanking();
    save(c.name, c.score);
    ASSERT_EQ(ranking.size(), 10u);
    const std::vector<Row> all = rows();
    EXPECT_EQ((std::vector<Row>{all[9], all[8]}), c.lowest);
    // The file is written every time, also when the score did not make it.
    loadRanking();
    EXPECT_EQ(rows(), all);
  }

  // Two games with equal scores both stay, the newer after the older.
  save("FIRSTONE", "0000500000");
  save("SECONDTO", "0000500000");
  std::vector<std::string> equal;
  for (const RankEntry& entry : ranking) {
    if (entry.score.str() == "0000500000") equal.push_back(entry.name);
  }
  EXPECT_EQ(equal, (std::vector<std::string>{"FIRSTONE", "SECONDTO"}));
}

TEST_F(RankingTest, TheFileIsScrambledPrintableTextThatReadsBack) {
  loadRanking();
  save("ZZZZ____", "9999999999");
  const std::string file = fileText();
  EXPECT_EQ(file.find("K_TESSOR"), std::string::npos);
  EXPECT_EQ(file.find("9999999999"), std::string::npos);
  int lines = 0;
  for (const char c : file) {
    if (c == '\n') {
      ++lines;
      continue;
    }
    EXPECT_TRUE(c > ' ' && c < 127) << "byte " << static_cast<int>(c);
  }
  EXPECT_EQ(lines, 10);

  const std::vector<Row> saved = rows();
  EXPECT_EQ(saved[0], (Row{"ZZZZ____", "9999999999"}));
  resetRankingGlobals();
  loadRanking();
  EXPECT_EQ(rows(), saved);
}

// The file's bytes written out by hand, not by the game's writer: each
// character of a line is shifted up by 1 + (3 × its place mod 7), the line
// breaks are not. Saved rankings of every earlier game read this way.
TEST_F(RankingTest, TheFileByteForByte) {
  const std::string file =
      "BFJGKHLI$7362526:7;\n"   // ABCDEFGH 0000012345
      "Lc[HYUTS$7362614736\n"   // K_TESSOR 0000100000
      "[^a]ead`$@<?;>:=@<?\n";  // ZZZZ____ 9999999999
  putFile("score.dat", file);
  loadRanking();
  EXPECT_EQ(rows(), (std::vector<Row>{{"ZZZZ____", "9999999999"},
                                      {"K_TESSOR", "0000100000"},
                                      {"ABCDEFGH", "0000012345"}}));
  const std::vector<std::uint8_t> written = encodeRanking();
  EXPECT_EQ(std::string(written.begin(), written.end()), file);
}

// A line is read as a word and a number: whatever follows the number is
// ignored, and a line without both is skipped, the lines around it load.
TEST_F(RankingTest, EachLineIsANameAndANumberWhateverFollows) {
  struct Case {
    const char* line;
    std::vector<Row> entry;  // empty: skipped
  };
  const Case cases[] = {
      {"NAME 12345", {{"NAME", "0000012345"}}},
      {"TRAILING 0000012345x", {{"TRAILING", "0000012345"}}},
      {"WORDS 77 and more", {{"WORDS", "0000000077"}}},
      {"LETTERS 00000x2345", {{"LETTERS", "0000000000"}}},
      {"SHORTONE 000012345", {{"SHORTONE", "0000012345"}}},
      {"PLUS +42", {{"PLUS", "0000000042"}}},
      {"   LEAD   9", {{"LEAD", "0000000009"}}},
      // Ten digits without a 32-bit limit; leading zeros are no digits.
      {"HIGHEST_ 9876543210", {{"HIGHEST_", "9876543210"}}},
      {"ZEROS 000000000001", {{"ZEROS", "0000000001"}}},
      {"NOSCORE", {}},
      {" 0000012345", {}},
      {"MINUS -5", {}},
      {"ELEVEN 12345678901", {}},
      // Names the file could not hold again: longer than a line that reads
      // back whole, or a byte the shift would turn into a line break.
      {"NINETEEN_CHARACTERS 1", {}},
      {"BAD\x03NAME 5", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    putRankingLines({"BEFORE__ 0000000100", c.line, "AFTER___ 0000000200"});
    loadRanking();
    std::vector<Row> expected = {{"AFTER___", "0000000200"}, {"BEFORE__", "0000000100"}};
    if (!c.entry.empty()) {
      auto at = expected.begin();
      while (at != expected.end() && at->score > c.entry[0].score) ++at;
      expected.insert(at, c.entry[0]);
    }
    EXPECT_EQ(rows(), expected);
  }

  // A line written without the shift is not an entry either.
  putFile("score.dat", "PLAINTXT 0000012345\n");
  loadRanking();
  EXPECT_TRUE(ranking.empty());
}

// The reader takes a line of up to 29 characters: a longer one ends the
// reading, and the entries read before it stay.
TEST_F(RankingTest, ALineLongerThan29CharactersEndsTheReading) {
  putRankingLines({"BEFORE__ 0000000100", "ABCDEFGHIJKLMNOPQR 0000000007",
                   "ABCDEFGHIJKLMNOPQRS 0000000007", "AFTER___ 0000000200"});
  loadRanking();
  EXPECT_EQ(rows(),
            (std::vector<Row>{{"BEFORE__", "0000000100"}, {"ABCDEFGHIJKLMNOPQR", "0000000007"}}));

  // Written with CR LF, a line still ends at its last character, and the
  // last line counts without its line break; empty lines are skipped.
  putFile("score.dat", shiftRankLine("HIGHEST_ 9876543210") + "\r\n\r\n\n" +
                           shiftRankLine("ABCDEFGHIJKLMNOPQR 0000000001"));
  loadRanking();
  EXPECT_EQ(rows(),
            (std::vector<Row>{{"HIGHEST_", "9876543210"}, {"ABCDEFGHIJKLMNOPQR", "0000000001"}}));
}

// Every entry of a file grown past ten lines is read; the next save keeps
// the ten best and writes only them.
TEST_F(RankingTest, EveryEntryLoadsAndTheNextSaveKeepsTheTenBest) {
  std::vector<std::string> lines;
  for (int score = 1; score <= 25; ++score) {
    char line[32];
    std::snprintf(line, sizeof line, "PLAYER%02d %010d", score, score * 100);
    lines.push_back(line);
  }
  putRankingLines(lines);
  loadRanking();
  ASSERT_EQ(ranking.size(), 25u);
  EXPECT_EQ(rows().front(), (Row{"PLAYER25", "0000002500"}));
  EXPECT_EQ(rows().back(), (Row{"PLAYER01", "0000000100"}));

  save("NEWCOMER", "0000001650");
  ASSERT_EQ(ranking.size(), 10u);
  EXPECT_EQ(rows().back(), (Row{"NEWCOMER", "0000001650"}));
  loadRanking();
  EXPECT_EQ(ranking.size(), 10u);
  EXPECT_EQ(rows().front(), (Row{"PLAYER25", "0000002500"}));
}

TEST_F(RankingTest, AFolderThatCannotBeWrittenKeepsTheRankingInMemoryAndSaysSoOnce) {
  loadRanking();
  save("FIRSTONE", "0000500000");
  const std::string before = fileText();

  headless->setReadOnly(true);
  testing::internal::CaptureStderr();
  save("SECONDTO", "0000600000");
  save("THIRDONE", "0000700000");
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_EQ(rows()[0], (Row{"THIRDONE", "0000700000"}));
  EXPECT_EQ(rows()[1], (Row{"SECONDTO", "0000600000"}));
  EXPECT_EQ(fileText(), before);
  EXPECT_NE(said.find("score.dat"), std::string::npos) << said;
  EXPECT_EQ(said.find("score.dat"), said.rfind("score.dat")) << "said more than once: " << said;
}

}  // namespace
