// SPDX-License-Identifier: MIT
// The volley, the shots, and the laser's switch, tip, hit test and strip.
#include "player/shots.h"

#include <cmath>

#include "core/session_globals.h"
#include "enemies/enemy.h"
#include "player/player.h"
#include "player_fixture.h"

namespace player_test {
namespace {

// Each test gets a new Player reset for a new game, and the headless log is cleared afterwards, so
// counts such as plays() see only the test's own calls. TearDown empties the shot list before it
// releases the player and the base fixture.
class ShotsTest : public PlayerSideTest {
 protected:
  void SetUp() override {
    PlayerSideTest::SetUp();
    player_ = std::make_unique<Player>();
    player_->resetForNewGame();
    headless->clearLog();
  }
  void TearDown() override {
    clearList(shots_);
    player_.reset();
    PlayerSideTest::TearDown();
  }

  // An enemy whose body offers `radius` to the player's shots and laser.
  Enemy* addEnemy(double x, double y, double radius) {
    auto* enemy = new Enemy(x, y, radius, 0.0, 0.0, 0.25, 0.0, 0, nullptr);
    enemy->hp = enemy->maxHp = 100.0;
    enemies_.push_back(enemy);
    return enemy;
  }

  // Owns the player whose shots, laser and barrierState the tests drive.
  std::unique_ptr<Player> player_;
  // Receives the shots fireShots adds. It is cleared before each volley and in TearDown.
  ObjectList shots_;
};

TEST_F(ShotsTest, VolleyFansSevenShotsAroundStraightUp) {
  struct Case {
    int barrierState;
    double damage;
  };
  // Barrier states 0 and 1 give damage 2 and state 2 gives 4. The same list collects three
  // volleys, so the fire sound should play three times.
  for (const Case c : {Case{0, 2.0}, Case{1, 2.0}, Case{2, 4.0}}) {
    clearList(shots_);
    player_->x = 300.0;
    player_->y = 350.0;
    player_->barrierState = c.barrierState;
    fireShots(shots_, *player_);
    ASSERT_EQ(shots_.size(), 7u);
    // The shots come out from right to left, so k falls from 3 to -3. Angles are fractions of a
    // full turn, with 0.75 straight up. The first shot is at 0.75 + 0.025 * 3 = 0.825, the middle
    // one at 0.75 and the last at 0.675.
    int k = 3;
    for (STGObject* object : shots_) {
      auto* shot = dynamic_cast<PBullet*>(object);
      ASSERT_NE(shot, nullptr);
      EXPECT_DOUBLE_EQ(shot->angle, 0.75 + 0.025 * k) << "k " << k;
      EXPECT_EQ(shot->x, 300.0);
      // Every shot starts at the player's x and 15 pixels above the player: 350 - 15 = 335.
      EXPECT_EQ(shot->y, 335.0);
      EXPECT_EQ(shot->radius, 18.0);
      EXPECT_EQ(shot->speed, 15.0);
      EXPECT_EQ(shot->power(), c.damage) << "barrier state " << c.barrierState;
      ASSERT_NE(shot->drawer, nullptr);
      EXPECT_EQ(headless->imagePath(shot->drawer->images[0]), "graphic\\bullets\\my\\bullet.png");
      --k;
    }
  }
  EXPECT_EQ(plays("shot.ogg"), 3);
}

// One move traces a step of speed 15 along the angle in turns. For 0.825 turns, cos(2π·0.825) ≈
// 0.454 and sin ≈ -0.891, giving dx ≈ 6.81 and dy ≈ -13.37. The middle shot at 0.75 rises exactly
// 15 with no sideways drift.
TEST_F(ShotsTest, ShotsFlyAlongTheirAngleAndVanishAtTheirFirstEnemy) {
  fireShots(shots_, *player_);
  STGObject* outermostRight = shots_.front();
  STGObject* middle = *std::next(shots_.begin(), 3);
  const double startX = outermostRight->x;
  const double startY = outermostRight->y;
  outermostRight->move();
  middle->move();
  EXPECT_NEAR(outermostRight->x - startX, 6.81, 0.005);
  EXPECT_NEAR(outermostRight->y - startY, -13.37, 0.005);
  EXPECT_NEAR(middle->x, startX, 1e-9);
  EXPECT_NEAR(middle->y, startY - 15.0, 1e-9);

  Enemy* enemy = addEnemy(320.0, 200.0, 20.0);
  // The score is set to ten zero digits, which lets the test show that a shot hit adds nothing to
  // it.
  sessionState.scoreDigits = DigitString(10);
  // A true result from onHit means the shot is used up at its first enemy. The hit also plays its
  // own sound.
  EXPECT_TRUE(middle->onHit(&sessionState.scoreDigits, enemy));
  EXPECT_EQ(plays("tm2_shoot001.wav"), 1);
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000000000");
}

// The laser's x and y are offsets from the player: 0 puts the tip at the player and -150 puts it
// 150 above. switchOn drops any stale offset. Each move raises the tip 15 pixels, so ten frames
// give 150.
TEST_F(ShotsTest, LaserSwitchesOnAtThePlayerAndClimbs15PixelsAFrame) {
  PLaser& laser = player_->laser;
  laser.x = 7.0;
  laser.y = -90.0;
  laser.switchOn();
  EXPECT_TRUE(laser.active);
  EXPECT_EQ(laser.getX(), player_->x);
  EXPECT_EQ(laser.getY(), player_->y);
  EXPECT_EQ(plays("laser.ogg"), 1);

  for (int frame = 0; frame < 10; ++frame) laser.move();
  EXPECT_NEAR(laser.getY(), player_->y - 150.0, 1e-9);
  EXPECT_NEAR(laser.getX(), player_->x, 1e-9);

  // The beam follows the player; switching on again changes nothing.
  player_->x += 40.0;
  laser.switchOn();
  EXPECT_NEAR(laser.getX(), player_->x, 1e-9);
  EXPECT_NEAR(laser.getY(), player_->y - 150.0, 1e-9);
  EXPECT_EQ(plays("laser.ogg"), 1);

  // Off: no motion, no hits, no drawing.
  laser.switchOff();
  laser.move();
  EXPECT_NEAR(laser.getY(), player_->y - 150.0, 1e-9);
  Enemy* enemy = addEnemy(player_->x, player_->y - 100.0, 30.0);
  EXPECT_FALSE(laser.hits(enemy));
  laser.draw();
  EXPECT_TRUE(centredDraws().empty());
  EXPECT_TRUE(logged("drawImageRegion").empty());
}

// If the laser sound is already playing when switchOn is called, the beam still turns on but the
// sound is not started again.
TEST_F(ShotsTest, LaserSoundIsNotRestartedWhileItPlays) {
  platform::sound().play(seLaser, platform::PlayMode::Once, true);
  headless->clearLog();
  player_->laser.switchOn();
  EXPECT_TRUE(player_->laser.active);
  EXPECT_EQ(plays("laser.ogg"), 0);
}

// The player is at (320, 400) and the tip at 200. Sideways, an enemy is hit when |dx| ≤ 8 +
// radius: with radius 30, 38 hits and 39 misses; with radius 0, 8 hits and 8.5 misses. Vertically,
// the radius does not widen the span. The centre itself must lie between 200 and 400 inclusive, so
// 199 and 401 miss even with radius 30.
TEST_F(ShotsTest, LaserHitsWhatLiesBetweenTipAndPlayerWithinItsWidth) {
  PLaser& laser = player_->laser;
  player_->x = 320.0;
  player_->y = 400.0;
  laser.switchOn();
  laser.y = -200.0;  // tip at y 200
  struct Case {
    double dx, y, radius;
    bool hit;
  };
  const Case cases[] = {
      {0.0, 300.0, 30.0, true},   {38.0, 300.0, 30.0, true},   {-38.0, 300.0, 30.0, true},
      {39.0, 300.0, 30.0, false}, {-39.0, 300.0, 30.0, false}, {0.0, 200.0, 30.0, true},
      {0.0, 400.0, 30.0, true},   {0.0, 199.0, 30.0, false},   {0.0, 401.0, 30.0, false},
      {8.0, 300.0, 0.0, true},    {8.5, 300.0, 0.0, false},
  };
  for (const Case& c : cases) {
    Enemy* enemy = addEnemy(320.0 + c.dx, c.y, c.radius);
    EXPECT_EQ(laser.hits(enemy), c.hit) << "dx " << c.dx << " y " << c.y << " r " << c.radius;
  }
}

TEST_F(ShotsTest, BeamStopsAtTheFirstEnemyItTouches) {
  PLaser& laser = player_->laser;
  player_->x = 320.0;
  player_->y = 400.0;
  laser.switchOn();
  Enemy* near = addEnemy(320.0, 300.0, 30.0);
  Enemy* far = addEnemy(320.0, 250.0, 30.0);
  // Twelve frames give an offset of -180, putting the tip at 400 - 180 = 220. That is above both
  // the near enemy (300) and the far one (250).
  for (int frame = 0; frame < 12; ++frame) laser.move();  // tip at y 220, past both

  // The session's pass: each enemy in list order, the tip moving at each hit.
  int sparks = 0;
  // The near enemy comes first in the list. onHit returns false, so the beam stays, and moves the
  // tip to 300 + 30/2 = 315. The far enemy's centre at 250 is then above the tip, so only one
  // spark is made.
  for (STGObject* enemy : enemies_) {
    if (!laser.hits(enemy)) continue;
    EXPECT_FALSE(laser.onHit(&sessionState.scoreDigits, enemy)) << "the beam stays";
    ++sparks;
  }
  EXPECT_EQ(sparks, 1);
  EXPECT_NEAR(laser.getY(), 315.0, 1e-9) << "tip at the centre plus half the radius";
  EXPECT_FALSE(laser.hits(far));
  EXPECT_FALSE(laser.hits(near)) << "the tip sits just below the enemy's centre";

  const auto effects = effectsInUse();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].kind, EFFECT_LASER_SPARK);
  EXPECT_NEAR(effects[0].x, 320.0, 1e-9);
  EXPECT_NEAR(effects[0].y, 315.0, 1e-9);
  EXPECT_EQ(effects[0].param, 1);

