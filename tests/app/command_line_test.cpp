// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/replay_file.h"

namespace {

// Puts a program name in front of the words, so the options start at argv[1] as they would when
// passed in from main; the vector stays alive for the whole call, so words.data() is valid while
// parseCommandLine reads it.
CommandLine parse(std::vector<const char*> words) {
  words.insert(words.begin(), "quillmere");
  return parseCommandLine(static_cast<int>(words.size()), words.data());
}

TEST(CommandLineTest, OptionsAndMistakes) {
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_TRUE(parse({"-h"}).help);
  EXPECT_TRUE(parse({"--verbose"}).verbose);
  EXPECT_EQ(parse({"--lang", "en"}).language, Language::English);
  EXPECT_EQ(parse({"--lang", "ja"}).language, Language::Japanese);
  // An option left out leaves its field empty: language, dataDir, saveDir and practice all test
  // false when nothing is given.
  EXPECT_FALSE(parse({}).language);
  // Each argv entry is one value, so a value with a space passes through whole.
  EXPECT_EQ(parse({"--replay", "a b.rpy"}).replayFile, "a b.rpy");
  EXPECT_TRUE(parse({"--version"}).version);
  const CommandLine folders = parse({"--data-dir", "/opt/q", "--save-dir", "s p"});
  EXPECT_EQ(folders.dataDir, "/opt/q");
  EXPECT_EQ(folders.saveDir, "s p");
  EXPECT_FALSE(parse({}).dataDir);
  EXPECT_FALSE(parse({}).saveDir);
  EXPECT_EQ(parse({"--frames", "300"}).frames, 300);
  // Each practice name with the section it picks; the names are matched as written, so "Boss" is
  // refused below.
  const std::pair<const char*, PracticeSection> sections[] = {
      {"first", PracticeSection::FirstHalf},
      {"toys", PracticeSection::ToyBoxes},
      {"midboss", PracticeSection::MidBoss},
      {"second", PracticeSection::SecondHalf},
      {"boss", PracticeSection::Boss}};
  for (const auto& [name, section] : sections) {
    EXPECT_EQ(parse({"--practice", name}).practice, section) << name;
  }
  EXPECT_FALSE(parse({}).practice);
  // Each refused command line with the exact error text expected; the comparison is on the whole
  // string.
  struct Bad {
    std::vector<const char*> words;
    const char* error;
  };
  // Covers an option without its value, a value not accepted, a bare word (a file name without
  // --replay is refused), an empty folder, zero or non-numeric frames, and practice combined with
  // a replay.
  for (const Bad& bad :
       {Bad{{"--lang"}, "--lang takes ja or en"}, Bad{{"--lang", "fr"}, "--lang takes ja or en"},
        Bad{{"--replay"}, "--replay needs a file"}, Bad{{"--fast"}, "unknown option: --fast"},
        Bad{{"replay.rpy"}, "unknown option: replay.rpy"},
        Bad{{"--data-dir"}, "--data-dir needs a folder"},
        Bad{{"--save-dir", ""}, "--save-dir needs a folder"},
        Bad{{"--frames", "0"}, "--frames takes a number of frames (1 or more)"},
        Bad{{"--frames", "5x"}, "--frames takes a number of frames (1 or more)"},
        Bad{{"--frames"}, "--frames takes a number of frames (1 or more)"},
        Bad{{"--practice", "Boss"},
            "--practice takes one of the sections: first, toys, midboss, second, boss"},
        Bad{{"--practice"},
            "--practice takes one of the sections: first, toys, midboss, second, boss"},
        Bad{{"--practice", "boss", "--replay", "a.rpy"},
            "--practice and --replay cannot go together: a replay knows its own section"}}) {
    EXPECT_EQ(parse(bad.words).error, bad.error) << bad.words[0];
  }
}

TEST(CommandLineTest, HelpNamesTheFoldersAndVersionTheVersion) {
  // usageText gets the data folder, the save folder and whether the game is installed, and must
  // name both folders in its text.
  const std::string help = usageText({.data = "/usr/share/games/quillmere",
                                      .save = "/home/ann/.local/share/quillmere",
                                      .installed = true});
  // Each line must appear somewhere in the help; the folder lines are matched with their newlines
  // so they stand on lines of their own.
  for (const char* line :
       {"  --replay FILE", "  --practice SECTION", "  --data-dir DIR", "  --save-dir DIR",
        "  --version", "\nGame data: /usr/share/games/quillmere\n",
        "\nYour files (cfm.txt settings, score.dat ranking, replay/): "
        "/home/ann/.local/share/quillmere\n"}) {
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(versionText(), std::string("quillmere ") + QM_VERSION + "\n");
}

TEST(CommandLineTest, AReplayFileIsReadOrRefusedByName) {
  const std::string path = ::testing::TempDir() + "qm_command_line.rpy";
  // Two header strings, difficulty 6 and inputs {1, 2}; reading it back gives {1, 2, 255}, so the
  // encoded file carries an end marker after the inputs.
  const auto bytes = encodeReplayFile("A_______", "0000000001", 6, {1, 2});
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // readReplayStart opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  GameStart start;
  std::string error;
  ASSERT_TRUE(readReplayStart(path, start, error)) << error;
  EXPECT_EQ(start.replayInputs, (std::vector<std::uint8_t>{1, 2, 255}));
  EXPECT_EQ(start.replayDifficulty, 6);

  // The game's start from its options: the first start's page always, the
  // practice or the replay named.
  GameStart fromOptions;
  // From a practice option, gameStartOf keeps the first start's how-to-play page, sets the section
  // and loads no replay inputs.
  EXPECT_TRUE(gameStartOf(parse({"--practice", "toys"}), fromOptions, error));
  EXPECT_TRUE(fromOptions.howToPlayOnFirstStart);
  EXPECT_EQ(fromOptions.practice, PracticeSection::ToyBoxes);
  EXPECT_FALSE(fromOptions.replayInputs);
  EXPECT_TRUE(gameStartOf(parse({"--replay", path.c_str()}), fromOptions, error));
  EXPECT_EQ(fromOptions.replayInputs, start.replayInputs);

  // Overwriting the file with text makes it unreadable as a replay: gameStartOf then fails but
  // still leaves a start with no replay inputs and the how-to-play page set.
  std::ofstream(path, std::ios::binary) << "not a replay";
  EXPECT_FALSE(gameStartOf(parse({"--replay", path.c_str()}), fromOptions, error));
  EXPECT_FALSE(fromOptions.replayInputs) << "the title instead";
  EXPECT_TRUE(fromOptions.howToPlayOnFirstStart);
  GameStart refused;
  EXPECT_FALSE(readReplayStart(path, refused, error));
  EXPECT_FALSE(refused.replayInputs);
  // The error names the file that was refused.
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_FALSE(readReplayStart(path + ".missing", refused, error));
  EXPECT_NE(error.find(path + ".missing"), std::string::npos) << error;
  // The temp folder is a directory, so reading it as a file fails with "cannot read".
  EXPECT_FALSE(readReplayStart(::testing::TempDir(), refused, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
  std::remove(path.c_str());
}

}  // namespace
