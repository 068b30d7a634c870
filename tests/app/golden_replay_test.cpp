// Recorded input files replayed from a new game: the result of each must
// stay exactly as checked in. A change that alters one must say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/replay_runner.h"
#include "frontend/replay_file.h"
#include "support/session_fixture.h"

namespace {

const std::string kFolder = std::string(QM_TEST_DATA_DIR) + "/replays/";

struct Golden {
  std::string file;
  std::string result;
};

// expected.txt: one line per file, "NAME RESULT-LINE" (the result without
// the measured speed); lines starting with # are comments.
std::vector<Golden> readExpected() {
  std::vector<Golden> goldens;
  std::ifstream in(kFolder + "expected.txt");
  std::string line;
  while (std::getline(in, line)) {
    const auto space = line.find(' ');
    if (line.empty() || line[0] == '#' || space == std::string::npos) continue;
    goldens.push_back({line.substr(0, space), line.substr(space + 1)});
  }
  return goldens;
}

// Played in the game folder: the dialogues' files pace the recorded games.
class GoldenReplayTest : public SessionTest {
 protected:
  GoldenReplayTest() : SessionTest(false, QM_GAME_DIR) {}
};

TEST_F(GoldenReplayTest, EveryRecordedFileEndsAsCheckedIn) {
  const std::vector<Golden> goldens = readExpected();
  // A line lost from expected.txt would silently drop its game.
  for (const char* file :
       {"idle.rpy", "moving.rpy", "firing.rpy", "laser.rpy", "bot-first-half.rpy",
        "bot-midboss.rpy", "bot-boss.rpy", "bot-lose.rpy"}) {
    EXPECT_TRUE(std::any_of(goldens.begin(), goldens.end(), [&](const Golden& golden) {
      return golden.file == file;
    })) << file;
  }
  for (const Golden& golden : goldens) {
    std::ifstream in(kFolder + golden.file, std::ios::binary);
    ASSERT_TRUE(in) << golden.file;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const auto replay = parseReplayFile(bytes);
    ASSERT_TRUE(replay) << golden.file;
    EXPECT_EQ(formatResult(runReplay(*replay), false), golden.result) << golden.file;
  }
}

}  // namespace