  // Next frame the tip climbs onto the enemy again: a spark every frame.
  laser.move();
  EXPECT_TRUE(laser.hits(near));
  EXPECT_FALSE(laser.hits(far));

  // The laser does 4 damage normally and 6 at barrier state 2.
  EXPECT_EQ(laser.power(), 4.0);
  player_->barrierState = 2;
  EXPECT_EQ(laser.power(), 6.0);
}

// The strip's picture cell is 16×32. Whole segments are drawn centred at px, stepping up 32 pixels
// from py - 16. For py 400 and ly 300 they land at 384, 352 and 320, covering the span down to
// 304. The remaining 4 pixels are cut from the bottom of the tip picture (srcY 32 - 4 = 28) and
// drawn at ly. The tip's x is lx - 8 = 313.
TEST_F(ShotsTest, StripStacksWholeSegmentsUpwardsAndCutsTheTip) {
  PLaserDrawer strip("bullets\\my\\laser_n\\laser_n_.png", 4, 4);
  ASSERT_EQ(strip.width, 16);
  ASSERT_EQ(strip.height, 32);
  struct Case {
    int py, ly, count;
    std::vector<int> segmentYs;
    const char* segmentFile;
    int tipHeight;  // -1: nothing drawn at all
    const char* tipFile;
  };
  const Case cases[] = {
      {400, 300, 0, {384, 352, 320}, "laser_n_00.png", 4, "laser_n_00.png"},
      {400, 300, 5, {384, 352, 320}, "laser_n_01.png", 4, "laser_n_01.png"},
      {400, 300, 6, {384, 352, 320}, "laser_n_01.png", 4, "laser_n_02.png"},
      {400, 336, 0, {384, 352}, "laser_n_00.png", 0, "laser_n_00.png"},
      {400, 390, 0, {}, nullptr, 10, "laser_n_00.png"},
      {400, 400, 0, {}, nullptr, 0, "laser_n_00.png"},
      {400, 401, 0, {}, nullptr, -1, nullptr},
      // Far above the screen only the segments that reach into it are drawn.
      {100, -1000, 0, {84, 52, 20, -12}, "laser_n_00.png", 12, "laser_n_00.png"},
  };
  for (const Case& c : cases) {
    headless->clearLog();
    strip.drawStrip(320, c.py, 321, c.ly, c.count);
    const auto segments = centredDraws();
    ASSERT_EQ(segments.size(), c.segmentYs.size()) << "py " << c.py << " ly " << c.ly;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      EXPECT_EQ(arg(segments[i], "x"), "320");
      EXPECT_EQ(num(segments[i], "y"), c.segmentYs[i]);
      EXPECT_EQ(fileOf(segments[i]), c.segmentFile);
      EXPECT_EQ(arg(segments[i], "transparent"), "1");
    }
    const auto tips = logged("drawImageRegion");
    if (c.tipHeight < 0) {
      EXPECT_TRUE(tips.empty());
      EXPECT_TRUE(logged("setBlendMode").empty());
      continue;
    }
    ASSERT_EQ(tips.size(), 1u) << "ly " << c.ly;
    EXPECT_EQ(arg(tips[0], "x"), "313");
    EXPECT_EQ(num(tips[0], "y"), c.ly);
    EXPECT_EQ(arg(tips[0], "srcX"), "0");
    EXPECT_EQ(num(tips[0], "srcY"), 32 - c.tipHeight);
    EXPECT_EQ(arg(tips[0], "width"), "16");
    EXPECT_EQ(num(tips[0], "height"), c.tipHeight);
    EXPECT_EQ(fileOf(tips[0]), c.tipFile);
    const auto blends = logged("setBlendMode");
    // The tip alone is drawn in additive blend, and the mode is set back to none afterwards.
    ASSERT_EQ(blends.size(), 2u);
    EXPECT_EQ(blends[0].args, "mode=add param=255");
    EXPECT_EQ(blends[1].args, "mode=none param=255");
  }
}

