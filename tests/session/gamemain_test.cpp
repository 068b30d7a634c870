// SPDX-License-Identifier: MIT
#include "session/gamemain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/session_globals.h"
#include "support/session_fixture.h"

namespace {

// Shared log that every Actor writes to, its destructor included, so a test can read both the
// order of the game's calls and when each object is freed; the fixture empties it before each
// test.
std::vector<std::string> events;

// An object that writes every step it takes part in to `events`, with
// answers chosen by the test.
class Actor : public STGObject {
 public:
  explicit Actor(std::string initialName)
      : STGObject(320, 240, 4, 0, 0, 0.25, 0, 0, nullptr), name(std::move(initialName)) {}
  // Logging here is how the tests see the removal passes: an object appears as "delete" only when
  // the game frees it.
  ~Actor() override { events.push_back("delete " + name); }
  void move() override { events.push_back("move " + name); }
  bool isOutside() override {
    events.push_back("outside? " + name);
    return outside;
  }
  void act(ObjectList*) override { events.push_back("act " + name); }
  bool onHit(DigitString*, STGObject*) override {
    events.push_back("onHit " + name);
    return removedWhenHit;
  }
  // Any other object that is not an Actor is logged as "player". The answer in `touching` decides
  // whether the game goes on to call onHit.
  bool hits(STGObject* other) override {
    auto* actor = dynamic_cast<Actor*>(other);
    events.push_back("hits " + name + ">" + (actor ? actor->name : "player"));
    return touching;
  }

  // Set by each test before update(); the three flags are the answers isOutside, hits and onHit
  // give.
  std::string name;
  bool outside = false;
  bool touching = false;
  bool removedWhenHit = false;
};

class GamemainTest : public SessionTest {
 protected:
  // Clearing after startSession keeps `events` from holding anything logged by a test that ran
  // before.
  GamemainTest() {
    game = startSession();
    // Contact must not kill the player in these tests.
    game->player.invulnTimer = 100000;
    events.clear();
  }

  // The list takes the pointer and the game frees it, which shows up in `events` as "delete
  // <name>".
  Actor* add(ObjectList& list, const std::string& name) {
    auto* actor = new Actor(name);
    list.push_back(actor);
    return actor;
  }

  // rfind(prefix, 0) == 0 is a starts-with test, so "hits" keeps only the hit tests.
  std::vector<std::string> eventsFrom(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& event : events) {
      if (event.rfind(prefix, 0) == 0) out.push_back(event);
    }
    return out;
  }

  std::unique_ptr<Gamemain> game;
};

