// SPDX-License-Identifier: MIT
// Whole-program runs that one key script cannot describe: two runs of the
// program in one game folder, and replay slots damaged by hand before the
// program starts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/script_run.h"

namespace {

using qmtest::GameFolderCopy;
using qmtest::runScript;
using qmtest::ScriptRun;

std::string scriptText(const std::string& name) {
  std::ifstream in(std::string(QM_SCRIPTS_DIR) + "/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ProgramRuns, TheNextRunOfTheProgramListsTheRankingOfTheLast) {
  const GameFolderCopy folder;
  // A game scoring 43002, entered as "BBBBIIII".
  const ScriptRun first = runScript(scriptText("ranking_after_game.keys"), folder.path());
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_TRUE(folder.exists("score.dat"));

  const ScriptRun second = runScript("2 -\n", folder.path());
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_TRUE(second.hasText(1, "K_TESSOR 0000100000", {20, 300}));
  EXPECT_TRUE(second.hasText(1, "BBBBIIII 0000043002", {20, 396})) << second.frame(1).dump();
  EXPECT_TRUE(second.hasText(1, "K_TESSOR 0000020000", {20, 444}));
  EXPECT_FALSE(second.hasText(1, "K_TESSOR 0000010000")) << "the eleventh is gone for good";
}

// From the title through the options to the replay list, then SHOT on the
// first slot (frame 14); a replay that plays reaches its end menu at once
// (it holds no more than three inputs), whose End (frame 42) goes back to
// the title.
constexpr const char* kPlayFirstSlot =
    "1 DOWN\n1 -\n1 Z\n"          // the title's option item
    "1 DOWN\n1 -\n1 DOWN\n1 -\n"  // the options: down to "Replay"
    "1 DOWN\n1 -\n1 DOWN\n1 -\n"
    "1 Z\n1 -\n"  // frame 12: the replay list
    "1 Z\n"       // frame 14: the first slot
    "25 -\n1 DOWN\n1 -\n1 Z\n5 -\n";

TEST(ProgramRuns, DamagedReplaySlotsListAndPlayWithoutACrash) {
  const std::string header = std::string("ABCDEFGH") + std::string(12, '\x11') + "\xFF\x06";
  struct Case {
    const char* what;
    std::string bytes;
    const char* name;   // as the list shows it
    const char* label;  // the difficulty's, "" for none
    bool plays;
  };
  const Case cases[] = {
      {"empty", "", "--------", "", false},
      {"cut inside the header", "ABCDEFGH\x11\x11", "ABCDEFGH", "", false},
      {"header only", header, "ABCDEFGH", "Hard", true},
      {"no end marker", header + "\x01\x02", "ABCDEFGH", "Hard", true},
      {"bytes with 0x40", header + "\x41\x40\x50\xFF", "ABCDEFGH", "Hard", true},
      {"difficulty out of range", std::string("ABCDEFGH") + std::string(12, '\x11') + "\xFF\x09",
       "ABCDEFGH", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GameFolderCopy folder;
    folder.write("replay/replay1.rpy", c.bytes);
    const ScriptRun run = runScript(kPlayFirstSlot, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(run.hasText(13, c.name, {20, 40}, {255, 0, 0})) << run.frame(13).dump();
    if (*c.label != '\0') {
      EXPECT_TRUE(run.hasText(13, c.label, {390, 40}));
    }
    if (c.plays) {
      EXPECT_EQ(run.frame(15)["scene"], 1);
      EXPECT_EQ(run.frame(15)["replayMode"], 1);
      EXPECT_EQ(run.frame(40)["phase"], 2000) << "the replay's end menu";
      EXPECT_TRUE(run.passesThrough("scene", {0, 2, 1, 0}));
      EXPECT_EQ(run.frame(43)["scene"], 0);
    } else {
      EXPECT_TRUE(run.passesThrough("scene", {0, 2}));
      EXPECT_FALSE(run.passesThrough("scene", {2, 1})) << "a file that is no replay stays listed";
      EXPECT_EQ(run.frame(43)["scene"], 2);
    }
  }
}

std::string fileText(const GameFolderCopy& folder, const std::string& name) {
  std::ifstream in(folder.path() + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The keys of one run are the next run's: Shot on V is shown on the keyboard
// screen and decides the menus; Default brings Z back, and End writes it.
TEST(ProgramRuns, TheKeyboardKeysOfARunAreTheNextRunsUntilDefault) {
  const GameFolderCopy folder;
  const ScriptRun first = runScript(scriptText("keyboard_shot_to_v.keys"), folder.path());
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  const std::string keys = fileText(folder, "keys.txt");
  EXPECT_NE(keys.find("\nshot=V\n"), std::string::npos) << keys;
  EXPECT_EQ(fileText(folder, "cfm.txt").size(), 8u) << "the settings file keeps its eight bytes";

  const ScriptRun second = runScript(
      "1 DOWN\n1 -\n1 V\n"                                     // 3: the options, by V
      "1 DOWN\n1 -\n1 DOWN\n1 -\n1 DOWN\n1 -\n1 RIGHT\n1 -\n"  // 10: Keyboard
      "1 V\n1 -\n"                                             // 12: the keyboard screen
      "1 UP\n1 -\n1 UP\n1 -\n"                                 // 16: Default
      "1 V\n1 -\n"                                             // 18: the shipped keys
      "1 DOWN\n1 -\n1 Z\n3 -\n",                               // 22: End, by Z again
      folder.path());
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_TRUE(second.hasText(13, "V", {240, 120})) << second.frame(13).dump();
  EXPECT_EQ(second.frame(16).value("cursor", -1), 14);
  EXPECT_TRUE(second.hasText(18, "Z", {240, 120})) << second.frame(18).dump();
  EXPECT_EQ(second.frame(23).value("replayMode", -1), 0);
  EXPECT_EQ(second.frame(23).value("cursor", -1), 6);
  EXPECT_NE(fileText(folder, "keys.txt").find("\nshot=Z\n"), std::string::npos);
}

// The how-to-play page comes before the menu only while the save folder has
// neither settings file.
TEST(ProgramRuns, HowToPlayComesFirstOnTheFirstStartOnly) {
  const GameFolderCopy folder;
  const ScriptRun first = runScript("1 -\n1 SPACE\n2 -\n", folder.path(), {"--first-start"});
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_TRUE(first.hasText(1, "How to play", {30, 20})) << first.frame(1).dump();
  EXPECT_TRUE(first.frame(1).at("cursor").is_null());
  EXPECT_TRUE(folder.exists("keys.txt")) << "leaving the page makes the next start no first";
  EXPECT_FALSE(folder.exists("cfm.txt"));

  const ScriptRun second = runScript("2 -\n", folder.path(), {"--first-start"});
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_FALSE(second.hasText(1, "How to play")) << second.frame(1).dump();
  EXPECT_EQ(second.frame(1).value("cursor", -1), 0);

  // A settings file of an older game: no first start either.
  const GameFolderCopy older;
  older.write("cfm.txt", std::string("wabcys") + static_cast<char>(50) + static_cast<char>(50));
  const ScriptRun withSettings = runScript("2 -\n", older.path(), {"--first-start"});
  ASSERT_EQ(withSettings.exitCode, 0) << withSettings.errors;
  EXPECT_FALSE(withSettings.hasText(1, "How to play"));

  // Without --first-start, as every other script runs, the menu comes first.
  const GameFolderCopy fresh;
  const ScriptRun plain = runScript("2 -\n", fresh.path());
  EXPECT_FALSE(plain.hasText(1, "How to play"));
  EXPECT_FALSE(fresh.exists("keys.txt"));
}

}  // namespace
