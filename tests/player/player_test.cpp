// SPDX-License-Identifier: MIT
// Yurika: steering, the barrier gauge, hits, death, respawn and game over.
#include "player/player.h"

#include "core/session_globals.h"
#include "enemies/enemy.h"
#include "player_fixture.h"

namespace player_test {
namespace {

// Gives each test a fresh Player, registered as inPlay.thePlayer, over the player-side game
// folder, with the log emptied after setup so only the test's own draws and plays are counted.
class PlayerTest : public PlayerSideTest {
 protected:
  void SetUp() override {
    PlayerSideTest::SetUp();
    player_ = std::make_unique<Player>();
    player_->resetForNewGame();
    // resetForNewGame is followed by clearing the barrier and respawn timers, so every test starts
    // with no barrier and no respawn rise under way.
    player_->barrierState = 0;
    player_->barrierTimer = 0;
    player_->respawnTimer = 0;
    inPlay.thePlayer = player_.get();
    headless->clearLog();
  }
  void TearDown() override {
    player_.reset();
    PlayerSideTest::TearDown();
  }

  // One press of the barrier button in live play, released before the next.
  void pressBarrier() {
    // The first move sees BTN_BARRIER in this frame but not the last, which counts as a new press;
    // the second move has it only in the last frame, so it is not pressed again.
    holdButtons(BTN_BARRIER);
    player_->move();
    holdButtons(0, BTN_BARRIER);
    player_->move();
    // Leaves both button words clear, so a following pressBarrier is once more a new press.
    holdButtons(0);
  }

  Enemy* addEnemy(double x, double y, double hp) {
    auto* enemy = new Enemy(x, y, 20.0, 0.0, 0.0, 0.25, 0.0, 0, nullptr);
    enemy->hp = enemy->maxHp = hp;
    // The enemy stays in enemies_, which TearDown clears.
    enemies_.push_back(enemy);
    return enemy;
  }

  Bullet* addEnemyBullet(double x, double y) {
    auto* bullet = new Bullet(x, y, 4.0, 0.0, 0.0, 0.25, 0.0, 0, nullptr);
    enemyBullets_.push_back(bullet);
    return bullet;
  }