// Expected trace: every object moves, every object is asked if it is outside, and S2 is freed at
// once. Then each enemy is tested against the player, each bullet against the player, and each
// shot against each enemy. B and S answer true from onHit and are freed in the second pass. E
// survives and is the only one to act.
TEST_F(GamemainTest, OneFrameRunsItsStepsInOrderAndRemovesOnlyInTheTwoRemovalPasses) {
  Actor* enemy = add(game->enemyList, "E");
  enemy->touching = true;
  Actor* bullet = add(game->enemyBulletList, "B");
  bullet->touching = true;
  bullet->removedWhenHit = true;
  Actor* shot = add(game->shotList, "S");
  shot->touching = true;
  shot->removedWhenHit = true;
  add(game->shotList, "S2")->outside = true;

  game->update();

  const std::vector<std::string> expected = {
      "move E",     "move B",        "move S",      "move S2",   "outside? E",
      "outside? B", "outside? S",    "outside? S2", "delete S2", "hits E>player",
      "onHit E",    "hits B>player", "onHit B",     "hits S>E",  "onHit E",
      "onHit S",    "delete B",      "delete S",    "act E"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(sessionState.sessionFrame, 1);
}

// The first update runs with a dead player and tests no contact. In the second update E answers
// true from onHit, so it is tested against the player and then skipped by the shot.
TEST_F(GamemainTest, ADeadPlayerIsNotTestedAndAnEnemyKilledFirstIsSkippedLater) {
  game->player.dead = true;
  add(game->enemyList, "E")->touching = true;
  add(game->enemyBulletList, "B")->touching = true;
  game->update();
  EXPECT_TRUE(eventsFrom("hits").empty());

  game->player.dead = false;
  events.clear();
  Actor* enemy = static_cast<Actor*>(game->enemyList.front());
  enemy->removedWhenHit = true;
  add(game->shotList, "S")->touching = true;
  game->update();
  // The player's contact killed E, so neither the bullet loop nor the shot
  // looks at it again, and it goes in the removal pass.
  EXPECT_EQ(eventsFrom("hits"), (std::vector<std::string>{"hits E>player", "hits B>player"}));
  EXPECT_TRUE(game->enemyList.empty());
}

// P answers false from onHit, so it goes on to test E2. S answers true, so it stops after E1.
TEST_F(GamemainTest, AShotThatSurvivesAHitGoesOnToTheNextEnemy) {
  add(game->enemyList, "E1");
  add(game->enemyList, "E2");
  Actor* piercing = add(game->shotList, "P");
  piercing->touching = true;
  Actor* stopping = add(game->shotList, "S");
  stopping->touching = true;
  stopping->removedWhenHit = true;
  game->update();
  EXPECT_EQ(eventsFrom("hits"), (std::vector<std::string>{"hits E1>player", "hits E2>player",
                                                          "hits P>E1", "hits P>E2", "hits S>E1"}));
  EXPECT_EQ(eventsFrom("onHit"), (std::vector<std::string>{"onHit E1", "onHit P", "onHit E2",
                                                           "onHit P", "onHit E1", "onHit S"}));
}

// Outside play, the first update leaves the frame counter at 0. The ContinueAccepted frame
// restores 2 lives and counts one continue before the next phase is Play.
TEST_F(GamemainTest, OutsidePlayNothingMovesAndAContinueRevivesThePlayerFirst) {
  add(game->enemyList, "E");
  sessionState.gamePhase = GamePhase::DialogueFirst;
  game->update();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(sessionState.sessionFrame, 0);

  game->player.lives = 0;
  sessionState.gamePhase = GamePhase::ContinueAccepted;
  game->update();
  EXPECT_EQ(upcomingPhase(), GamePhase::Play);
  EXPECT_EQ(sessionState.continuesUsed, 1);
  EXPECT_EQ(game->player.lives, 2);
  EXPECT_EQ(sessionState.sessionFrame, 1);
}

// Cadence 0 fires a volley of 7 at once and then every third frame. Cadence 1 waits two frames, so
// the volleys land in frames 3 and 6.
TEST_F(GamemainTest, HeldShotFiresAVolleyEveryThirdFrameFromTheCadenceItFinds) {
  struct Case {
    int cadence;
    std::vector<std::size_t> shotsAfterFrame;
  } cases[] = {{0, {7, 7, 7, 14, 14, 14, 21}}, {1, {0, 0, 7, 7, 7, 14, 14}}};
  for (const Case& c : cases) {
    clearList(game->shotList);
    sessionState.shotCadence = c.cadence;
    holdKeys({KEY_Z});
    for (std::size_t frame = 0; frame < c.shotsAfterFrame.size(); ++frame) {
      game->update();
      EXPECT_EQ(game->shotList.size(), c.shotsAfterFrame[frame])
          << "cadence " << c.cadence << " frame " << frame;
    }
  }
}

// Whatever cadence the game before left, a new game fires its first volley
// in its first frame, so a replay fires where its recording did.
TEST_F(GamemainTest, ANewGameFiresItsFirstVolleyAtOnce) {
  sessionState.shotCadence = 2;
  game->resetSession();
  holdKeys({KEY_Z});
  game->update();
  EXPECT_EQ(game->shotList.size(), 7u);
}

// The first update, with slow held, records both bits in the replay byte and fires no shots. Two
// more frames bring the cadence to 0, so releasing slow fires 7 shots in the next frame.
TEST_F(GamemainTest, ShotWithSlowHoldsTheLaserAndReleasingSlowFiresAtOnce) {
  holdKeys({KEY_Z, KEY_LSHIFT});
  game->update();
  EXPECT_TRUE(game->player.laser.active);
  EXPECT_TRUE(game->shotList.empty());
  EXPECT_EQ(replayTape.replayByteOut & (REPLAY_SHOT | REPLAY_SLOW), REPLAY_SHOT | REPLAY_SLOW);
  game->update();
  game->update();
  EXPECT_EQ(sessionState.shotCadence, 0);

  holdKeys({KEY_Z});
  game->update();
  EXPECT_FALSE(game->player.laser.active);
  EXPECT_EQ(game->shotList.size(), 7u);
}

// tickAll runs after every update here, so the death's timers count down each frame. The first
// volley comes after 72 empty frames.
TEST_F(GamemainTest, NothingIsFiredInTheFirstSeventyFramesAfterADeath) {
  game->player.invulnTimer = 0;
  game->player.lives = 3;
  game->player.onHit(&sessionState.scoreDigits, &game->player);  // dies; respawnTimer 370
  holdKeys({KEY_Z});
  sessionState.shotCadence = 1;
  int quietFrames = 0;
  while (game->shotList.empty() && quietFrames < 500) {
    game->update();
    if (!game->shotList.empty()) break;
    ++quietFrames;
    game->tickAll();
  }
  // 70 frames without fire and without cadence, then two to reach cadence 0.
  EXPECT_EQ(quietFrames, 72);
}

// The expected log is bullets freed first, then shots, then enemies, followed by one debugLog
// line.
TEST_F(GamemainTest, DestructionClearsBulletsShotsThenEnemiesAndLogsItsLine) {
  add(game->enemyList, "E");
  add(game->enemyBulletList, "B");
  add(game->shotList, "S");
  headless.clearLog();
  game.reset();
  EXPECT_EQ(events, (std::vector<std::string>{"delete B", "delete S", "delete E"}));
  const auto lines = headless.entries("debugLog");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].args.find("Gamemain::~Gamemain()"), std::string::npos);
}

}  // namespace
