// SPDX-License-Identifier: MIT
// The title's demos played as the title starts them: a game scene in demo
// playback over the bytes loadDemo read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "assets/catalogue.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "enemies/ienemy004.h"
#include "frontend/demo.h"
#include "frontend/replay_file.h"
#include "platform/globals_reset.h"
#include "scenes/sc_game.h"
#include "scenes/scene.h"
#include "support/headless_fixture.h"
#include "support/session_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A demo lasts at least 40 seconds.
constexpr long kShortestDemo = 2400;

struct DemoRun {
  bool loaded = false;
  long frames = 0;
  bool finished = false;
  SceneCode nextScene = SceneCode::Game;
  // Every byte was used, one per frame, and the last was the first end marker.
  bool endedAtItsMarker = false;
  // A phase other than play after any frame: a dialogue, a pause, a game over.
  bool leftPlay = false;
  int misses = 0;
  int lives = 0;
};

// What the title does when it starts demo `index`, then frames until the
// scene finishes; `eachFrame` sees the game after each frame.
DemoRun playDemo(int index, const std::function<void(scGame&)>& eachFrame = {}) {
  resetGameGlobals();
  DemoRun run;
  run.loaded = loadDemo(index);
  const Bytes bytes = replayTape.replayBytes;
  program.nextScene = SceneCode::Game;
  GameRun game(GameTape{ReplayMode::Demo, bytes, {}});
  while (!game.scene().finished && run.frames < 20000) {
    game.step();
    ++run.frames;
    if (sessionState.gamePhase != GamePhase::Play) run.leftPlay = true;
    if (eachFrame) eachFrame(game.scene());
  }
  const auto marker = std::find(bytes.begin(), bytes.end(), REPLAY_END);
  run.endedAtItsMarker = marker != bytes.end() && marker + 1 == bytes.end() &&
                         replayTape.replayCursor == static_cast<int>(bytes.size()) &&
                         run.frames == static_cast<long>(bytes.size());
  run.finished = game.scene().finished;
  run.nextScene = program.nextScene;
  run.misses = sessionState.missCount;
  run.lives = game.session().player.lives;
  return run;
}

// The shipped demos, played in the game folder they are copied into.
class ShippedDemoTest : public SessionTest {
 protected:
  ShippedDemoTest() : SessionTest(false, QM_GAME_DIR) {}
  ~ShippedDemoTest() override { resetGameSetupGlobals(); }
};

// What each demo shows, seen from the game it plays.
struct Showcase {
  bool slowHeld = false;       // any frame with slow
  long laserFrames = 0;        // frames with the laser out
  bool barrierRaised = false;  // barrier, then boost, then the bomb
  bool boosted = false;
  bool bombed = false;
  double closestBat = std::numeric_limits<double>::infinity();
  long framesNearBats = 0;  // within 90 pixels of a bat
};

void watch(scGame& game, Showcase& seen) {
  const Player& player = game.session.player;
  if (replayTape.replayByteIn & REPLAY_SLOW) seen.slowHeld = true;
  if (player.laser.active) ++seen.laserFrames;
  if (player.barrierState == 1) seen.barrierRaised = true;
  if (player.barrierState == 2 && seen.barrierRaised) seen.boosted = true;
  // A bomb leaves the aura growing from nothing for 30 frames.
  if (player.auraTimer > 0 && seen.boosted) seen.bombed = true;
  bool nearBat = false;
  for (STGObject* enemy : game.session.enemyList) {
    if (dynamic_cast<IEnemy004*>(enemy) == nullptr) continue;
    const double distance = std::hypot(enemy->x - player.x, enemy->y - player.y);
    seen.closestBat = std::min(seen.closestBat, distance);
    if (distance < 90.0) nearBat = true;
  }
  if (nearBat) ++seen.framesNearBats;
}

