// SPDX-License-Identifier: MIT
// "cfm.txt": what the title, the option scene's two readings and the writer
// make of its eight bytes, damaged files and a folder that cannot be written
// included.
#include "frontend/config_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "core/input.h"
#include "support/headless_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A byte string written as text, with levels appended as raw bytes.
std::string config(const std::string& letters, std::initializer_list<int> levels = {}) {
  std::string bytes = letters;
  for (const int level : levels) bytes += static_cast<char>(level);
  return bytes;
}

// Binding-table entries of Shot, Barrier, C, Slow and Start (file order).
constexpr int kEntries[] = {4, 5, 6, 8, 10};
// A mask that no case expects from the file, written into every checked entry before each run so
// the "changes nothing" cases can tell an entry the reader left alone.
constexpr int kUntouched = 0x4000;

class ConfigFileTest : public qmtest::HeadlessTest {
 protected:
  // The sound files are put in place before the loaders run, so the volume checks in the first
  // test have loaded sounds to query.
  void SetUp() override {
    putFile("sound\\SE\\activate.ogg");
    putFile("sound\\BGM\\demo01.mp3");
    loadSoundEffects();
    loadMusic();
  }

  // Sets the file (or removes it for a null text).
  void putConfig(const std::string* bytes) {
    // The old file is removed first so that a null text leaves no file from an earlier case; when
    // there is none, std::remove just fails and nothing else happens.
    std::remove((folder.path() + "/cfm.txt").c_str());
    if (bytes != nullptr) putFile("cfm.txt", *bytes);
  }

  // The joypad masks of the five functions in file order.
  static std::vector<int> padMasks() {
    std::vector<int> masks;
    for (const int entry : kEntries) {
      masks.push_back(inputState.keyBindings.sets[0].pad[static_cast<std::size_t>(entry)].padMask);
    }
    return masks;
  }

  // A missing file reads as no bytes, so a comparison fails instead of the test throwing.
  Bytes fileBytes() const { return platform::files().readAll("cfm.txt").value_or(Bytes{}); }
};

