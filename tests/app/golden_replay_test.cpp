// SPDX-License-Identifier: MIT
// Recorded input files replayed from a new game: the result of each must
// stay exactly as checked in. A change that alters one must say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/replay_runner.h"
#include "core/input.h"
#include "enemies/ienemy003.h"
#include "enemies/ienemy005.h"
#include "frontend/replay_file.h"
#include "scenes/sc_game.h"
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

std::vector<std::uint8_t> readBytes(const std::string& file) {
  std::ifstream in(kFolder + file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Played in the game folder: the dialogues' files pace the recorded games.
class GoldenReplayTest : public SessionTest {
 protected:
  GoldenReplayTest() : SessionTest(false, QM_GAME_DIR) {}

  // Plays a recorded file as the replay runner does, showing the session
  // to `eachFrame` after every frame.
  static void play(const ReplayFile& replay, const std::function<void(Gamemain&)>& eachFrame) {
    GameRun game(tapeOf(replay));
    game.run([&eachFrame](GameRun& run) {
      eachFrame(run.session());
      return true;
    });
  }
};

TEST_F(GoldenReplayTest, EveryRecordedFileEndsAsCheckedIn) {
  const std::vector<Golden> goldens = readExpected();
  // A line lost from expected.txt would silently drop its game.
  for (const char* file :
       {"idle.rpy", "moving.rpy", "firing.rpy", "laser.rpy", "bot-first-half.rpy",
        "bot-midboss.rpy", "bot-boss.rpy", "bot-lose.rpy", "bot-toy-boxes.rpy"}) {
    EXPECT_TRUE(std::any_of(goldens.begin(), goldens.end(), [&](const Golden& golden) {
      return golden.file == file;
    })) << file;
  }
  for (const Golden& golden : goldens) {
    const auto replay = parseReplayFile(readBytes(golden.file));
    ASSERT_TRUE(replay) << golden.file;
    EXPECT_EQ(formatResult(runReplay(*replay), false), golden.result) << golden.file;
  }
}

// The first half's robot boxes broken in play: every box lets out seven
// robots of its own kind, which have acted once when their frame ends.
TEST_F(GoldenReplayTest, TheToyBoxGameBreaksBothKindsOfRobotBox) {
  const auto replay = parseReplayFile(readBytes("bot-toy-boxes.rpy"));
  ASSERT_TRUE(replay);
  int divers = 0;   // from the red boxes
  int sinkers = 0;  // from the blue boxes behind the fungi
  play(*replay, [&](Gamemain& session) {
    for (STGObject* enemy : session.enemyList) {
      if (enemy->count != 1) continue;
      if (dynamic_cast<IEnemy003*>(enemy) != nullptr) ++divers;
      if (dynamic_cast<IEnemy005*>(enemy) != nullptr) ++sinkers;
    }
  });
  // Both red boxes of count 240 and all seven blue ones of the fungus waves.
  EXPECT_EQ(divers, 2 * 7);
  EXPECT_EQ(sinkers, 7 * 7);
}

}  // namespace