TEST_F(ShippedDemoTest, EachDemoShowsItsPlayForFortySecondsWithoutAMissAndReturnsToTheTitle) {
  struct Case {
    const char* name;
    std::function<void(const Showcase&)> check;
  };
  const Case cases[4] = {
      {"the volley against the first waves",
       [](const Showcase& seen) {
         EXPECT_FALSE(seen.slowHeld);
         EXPECT_EQ(seen.laserFrames, 0);
       }},
      {"the laser", [](const Showcase& seen) { EXPECT_GE(seen.laserFrames, kShortestDemo); }},
      {"the barrier, the boost and the bomb",
       [](const Showcase& seen) {
         EXPECT_TRUE(seen.barrierRaised);
         EXPECT_TRUE(seen.boosted);
         EXPECT_TRUE(seen.bombed);
       }},
      {"a bold path through the bats",
       [](const Showcase& seen) {
         EXPECT_LT(seen.closestBat, 50.0);
         EXPECT_GE(seen.framesNearBats, 90);
       }},
  };
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE(std::string("demo ") + std::to_string(index + 1) + ": " + cases[index].name);
    Showcase seen;
    const DemoRun run = playDemo(index, [&](scGame& game) { watch(game, seen); });
    ASSERT_TRUE(run.loaded);
    EXPECT_GE(run.frames, kShortestDemo);
    EXPECT_EQ(run.misses, 0);
    EXPECT_EQ(run.lives, 2);
    EXPECT_FALSE(run.leftPlay) << "a demo ends before the first dialogue";
    EXPECT_TRUE(run.endedAtItsMarker);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.nextScene, SceneCode::Title);
    cases[index].check(seen);
  }
}

// Odd demo files, in a game folder of their own.
struct DemoFolder {
  qmtest::TempFolder folder;
};

class OddDemoTest : public DemoFolder, public SessionTest {
 protected:
  OddDemoTest() : SessionTest(false, folder.path().c_str()) {}
  ~OddDemoTest() override { resetGameSetupGlobals(); }

  void putDemo(const Bytes& bytes) const {
    folder.write("data/demo1.rpy", std::string(bytes.begin(), bytes.end()));
  }
};

// A file of the header and its end marker only (23 bytes) returns to the
// title after the first frame; one that stops early, where it stops.
TEST_F(OddDemoTest, ADemoReturnsToTheTitleAtItsEndMarkerOrWhereItsFileEnds) {
  const Bytes headerOnly = encodeReplayFile("QMBOT___", "0000000000", 4, {});
  ASSERT_EQ(headerOnly.size(), 23u);
  Bytes truncated = encodeReplayFile("QMBOT___", "0000000000", 4, Bytes(90, REPLAY_SHOT));
  truncated.pop_back();
  Bytes noInputs = headerOnly;
  noInputs.pop_back();
  const struct {
    const char* name;
    Bytes file;
    long frames;
  } cases[] = {{"header and end marker", headerOnly, 1},
               {"90 inputs, no end marker", truncated, 91},
               {"header, no end marker", noInputs, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    putDemo(c.file);
    const DemoRun run = playDemo(0);
    EXPECT_TRUE(run.loaded);
    EXPECT_EQ(run.frames, c.frames);
    EXPECT_TRUE(run.endedAtItsMarker);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.nextScene, SceneCode::Title);
  }
}

// No file: nothing is fed, so the player is never steered and never
// fires, until the game is lost (or the first dialogue comes) and the demo
// returns to the title.
TEST_F(OddDemoTest, WithoutItsFileADemoStandsIdleUntilItsGameEnds) {
  bool steeredOrFired = false;
  const DemoRun run = playDemo(0, [&](scGame& game) {
    if (game.session.player.x != 320.0 || !game.session.shotList.empty()) steeredOrFired = true;
  });
  EXPECT_FALSE(run.loaded);
  EXPECT_FALSE(steeredOrFired);
  EXPECT_TRUE(run.leftPlay);
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.nextScene, SceneCode::Title);
}

}  // namespace