TEST_F(ConfigFileTest, TheTitleAppliesLettersAndLevels) {
  struct Case {
    const char* what;
    std::optional<std::string> file;
    std::vector<int> masks;  // Shot, Barrier, C, Slow, Start
    int music;
    int effect;
  };
  // Bytes 1 to 5 of "fabcys" are a, b, c, y and s, which give these five masks in file order; byte
  // 0 is the window mode.
  const std::vector<int> defaults = {0x0010, 0x0020, 0x0040, 0x0100, 0x1000};
  const std::vector<int> untouched(5, kUntouched);
  const Case cases[] = {
      {"the usual settings", config("fabcys", {60, 35}), defaults, 60, 35},
      {"every letter means its own mask",
       config("wmlrsz", {55, 5}),
       {0x2000, 0x0400, 0x0800, 0x1000, 0x0200},
       55,
       5},
      {"the rest of the table",
       config("wxycab", {100, 0}),
       {0x0080, 0x0100, 0x0040, 0x0010, 0x0020},
       100,
       0},
      {"'q' at byte 3 undoes bytes 1 and 2, then 4 and 5 apply",
       config("wbaqzm", {0, 100}),
       {0x0010, 0x0020, 0x0040, 0x0200, 0x2000},
       0,
       100},
      {"a level of 10 is a level", config("wabcys", {10, 10}), defaults, 10, 10},
      {"levels not in steps of 5 or above 100 are ignored",
       config("wccccc", {7, 105}),
       {0x0040, 0x0040, 0x0040, 0x0040, 0x0040},
       50,
       50},
      {"a file that ends among the letters means the defaults", config("wmm"), defaults, 50, 50},
      {"an empty file changes nothing", config(""), untouched, 50, 50},
      {"no file changes nothing", std::nullopt, untouched, 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putConfig(c.file ? &*c.file : nullptr);
    // Every case starts from the sentinel, since an earlier case's masks would otherwise pass for
    // the defaults.
    for (const int entry : kEntries) {
      inputState.keyBindings.sets[0].pad[static_cast<std::size_t>(entry)].padMask = kUntouched;
    }
    // As the title does before it reads the file.
    setMusicVolume(50);
    setEffectVolume(50);
    applyConfig();
    EXPECT_EQ(padMasks(), c.masks);
    // The expected volume goes through volumeFromLevel as well, so the check compares levels
    // rather than any particular volume curve.
    EXPECT_EQ(headless->soundVolume(bgmStage), volumeFromLevel(c.music));
    EXPECT_EQ(headless->soundVolume(seActivate), volumeFromLevel(c.effect));
  }
}

TEST_F(ConfigFileTest, TheOptionSceneReadsLevelsOnlyAfterSixNonZeroBytes) {
  struct Case {
    const char* what;
    std::string file;
    int music;
    int effect;
  };
  const Case cases[] = {
      {"both levels", config("wabcxy", {60, 35}), 60, 35},
      {"a zero among the letters", config(std::string("wab\0xy", 6), {60, 35}), 50, 50},
      {"a zero for the window mode", config(std::string("\0abcxy", 6), {60, 35}), 50, 50},
      {"a bad effect level alone is ignored", config("wabcxy", {10, 12}), 10, 50},
      {"a level of 0 counts", config("wabcxy", {0, 100}), 0, 100},
      {"no levels in the file", config("wabcx"), 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putConfig(&c.file);
    // Starting at 50 makes a level that was not read show up as 50.
    int music = 50;
    int effect = 50;
    readConfigLevels(music, effect);
    EXPECT_EQ(music, c.music);
    EXPECT_EQ(effect, c.effect);
  }
}

TEST_F(ConfigFileTest, TheKeyConfigurationReadsLettersIntoRowsAndFileOrder) {
  struct Case {
    const char* what;
    std::optional<std::string> file;
    PadButtons rows;   // Shot, Slow, Barrier, C, Start
    PadButtons saved;  // Shot, Barrier, C, Slow, Start
  };
  const Case cases[] = {
      {"no file: rows 1 to 5, the saved numbers untouched",
       std::nullopt,
       {1, 2, 3, 4, 5},
       {9, 9, 9, 9, 9}},
      {"letters a b c x y", config("wabcxy"), {1, 4, 2, 3, 5}, {1, 2, 3, 4, 5}},
      {"a byte that is no letter keeps its row's number",
       config("wmqzs"),
       {10, 7, 3, 6, 5},
       {10, 3, 6, 7, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putConfig(c.file ? &*c.file : nullptr);
    // Rows start at 7 and saved numbers at 9, so each result shows which array the reader wrote
    // and which it kept.
    PadButtons rows{7, 7, 7, 7, 7};
    PadButtons saved{9, 9, 9, 9, 9};
    // For "wabcxy" the letters a, b, c, x and y stand for 1 to 5 in file order, so saved becomes
    // {1,2,3,4,5}, and rows, in Shot, Slow, Barrier, C, Start order, become {1,4,2,3,5}.
    readConfigButtons(rows, saved);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(saved, c.saved);
  }
}

TEST_F(ConfigFileTest, WrittenBytesReadBackTheSameLevel10Included) {
  // Window mode 0 writes 'f', and the numbers 1, 3, 4, 2, 5 write a, c, x, b, y; the music level
  // of 10 becomes byte 10, the ASCII line feed, which must still read back as a level.
  writeConfig(0, {1, 3, 4, 2, 5}, 10, 100);
  EXPECT_EQ(fileBytes(), (Bytes{'f', 'a', 'c', 'x', 'b', 'y', 10, 100}));
  EXPECT_FALSE(configStartsWindowed());
  int music = 50;
  int effect = 50;
  readConfigLevels(music, effect);
  EXPECT_EQ(music, 10);
  EXPECT_EQ(effect, 100);
  applyConfig();
  EXPECT_EQ(headless->soundVolume(bgmStage), volumeFromLevel(10));
  EXPECT_EQ(padMasks(), (std::vector<int>{0x0010, 0x0040, 0x0080, 0x0020, 0x0100}));

  // Mode 1 writes 'w', and 10, 9, 8, 7, 6 write m, l, r, s, z.
  writeConfig(1, {10, 9, 8, 7, 6}, 0, 5);
  EXPECT_EQ(fileBytes(), (Bytes{'w', 'm', 'l', 'r', 's', 'z', 0, 5}));
  EXPECT_TRUE(configStartsWindowed());
  // A number outside 1-10 writes no letter.
  writeConfig(1, {0, 3, 4, 2, 11}, 50, 50);
  // Dropping the letters for 0 and 11 leaves six bytes, so the levels move up to bytes 4 and 5.
  EXPECT_EQ(fileBytes(), (Bytes{'w', 'c', 'x', 'b', 50, 50}));
}

TEST_F(ConfigFileTest, AFolderThatCannotBeWrittenKeepsTheOldFileAndSaysSoOnce) {
  writeConfig(0, {1, 3, 4, 2, 5}, 60, 35);
  const Bytes before = fileBytes();
  // Both writes below go to the read-only folder; the two writes check that the warning is not
  // repeated.
  headless->setReadOnly(true);
  testing::internal::CaptureStderr();
  writeConfig(1, {2, 1, 3, 4, 5}, 0, 0);
  writeConfig(1, {2, 1, 3, 4, 5}, 0, 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(fileBytes(), before);
  EXPECT_NE(said.find("cfm.txt"), std::string::npos) << said;
  // Once the name has been found, the first and last matches are the same only when it appears
  // exactly once.
  EXPECT_EQ(said.find("cfm.txt"), said.rfind("cfm.txt")) << said;
}

}  // namespace
