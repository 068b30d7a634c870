#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/replay_file.h"

namespace {

CommandLine parse(std::vector<const char*> words) {
  words.insert(words.begin(), "quillmere");
  return parseCommandLine(static_cast<int>(words.size()), words.data());
}

TEST(CommandLineTest, OptionsAndMistakes) {
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_TRUE(parse({"-h"}).help);
  EXPECT_TRUE(parse({"--verbose"}).verbose);
  EXPECT_EQ(parse({"--lang", "en"}).language, StoryLanguage::English);
  EXPECT_EQ(parse({"--lang", "ja"}).language, StoryLanguage::Japanese);
  EXPECT_FALSE(parse({}).language);
  EXPECT_EQ(parse({"--replay", "a b.rpy"}).replayFile, "a b.rpy");
  struct Bad {
    std::vector<const char*> words;
    const char* error;
  };
  for (const Bad& bad :
       {Bad{{"--lang"}, "--lang takes ja or en"}, Bad{{"--lang", "fr"}, "--lang takes ja or en"},
        Bad{{"--replay"}, "--replay needs a file"}, Bad{{"--fast"}, "unknown option: --fast"},
        Bad{{"replay.rpy"}, "unknown option: replay.rpy"}}) {
    EXPECT_EQ(parse(bad.words).error, bad.error) << bad.words[0];
  }
  EXPECT_NE(usageText().find("--replay FILE"), std::string::npos);
}

TEST(CommandLineTest, AReplayFileIsReadOrRefusedByName) {
  const std::string path = ::testing::TempDir() + "qm_command_line.rpy";
  const auto bytes = encodeReplayFile("A_______", "0000000001", 6, {1, 2});
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  GameStart start;
  std::string error;
  ASSERT_TRUE(readReplayStart(path, start, error)) << error;
  EXPECT_EQ(start.replayInputs, (std::vector<std::uint8_t>{1, 2, 255}));
  EXPECT_EQ(start.replayDifficulty, 6);

  std::ofstream(path, std::ios::binary) << "not a replay";
  GameStart refused;
  EXPECT_FALSE(readReplayStart(path, refused, error));
  EXPECT_FALSE(refused.replayInputs);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_FALSE(readReplayStart(path + ".missing", refused, error));
  EXPECT_NE(error.find(path + ".missing"), std::string::npos) << error;
  std::remove(path.c_str());
}

}  // namespace