// With the player at (320.5, 400.9), segments land at the truncated x 320 and y 400 - 16. Seven
// frames give 105 pixels: three whole segments cover 96, leaving a tip 9 high. At barrier state 2
// the pictures switch to the laser_h set.
TEST_F(ShotsTest, BoostDrawsTheBeamWithItsOwnPictures) {
  player_->x = 320.5;
  player_->y = 400.9;
  player_->laser.switchOn();
  for (int frame = 0; frame < 7; ++frame) player_->laser.move();  // 105 pixels
  for (int state : {0, 2}) {
    player_->barrierState = state;
    headless->clearLog();
    player_->laser.draw();
    const auto segments = centredDraws();
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(num(segments[0], "x"), 320);
    EXPECT_EQ(num(segments[0], "y"), 400 - 16);
    EXPECT_EQ(fileOf(segments[0]), state == 2 ? "laser_h_00.png" : "laser_n_00.png");
    ASSERT_EQ(logged("drawImageRegion").size(), 1u);
    EXPECT_EQ(num(logged("drawImageRegion")[0], "height"), 9);
  }
}

// The same fixture, but without picture files.
class ShotsWithoutPicturesTest : public ShotsTest {
 protected:
  bool withPictures() const override { return false; }
};

// Without its picture, the laser draws neither segments nor tip, even after 30 frames of climbing.
TEST_F(ShotsWithoutPicturesTest, MissingLaserPictureDrawsNoBeam) {
  player_->laser.switchOn();
  for (int frame = 0; frame < 30; ++frame) {
    player_->laser.move();
    player_->laser.draw();
  }
  EXPECT_TRUE(centredDraws().empty());
  EXPECT_TRUE(logged("drawImageRegion").empty());
}

}  // namespace
}  // namespace player_test