  std::unique_ptr<Player> player_;
};

// One input given both as live buttons and as the replay byte; the table shows the byte's bits:
// 0x01 up, 0x02 down, 0x04 left, 0x08 right, 0x80 slow.
struct MoveCase {
  const char* name;
  int buttons;        // live button word
  std::uint8_t bits;  // the same input as a replay byte
  double dx, dy;
  int direction;
};

// Diagonals move 0.71 of the speed on each axis: 4 × 0.71 = 2.84 and slow 2.5 × 0.71 = 1.775;
// opposite buttons cancel, up and down leave direction at 0, and slow alone does not move.
const MoveCase kMoves[] = {
    {"nothing", 0, 0x00, 0.0, 0.0, 0},
    {"left", BTN_LEFT, 0x04, -4.0, 0.0, -1},
    {"right", BTN_RIGHT, 0x08, 4.0, 0.0, 1},
    {"up", BTN_UP, 0x01, 0.0, -4.0, 0},
    {"down", BTN_DOWN, 0x02, 0.0, 4.0, 0},
    {"left and right", BTN_LEFT | BTN_RIGHT, 0x0C, 0.0, 0.0, 0},
    {"up and down", BTN_UP | BTN_DOWN, 0x03, 0.0, 0.0, 0},
    {"up left", BTN_UP | BTN_LEFT, 0x05, -2.84, -2.84, -1},
    {"slow", BTN_SLOW, 0x80, 0.0, 0.0, 0},
    {"slow left", BTN_SLOW | BTN_LEFT, 0x84, -2.5, 0.0, -1},
    {"slow down right", BTN_SLOW | BTN_DOWN | BTN_RIGHT, 0x8A, 1.775, 1.775, 1},
};

TEST_F(PlayerTest, LivePlayMovesByTheButtonsAndRecordsThem) {
  for (const MoveCase& c : kMoves) {
    player_->x = 320.0;
    player_->y = 300.0;
    // Cleared per case so only this move's bits are compared.
    replayTape.replayByteOut = 0;
    holdButtons(c.buttons);
    player_->move();
    EXPECT_NEAR(player_->x - 320.0, c.dx, 1e-12) << c.name;
    EXPECT_NEAR(player_->y - 300.0, c.dy, 1e-12) << c.name;
    EXPECT_EQ(player_->direction, c.direction) << c.name;
    EXPECT_EQ(replayTape.replayByteOut, c.bits) << c.name;
    // The speed field is 2.5 when the slow bit is set and 4 otherwise.
    EXPECT_EQ(player_->speed, (c.bits & 0x80) ? 2.5 : 4.0) << c.name;
  }
}

TEST_F(PlayerTest, PlaybackMovesByTheReplayByteAndRecordsNothing) {
  for (ReplayMode mode : {ReplayMode::Slot, ReplayMode::Demo}) {
    replayTape.replayMode = mode;
    for (const MoveCase& c : kMoves) {
      player_->x = 320.0;
      player_->y = 300.0;
      replayTape.replayByteOut = 0;
      replayTape.replayByteIn = c.bits;
      // Buttons that would move right, down and slowly show that playback takes its input only
      // from replayByteIn.
      holdButtons(BTN_RIGHT | BTN_DOWN | BTN_SLOW);  // ignored in playback
      player_->move();
      EXPECT_NEAR(player_->x - 320.0, c.dx, 1e-12) << c.name;
      EXPECT_NEAR(player_->y - 300.0, c.dy, 1e-12) << c.name;
      EXPECT_EQ(player_->direction, c.direction) << c.name;
      // Nothing is written to the replay byte during playback.
      EXPECT_EQ(replayTape.replayByteOut, 0) << c.name;
    }
  }
}

TEST_F(PlayerTest, PositionStaysInsideThePlayfield) {
  struct Case {
    double x, y;
    int buttons;
    double wantX, wantY;
  };
  // The cases bound x to 130..510 and y to 15..449, e.g. 132 − 4 = 128 clamps to 130 while 134.5 −
  // 4 = 130.5 stays.
  const Case cases[] = {
      {130.0, 300.0, BTN_LEFT, 130.0, 300.0},
      {132.0, 300.0, BTN_LEFT, 130.0, 300.0},
      {134.5, 300.0, BTN_LEFT, 130.5, 300.0},
      {508.0, 300.0, BTN_RIGHT, 510.0, 300.0},
      {320.0, 17.0, BTN_UP, 320.0, 15.0},
      {320.0, 447.0, BTN_DOWN, 320.0, 449.0},
      {131.0, 16.0, BTN_UP | BTN_LEFT, 130.0, 15.0},
      // Standing still outside the bounds also snaps back in.
      {90.0, 600.0, 0, 130.0, 449.0},
  };
  for (const Case& c : cases) {
    player_->x = c.x;
    player_->y = c.y;
    holdButtons(c.buttons);
    player_->move();
    EXPECT_DOUBLE_EQ(player_->x, c.wantX) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(player_->y, c.wantY) << c.x << "," << c.y;
  }
}

// Presses step through barrier, boost and bomb, each taking 100 from the gauge; the barrier sets
// its timer to 480 and invulnerability to 30.
TEST_F(PlayerTest, BarrierBoostAndBombEachCostAHundred) {
  player_->gauge = 500.0;
  // A multiplier of 10 makes the bomb's shrink visible: 10 becomes 6.
  sessionState.killMultiplier = 10;

  pressBarrier();
  EXPECT_EQ(player_->barrierState, 1);
  EXPECT_EQ(player_->barrierTimer, 480);
  EXPECT_EQ(player_->invulnTimer, 30);
  EXPECT_EQ(player_->gauge, 400.0);
  EXPECT_EQ(plays("bomb_start.ogg"), 1);

  // Lowering the timer to 200 shows the boost adding 50 to it (250) rather than resetting it.
  player_->barrierTimer = 200;
  pressBarrier();
  EXPECT_EQ(player_->barrierState, 2);
  EXPECT_EQ(player_->barrierTimer, 250);
  EXPECT_EQ(player_->invulnTimer, 60);
  EXPECT_EQ(player_->gauge, 300.0);
  EXPECT_TRUE(player_->cutIn.active);
  EXPECT_EQ(player_->cutIn.frame, 0);
  EXPECT_EQ(plays("power_item.ogg"), 2) << "the boost and the start of its cut-in";

  pressBarrier();
  EXPECT_EQ(player_->barrierState, 0);
  EXPECT_EQ(player_->barrierTimer, 0);
  // The bomb ends the barrier and leaves 240 frames of invulnerability and a 30-frame aura.
  EXPECT_EQ(player_->invulnTimer, 240);
  EXPECT_EQ(player_->auraTimer, 30);
  EXPECT_EQ(player_->gauge, 200.0);
  EXPECT_EQ(sessionState.killMultiplier, 6);

  // Boost from a full barrier timer stays at 480.
  player_->gauge = 200.0;
  pressBarrier();
  pressBarrier();
  // Barrier sets 480; the boost then adds 50 but the timer is held at 480.
  EXPECT_EQ(player_->barrierTimer, 480);
}

TEST_F(PlayerTest, BarrierPressCountsOnlyWhenNewAndIsRecordedEvenWhenUnpaid) {
  struct Case {
    const char* name;
    int mode;
    int now, prev;
    std::uint8_t byteIn;
    double gauge;
    int wantState;
    std::uint8_t wantRecorded;
  };
  // A press counts only if the button was not held last frame; in live play the barrier bit 0x20
  // is recorded even when a gauge of 99.9 cannot pay for it, while playback takes the press from
  // replayByteIn and records nothing.
  const Case cases[] = {
      {"new press", 0, BTN_BARRIER, 0, 0, 100.0, 1, 0x20},
      {"held since last frame", 0, BTN_BARRIER, BTN_BARRIER, 0, 500.0, 0, 0x00},
      {"gauge 99.9", 0, BTN_BARRIER, 0, 0, 99.9, 0, 0x20},
      {"playback press", 1, 0, 0, 0x20, 100.0, 1, 0x00},
      {"playback ignores buttons", 1, BTN_BARRIER, 0, 0, 500.0, 0, 0x00},
      {"playback gauge 99.9", 2, 0, 0, 0x20, 99.9, 0, 0x00},
  };
  for (const Case& c : cases) {
    player_->barrierState = 0;
    player_->gauge = c.gauge;
    replayTape.replayMode = static_cast<ReplayMode>(c.mode);
    replayTape.replayByteIn = c.byteIn;
    replayTape.replayByteOut = 0;
    holdButtons(c.now, c.prev);
    player_->move();
    EXPECT_EQ(player_->barrierState, c.wantState) << c.name;
    EXPECT_EQ(replayTape.replayByteOut, c.wantRecorded) << c.name;
    // The gauge drops by exactly 100 only in the cases that start the barrier.
    EXPECT_EQ(player_->gauge, c.wantState == 1 ? c.gauge - 100.0 : c.gauge) << c.name;
  }
}

TEST_F(PlayerTest, BombClearsBulletsAndHurtsEveryEnemyWithoutScoring) {
  Bullet* bullets[] = {addEnemyBullet(200.0, 100.0), addEnemyBullet(250.0, 150.0)};
  Enemy* weak = addEnemy(300.0, 120.0, 15.0);
  Enemy* strong = addEnemy(350.0, 140.0, 50.0);
  player_->x = 330.0;
  player_->y = 420.0;
  player_->gauge = 100.0;
  player_->barrierState = 2;

  // In boost, the press is a bomb: it kills every enemy bullet and deals 20 damage to each enemy
  // (15 falls to −5 and dies, 50 falls to 30).
  pressBarrier();

  for (Bullet* bullet : bullets) EXPECT_TRUE(bullet->dead);
  EXPECT_TRUE(weak->dead);
  EXPECT_EQ(weak->hp, -5.0);
  EXPECT_FALSE(strong->dead);
  EXPECT_EQ(strong->hp, 30.0);
  // Killing the weak enemy by bomb adds nothing to the score digits.
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000000000");
  EXPECT_EQ(player_->gauge, 0.0);

  struct Spawned {
    int kind;
    double x, y;
    int param;
  };
  const Spawned expected[] = {{71, 200.0, 100.0, 1},
                              {71, 250.0, 150.0, 1},
                              {2, 300.0, 120.0, 1},
                              {2, 350.0, 140.0, 1},
                              {70, 330.0, 420.0, 60}};
  // effectsInUse keeps pool order, so this also pins the spawn order: one effect per bullet, then
  // one per enemy, then the one at the player.
  const auto effects = effectsInUse();
  ASSERT_EQ(effects.size(), std::size(expected));
  for (std::size_t i = 0; i < effects.size(); ++i) {
    EXPECT_EQ(effects[i].kind, expected[i].kind) << i;
    EXPECT_EQ(effects[i].x, expected[i].x) << i;
    EXPECT_EQ(effects[i].y, expected[i].y) << i;
    EXPECT_EQ(effects[i].param, expected[i].param) << i;
  }
}

// Each starting multiplier is run through a bomb and then a death; the cases show a bomb never
// raises it and a death leaves it at least 1, even from 0.
TEST_F(PlayerTest, BombAndDeathShrinkTheMultiplier) {
  struct Case {
    int before, afterBomb, afterDeath;
  };
  const Case cases[] = {{1, 0, 1}, {2, 1, 1}, {4, 2, 3}, {10, 6, 7}, {0, 0, 1}};
  for (const Case& c : cases) {
    sessionState.killMultiplier = c.before;
    // Cleared before each hit because the previous hit left the player invulnerable, and an
    // invulnerable hit is ignored.
    player_->invulnTimer = 0;
    player_->barrierState = 1;  // the hit becomes a bomb
    player_->onHit(&sessionState.scoreDigits, nullptr);
    EXPECT_EQ(sessionState.killMultiplier, c.afterBomb) << c.before;

    sessionState.killMultiplier = c.before;
    player_->invulnTimer = 0;
    // Three lives keep this death from being the last.
    player_->lives = 3;
    player_->onHit(&sessionState.scoreDigits, nullptr);
    EXPECT_EQ(sessionState.killMultiplier, c.afterDeath) << c.before;
  }
}

TEST_F(PlayerTest, HitIsIgnoredAbsorbedOrFatalByState) {
  struct Case {
    const char* name;
    int invuln;
    int barrierState;
    double gauge;
    int wantLives;
    double wantGauge;
    int wantBarrierState;
  };
  // An absorbed hit ends the barrier and costs 100 gauge, floored at 0 (50 gives 0); a boost does
  // not protect, and every death refills the gauge to 400.
  const Case cases[] = {
      {"invulnerable", 5, 0, 300.0, 2, 300.0, 0},
      {"invulnerable in barrier", 5, 1, 300.0, 2, 300.0, 1},
      {"barrier absorbs", 0, 1, 350.0, 2, 250.0, 0},
      {"barrier with gauge 50", 0, 1, 50.0, 2, 0.0, 0},
      {"boost kills", 0, 2, 300.0, 1, 400.0, 0},
      {"no barrier kills", 0, 0, 120.0, 1, 400.0, 0},
  };
  for (const Case& c : cases) {
    player_->lives = 2;
    player_->invulnTimer = c.invuln;
    player_->barrierState = c.barrierState;
    // A timer of 100 keeps the barrier from running out during the hit.
    player_->barrierTimer = c.barrierState != 0 ? 100 : 0;
    player_->gauge = c.gauge;
    Bullet* bullet = addEnemyBullet(300.0, 300.0);
    EXPECT_FALSE(player_->onHit(&sessionState.scoreDigits, bullet)) << c.name;
    EXPECT_EQ(player_->lives, c.wantLives) << c.name;
    EXPECT_EQ(player_->gauge, c.wantGauge) << c.name;
    EXPECT_EQ(player_->barrierState, c.wantBarrierState) << c.name;
    // The bullet that hit dies unless the player was invulnerable.
    EXPECT_EQ(bullet->dead, c.invuln == 0) << c.name;
    // Each case starts with only its own bullet in the list.
    clearList(enemyBullets_);
  }
}

TEST_F(PlayerTest, DeathSendsThePlayerBelowTheScreenAndCountsAMiss) {
  Bullet* bullet = addEnemyBullet(200.0, 200.0);
  player_->x = 250.0;
  player_->y = 380.0;
  player_->barrierState = 2;
  player_->barrierTimer = 300;
  player_->laser.switchOn();
  sessionState.killMultiplier = 4;

  // The hitter is an enemy here, and the separate bullet at (200, 200) is cleared as part of the
  // death.
  player_->onHit(&sessionState.scoreDigits, addEnemy(250.0, 370.0, 10.0));

  EXPECT_EQ(sessionState.missCount, 1);
  EXPECT_EQ(player_->lives, 1);
  EXPECT_EQ(player_->x, 320.0);
  // The player is moved to (320, 600) below the screen, while the death effect stays at the death
  // position (250, 380).
  EXPECT_EQ(player_->y, 600.0);
  EXPECT_EQ(player_->invulnTimer, 370);
  EXPECT_EQ(player_->respawnTimer, 370);
  EXPECT_TRUE(player_->respawning);
  EXPECT_FALSE(player_->controllable);
  EXPECT_EQ(player_->barrierState, 0);
  EXPECT_EQ(player_->barrierTimer, 0);
  EXPECT_FALSE(player_->laser.active);
  EXPECT_TRUE(bullet->dead);
  // The digits passed to onHit go up by one per death.
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000000001");
  EXPECT_EQ(sessionState.killMultiplier, 3);
  EXPECT_EQ(player_->gameOverTimer, 0);
  EXPECT_EQ(plays("mycrash.ogg"), 1);
  const auto effects = effectsInUse();
  ASSERT_EQ(effects.size(), 1u) << "the bullets vanish without rings";
  EXPECT_EQ(effects[0].kind, EFFECT_PLAYER_DEATH);
  EXPECT_EQ(effects[0].x, 250.0);
  EXPECT_EQ(effects[0].y, 380.0);
}

TEST_F(PlayerTest, RespawnRisesForSeventyFramesThenSteersAndEndsInvulnerability) {
  // The rise below counts from the respawnTimer of 370 set by the death.
  player_->onHit(&sessionState.scoreDigits, nullptr);
  player_->tick();  // the rest of the frame of the death
  holdButtons(BTN_UP | BTN_LEFT);

  // The session fires only while respawnTimer is 300 or less; it looks at
  // the timer after the move of each frame, the death frame included.
  int framesWithoutFire = 1;
  int frame = 0;
  // The tick after the death leaves 369, so the loop runs for 369 down to 301: 69 moves of 2.5,
  // plus the death frame, make 70 frames.
  while (player_->respawnTimer > 300) {
    const double before = player_->y;
    EXPECT_FALSE(player_->controllable) << frame;
    player_->move();
    EXPECT_EQ(player_->x, 320.0) << "buttons do nothing while rising";
    EXPECT_EQ(player_->y, before - 2.5) << frame;
    ++framesWithoutFire;
    player_->tick();
    ++frame;
  }
  EXPECT_EQ(framesWithoutFire, 70);
  EXPECT_TRUE(player_->controllable);
  EXPECT_EQ(player_->y, 600.0 - 69 * 2.5);

  player_->move();
  EXPECT_LT(player_->x, 320.0) << "steerable again";
  EXPECT_NE(player_->invulnTimer, 0);
  // Respawning and invulnerability both last until respawnTimer has ticked down to 0.
  for (int left = player_->respawnTimer; left > 0; --left) {
    EXPECT_TRUE(player_->respawning);
    EXPECT_NE(player_->invulnTimer, 0);
    player_->tick();
  }
  EXPECT_FALSE(player_->respawning);
  EXPECT_EQ(player_->invulnTimer, 0);
}

TEST_F(PlayerTest, LastDeathCountsDownThirtyFramesToTheContinueMenu) {
  player_->lives = 1;
  player_->onHit(&sessionState.scoreDigits, nullptr);
  EXPECT_EQ(player_->lives, 0);
  // Losing the last life starts a 30-tick countdown instead of the respawn rise.
  EXPECT_EQ(player_->gameOverTimer, 30);

  const int countAtDeath = player_->count;
  for (int tick = 1; tick < 30; ++tick) {
    player_->tick();
    EXPECT_EQ(upcomingPhase(), GamePhase::Play);
  }
  // During the countdown count goes up 1 per tick, while other ticks add 2.
  EXPECT_EQ(player_->count, countAtDeath + 29) << "one count per frame while counting down";
  EXPECT_EQ(player_->invulnTimer, 370) << "nothing else ticks";
  EXPECT_EQ(player_->respawnTimer, 370);

  // The player asks for the continue menu; the game scene's step opens it
  // (and takes the picture it shows).
  headless->clearLog();
  player_->tick();
  // The player only requests the continue menu through upcomingPhase; sessionState.gamePhase stays
  // Play and no screen capture is logged.
  EXPECT_EQ(upcomingPhase(), GamePhase::ContinueMenu);
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
  EXPECT_EQ(player_->gameOverTimer, 0);
  EXPECT_TRUE(logged("captureScreen").empty());
}

TEST_F(PlayerTest, SecondDeathOfANewGameStartsTheCountdown) {
  for (int death = 1; death <= 2; ++death) {
    player_->invulnTimer = 0;
    player_->onHit(&sessionState.scoreDigits, nullptr);
    // resetForNewGame leaves two lives, so only the second death starts the countdown.
    EXPECT_EQ(player_->gameOverTimer, death == 2 ? 30 : 0);
  }
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000000002");
  EXPECT_EQ(sessionState.missCount, 2);
}

TEST_F(PlayerTest, ContinueRisesIntoViewAndStaysInvulnerableShorterThanTheRespawn) {
  player_->lives = 1;
  player_->onHit(&sessionState.scoreDigits, nullptr);
  for (int tick = 0; tick < 30; ++tick) player_->tick();
  ASSERT_EQ(upcomingPhase(), GamePhase::ContinueMenu);

  sessionState.killMultiplier = 9;
  // Continuing gives two lives and a full gauge, sets the multiplier to 1 and zeroes the digits.
  player_->resetForContinue();
  EXPECT_EQ(player_->lives, 2);
  EXPECT_EQ(player_->gauge, 500.0);
  EXPECT_EQ(sessionState.killMultiplier, 1);
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000000000");

  int invulnerableFrames = 0;
  int respawningFrames = 0;
  // Counted where the session tests hits: after the move, before the ticks.
  for (int frame = 0; frame < 400; ++frame) {
    player_->move();
    if (player_->invulnTimer != 0) ++invulnerableFrames;
    if (player_->respawning) ++respawningFrames;
    player_->tick();
  }
  // Invulnerability covers 300 frames, 70 fewer than the 370 of respawning.
  EXPECT_EQ(invulnerableFrames, 300);
  EXPECT_EQ(respawningFrames, 370);
  // 600 − 70 × 2.5 = 425; unlike the death case, no tick runs before the first move, so all 70
  // frames rise.
  EXPECT_EQ(player_->y, 425.0) << "70 frames of rising from 600";
}

TEST_F(PlayerTest, GaugeRefillsOnlyWithoutBarrierAndWhileVulnerable) {
  struct Case {
    const char* name;
    int barrierState, barrierTimer, invuln, lives;
    double gauge, wantGauge;
    int wantState;
  };
  // A tick adds 0.093 (0.139 with no lives left), capped at 500; nothing is added while
  // invulnerable or in a barrier, but a timer at 1 ends on this tick and the refill then happens
  // on it.
  const Case cases[] = {
      {"idle", 0, 0, 0, 2, 300.0, 300.093, 0},
      {"last life", 0, 0, 0, 0, 300.0, 300.139, 0},
      {"invulnerable", 0, 0, 5, 2, 300.0, 300.0, 0},
      {"invulnerability ending this frame", 0, 0, 1, 2, 300.0, 300.093, 0},
      {"barrier", 1, 10, 0, 2, 300.0, 300.0, 1},
      {"barrier running out", 1, 1, 0, 2, 300.0, 300.093, 0},
      {"boost running out", 2, 1, 0, 2, 300.0, 300.093, 0},
      {"full", 0, 0, 0, 2, 499.95, 500.0, 0},
  };
  for (const Case& c : cases) {
    player_->barrierState = c.barrierState;
    player_->barrierTimer = c.barrierTimer;
    player_->invulnTimer = c.invuln;
    player_->lives = c.lives;
    player_->gauge = c.gauge;
    const int count = player_->count;
    player_->tick();
    EXPECT_NEAR(player_->gauge, c.wantGauge, 1e-9) << c.name;
    EXPECT_EQ(player_->barrierState, c.wantState) << c.name;
    // Outside the game-over countdown each tick advances count by 2.
    EXPECT_EQ(player_->count, count + 2) << c.name;
  }
}

// Draw calls of one player draw, by picture file.
std::vector<std::string> filesOf(const std::vector<LogEntry>& draws) {
  std::vector<std::string> files;
  for (const LogEntry& entry : draws) files.push_back(fileOf(entry));
  return files;
}

TEST_F(PlayerTest, SpriteRowFollowsDirectionAndFramesCycle) {
  const char* rows[] = {"left", "stay", "right"};
  // Frames change every 8 counts and swing back (0, 1, 2, 1, 0), while the second picture, 0001 or
  // 0002, swaps every 4 counts.
  const int frames[] = {0, 0, 1, 1, 2, 2, 1, 1, 0};  // count 0, 4, 8, ... 32
  for (int direction = -1; direction <= 1; ++direction) {
    for (int step = 0; step < 9; ++step) {
      player_->direction = direction;
      player_->count = step * 4;
      headless->clearLog();
      player_->draw();
      const auto files = filesOf(centredDraws());
      ASSERT_GE(files.size(), 2u);
      // direction −1, 0 and 1 pick the left, stay and right rows.
      EXPECT_EQ(files[0], std::string("yurika") + rows[direction + 1] + "0" +
                              std::to_string(frames[step]) + ".png")
          << "count " << step * 4;
      EXPECT_EQ(files[1], (step % 2 == 0) ? "0001.png" : "0002.png") << "count " << step * 4;
    }
  }
  const auto sprite = centredDraws()[0];
  // With no move the sprite is drawn unscaled and unrotated at (320, 400), where resetForNewGame
  // leaves the player.
  EXPECT_EQ(sprite.args.substr(0, sprite.args.find(" image")), "x=320 y=400 scale=1 rad=0");
}

TEST_F(PlayerTest, TintGaugeAndAuraFollowTheBarrier) {
  struct Case {
    const char* name;
    int barrierState, barrierTimer, invuln, aura;
    std::vector<std::string> brightness;                // in order
    double gaugePercent;                                // < 0: no gauge
    std::vector<std::pair<const char*, double>> auras;  // file, scale
  };
  // A fixed count keeps the sprite frame the same in every case.
  player_->count = 10;
  // Invulnerability adds a red tint before white is restored, and boost adds two orange tints; the
  // gauge is drawn only in barrier or boost (50 for a barrier timer of 240, half the 480 a barrier
  // starts at), and the two auras show in the barrier and while auraTimer runs after a bomb.
  const Case cases[] = {
      {"plain", 0, 0, 0, 0, {"255 255 255"}, -1.0, {}},
      {"invulnerable", 0, 0, 5, 0, {"255 100 100", "255 255 255"}, -1.0, {}},
      {"barrier",
       1,
       240,
       30,
       0,
       {"255 100 100", "255 255 255", "255 255 255"},
       50.0,
       {{"aura_1.png", 1.0}, {"aura_2.png", 1.0}}},
      {"boost", 2, 7, 60, 0, {"255 200 100", "255 200 0", "255 255 255", "255 255 255"}, 1.0, {}},
      {"after a bomb",
       0,
       0,
       240,
       20,
       {"255 100 100", "255 255 255"},
       -1.0,
       {{"aura_1.png", 1.0}, {"aura_2.png", 1.0}}},
  };
  for (const Case& c : cases) {
    player_->barrierState = c.barrierState;
    player_->barrierTimer = c.barrierTimer;
    player_->invulnTimer = c.invuln;
    player_->auraTimer = c.aura;
    headless->clearLog();
    player_->draw();

    std::vector<std::string> brightness;
    for (const LogEntry& entry : logged("setBrightness")) {
      brightness.push_back(arg(entry, "r") + " " + arg(entry, "g") + " " + arg(entry, "b"));
    }
    EXPECT_EQ(brightness, c.brightness) << c.name;

    const auto gauges = logged("drawCircleGauge");
    if (c.gaugePercent < 0) {
      EXPECT_TRUE(gauges.empty()) << c.name;
    } else {
      ASSERT_EQ(gauges.size(), 1u) << c.name;
      EXPECT_EQ(num(gauges[0], "percent"), c.gaugePercent) << c.name;
      EXPECT_EQ(fileOf(gauges[0]), "circleGauge.png");
    }

    std::vector<LogEntry> auras;
    for (const LogEntry& entry : centredDraws()) {
      if (fileOf(entry).starts_with("aura")) auras.push_back(entry);
    }
    ASSERT_EQ(auras.size(), c.auras.size()) << c.name;
    for (std::size_t i = 0; i < auras.size(); ++i) {
      EXPECT_EQ(fileOf(auras[i]), c.auras[i].first) << c.name;
      EXPECT_EQ(num(auras[i], "scale"), c.auras[i].second) << c.name;
    }
  }
}

TEST_F(PlayerTest, AuraTurnsTwoWaysInTheBarrierAndGrowsAfterABomb) {
  player_->count = 10;
  struct Case {
    int barrierState, aura;
    double scale, rad1, rad2;
  };
  // With count 10 the first aura turns by 0.1 rad; the second turns against it (−0.4) in the
  // barrier and with it (+0.4) after a bomb, where the scale grows 0.1 a frame as auraTimer falls:
  // 0 at 30, 1 at 20, 2.9 at 1.
  const Case cases[] = {{1, 0, 1.0, 0.1, -0.4},
                        {0, 30, 0.0, 0.1, 0.4},
                        {0, 20, 1.0, 0.1, 0.4},
                        {0, 1, 2.9, 0.1, 0.4}};
  for (const Case& c : cases) {
    player_->barrierState = c.barrierState;
    player_->barrierTimer = c.barrierState != 0 ? 100 : 0;
    player_->auraTimer = c.aura;
    headless->clearLog();
    player_->draw();
    std::vector<LogEntry> auras;
    for (const LogEntry& entry : centredDraws()) {
      if (fileOf(entry).starts_with("aura")) auras.push_back(entry);
    }
    ASSERT_EQ(auras.size(), 2u);
    EXPECT_NEAR(num(auras[0], "scale"), c.scale, 1e-9);
    EXPECT_NEAR(num(auras[0], "rad"), c.rad1, 1e-9);
    EXPECT_NEAR(num(auras[1], "rad"), c.rad2, 1e-9);
    // Drawn between an additive blend at 150 and blending off.
    std::vector<std::string> blends;
    for (const LogEntry& entry : logged("setBlendMode")) blends.push_back(entry.args);
    const auto add = std::find(blends.begin(), blends.end(), "mode=add param=150");
    ASSERT_NE(add, blends.end());
    // The auras are drawn with additive blending at 150, and blending is switched off right after.
    EXPECT_EQ(*std::next(add), "mode=none param=255");
  }
}

TEST_F(PlayerTest, BoostCutInIsDrawnAtHeight200) {
  player_->gauge = 200.0;
  // Two new presses from a gauge of 200 reach boost, which starts the cut-in.
  pressBarrier();
  pressBarrier();
  headless->clearLog();
  player_->draw();
  std::vector<LogEntry> cutIns;
  for (const LogEntry& entry : centredDraws()) {
    if (fileOf(entry) == "CutIn_yurika.png") cutIns.push_back(entry);
  }
  ASSERT_EQ(cutIns.size(), 1u);
  EXPECT_EQ(arg(cutIns[0], "x"), "720");
  EXPECT_EQ(arg(cutIns[0], "y"), "200");
}

class PlayerWithoutPicturesTest : public PlayerTest {
 protected:
  // Turns off putPicture in the base SetUp, so loadPictures finds no picture at all.
  bool withPictures() const override { return false; }
};

TEST_F(PlayerWithoutPicturesTest, MissingPicturesDrawNothing) {
  player_->gauge = 500.0;
  pressBarrier();
  pressBarrier();
  player_->laser.switchOn();
  // Forty frames of boost with the laser on exercise the sprite, aura, gauge, cut-in and laser
  // drawing with every picture missing.
  for (int frame = 0; frame < 40; ++frame) {
    player_->laser.move();
    player_->draw();
    player_->tick();
  }
  EXPECT_TRUE(centredDraws().empty());
  EXPECT_TRUE(logged("drawImageRegion").empty());
  EXPECT_TRUE(logged("drawCircleGauge").empty());
}

}  // namespace
}  // namespace player_test
