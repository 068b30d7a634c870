// The two halves of the stage: what each timeline appends at which count,
// where the game's random generator is drawn, the scrolling aisle across the
// hand-over, the room's flash and the closing countdown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/random.h"
#include "enemies/ienemy001.h"
#include "enemies/ienemy002.h"
#include "enemies/ienemy004.h"
#include "enemies/ienemy007.h"
#include "enemies/ienemy009.h"
#include "enemies/ienemy011.h"
#include "enemies/ienemy012.h"
#include "enemies/ienemy013.h"
#include "enemies/itoybox001.h"
#include "enemies/itoybox002.h"
#include "enemies/itoybox003.h"
#include "enemies/itoybox004.h"
#include "enemies/itoybox005.h"
#include "enemies/stage1f.h"
#include "enemies/stage1l.h"
#include "enemy_play_fixture.h"

namespace {

using enemy_test::EnemyPlayTest;

struct Spawn {
  int count;
  const std::type_info* kind;
  double x;
  double y;
  const char* picture;
};

// The x of the n-th gap of the rose-box rows: n x 400/11 + 120.
double roseGap(int n) { return n * 0.5 * 72.72727272727273 + 120; }

class StageTest : public EnemyPlayTest {
 protected:
  // Runs `stage`'s script at one count and hands back what it appended.
  std::vector<STGObject*> spawnsAt(STAGE& stage, int count) {
    clearList(enemies);
    stage.count = count;
    stage.script(&player, &enemies);
    return {enemies.begin(), enemies.end()};
  }

  // The rows of `table` are grouped by count, in the order of appending.
  void expectSpawns(STAGE& stage, const std::vector<Spawn>& table) {
    std::size_t row = 0;
    while (row < table.size()) {
      const int count = table[row].count;
      const std::vector<STGObject*> spawned = spawnsAt(stage, count);
      std::size_t index = 0;
      for (; row < table.size() && table[row].count == count; ++row, ++index) {
        const Spawn& want = table[row];
        ASSERT_LT(index, spawned.size()) << "count " << count;
        STGObject& got = *spawned[index];
        SCOPED_TRACE("count " + std::to_string(count) + " #" + std::to_string(index));
        EXPECT_EQ(typeid(got), *want.kind);
        EXPECT_DOUBLE_EQ(got.x, want.x);
        EXPECT_DOUBLE_EQ(got.y, want.y);
        EXPECT_EQ(pictureOf(got), want.picture);
      }
      EXPECT_EQ(spawned.size(), index) << "count " << count;
    }
  }

  void putEnemyPictures() {
    for (const char* name :
         {"mob4_stfbear_white.png", "mob4_stfbear_brown.png", "Toybox_red.png", "Toybox_red02.png",
          "Toybox_blue.png", "Toybox_blue02.png", "mob2_bat_small.png", "mob2_bat_large.png",
          "mob2_bat_small_blue.png", "mob2_bat_large_green.png", "mob5_fungi_red.png",
          "mob5_fungi_green.png", "mob7_teapot.png", "mob6_coffeecup.png", "mob6_coffeepot.png",
          "mob7_teacup.png", "mob1_violet.png", "mob1_green.png"}) {
      putPicture(std::string("graphic\\mob\\") + name);
    }
  }

  // The counts at which the generator moved while the script ran.
  std::vector<int> randomDrawCounts(STAGE& stage, int lastCount) {
    std::vector<int> counts;
    for (int count = 0; count <= lastCount; ++count) {
      const auto before = randomState();
      spawnsAt(stage, count);
      if (randomState() != before) counts.push_back(count);
    }
    return counts;
  }
};

TEST_F(StageTest, FirstHalfSpawnsItsWavesAtTheirCounts) {
  putEnemyPictures();
  STAGE1F stage;
  std::vector<Spawn> table = {
      {120, &typeid(IEnemy002), 220, -10, "mob4_stfbear_white.png"},
      {120, &typeid(IEnemy002), 420, -10, "mob4_stfbear_white.png"},
      {240, &typeid(IEnemy002), 320, -10, "mob4_stfbear_brown.png"},
      {240, &typeid(IToyBox001), 180, -10, "Toybox_red.png"},
      {240, &typeid(IToyBox001), 460, -10, "Toybox_red02.png"},
      {540, &typeid(IEnemy004), 160, -10, "mob2_bat_small.png"},
      {540, &typeid(IEnemy004), 208, -10, "mob2_bat_small.png"},
      {630, &typeid(IEnemy004), 160, -10, "mob2_bat_large_green.png"},
      {630, &typeid(IEnemy004), 208, -10, "mob2_bat_large_green.png"},
      {750, &typeid(IEnemy004), 160, -10, "mob2_bat_large_green.png"},
      {750, &typeid(IEnemy004), 208, -10, "mob2_bat_large_green.png"},
      {810, &typeid(IEnemy004), 480, -10, "mob2_bat_large.png"},
      {810, &typeid(IEnemy004), 432, -10, "mob2_bat_large.png"},
      {1200, &typeid(IEnemy001), 145, -10, "mob5_fungi_red.png"},
      {1200, &typeid(IEnemy001), 145, -50, "mob5_fungi_green.png"},
      {1200, &typeid(IEnemy001), 145, -90, "mob5_fungi_red.png"},
      {1200, &typeid(IToyBox002), 145, -130, "Toybox_blue02.png"},
      {2100, &typeid(IEnemy001), 345, -10, "mob5_fungi_red.png"},
      {2100, &typeid(IEnemy001), 345, -50, "mob5_fungi_green.png"},
      {2100, &typeid(IEnemy001), 345, -90, "mob5_fungi_red.png"},
      {2100, &typeid(IToyBox002), 345, -130, "Toybox_blue02.png"},
  };
  for (int n = 1; n <= 9; n += 2) {
    table.push_back({2400, &typeid(IToyBox003), roseGap(n), -10, "Toybox_blue.png"});
  }
  for (int n = 2; n <= 10; n += 2) {
    table.push_back({2820, &typeid(IToyBox003), roseGap(n), -10, "ToyBox_red.png"});
  }
  expectSpawns(stage, table);

  // The fungus of a wave's middle carries the other fan and twice the score.
  const std::vector<STGObject*> wave = spawnsAt(stage, 1350);
  ASSERT_EQ(wave.size(), 4u);
  const auto& top = dynamic_cast<IEnemy001&>(*wave[0]);
  const auto& middle = dynamic_cast<IEnemy001&>(*wave[1]);
  EXPECT_DOUBLE_EQ(top.fanAngle, 0.2 + 0.1);
  EXPECT_DOUBLE_EQ(middle.fanAngle, 0.2);
  EXPECT_EQ(top.scoreValue, 200);
  EXPECT_EQ(middle.scoreValue, 400);
  EXPECT_EQ(top.colourIndex, 1);
  EXPECT_EQ(dynamic_cast<IToyBox002&>(*wave[3]).blueRobots, 1);
}

TEST_F(StageTest, SecondHalfSpawnsItsWavesAtTheirCounts) {
  putEnemyPictures();
  STAGE1L stage(0);
  std::vector<Spawn> table = {
      {1, &typeid(IEnemy007), 370, -10, "mob4_stfbear_brown.png"},
      {1, &typeid(IEnemy007), 400, -10, "mob4_stfbear_brown.png"},
      {1, &typeid(IEnemy007), 430, -10, "mob4_stfbear_brown.png"},
      {1, &typeid(IEnemy007), 460, -10, "mob4_stfbear_brown.png"},
      {1, &typeid(IToyBox004), 195, -10, "Toybox_blue.png"},
      {300, &typeid(IEnemy007), 150, -10, "mob4_stfbear_white.png"},
      {300, &typeid(IEnemy007), 180, -10, "mob4_stfbear_white.png"},
      {300, &typeid(IEnemy007), 210, -10, "mob4_stfbear_white.png"},
      {300, &typeid(IEnemy007), 240, -10, "mob4_stfbear_white.png"},
      {300, &typeid(IToyBox004), 445, -10, "Toybox_blue02.png"},
      {1920, &typeid(IEnemy011), 140, -10, "mob4_stfbear_brown.png"},
      {2160, &typeid(IEnemy011), 460, -10, "mob4_stfbear_brown.png"},
      {2400, &typeid(IEnemy012), 140, -10, "mob1_violet.png"},
      {2400, &typeid(IEnemy012), 500, -10, "mob1_green.png"},
      {2520, &typeid(IEnemy012), 200, -10, "mob1_green.png"},
      {2520, &typeid(IEnemy012), 440, -10, "mob1_violet.png"},
      {2640, &typeid(IEnemy012), 260, -10, "mob1_violet.png"},
      {2640, &typeid(IEnemy012), 380, -10, "mob1_green.png"},
  };
  for (int n = 1; n <= 9; n += 2) {
    table.push_back({2820, &typeid(IToyBox003), roseGap(n), -10, "Toybox_blue.png"});
  }
  expectSpawns(stage, table);

  // A blue-box row of the second half opens into red roses.
  EXPECT_EQ(dynamic_cast<IToyBox003&>(*spawnsAt(stage, 2820)[0]).redRoses, 1);
  EXPECT_EQ(dynamic_cast<IToyBox003&>(*spawnsAt(stage, 2880)[0]).redRoses, 0);
  EXPECT_DOUBLE_EQ(dynamic_cast<IToyBox004&>(*spawnsAt(stage, 300)[4]).childAngle, 0.5);
}

TEST_F(StageTest, TeaSetWavesCircleAlternateCentres) {
  putEnemyPictures();
  STAGE1L stage(0);
  const char* const pieces[4] = {"mob7_teapot.png", "mob6_coffeecup.png", "mob6_coffeepot.png",
                                 "mob7_teacup.png"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("wave " + std::to_string(k));
    const std::vector<STGObject*> wave = spawnsAt(stage, 720 + 300 * k);
    ASSERT_EQ(wave.size(), 9u);
    const double cx = k % 2 == 0 ? 240 : 400;
    for (int i = 0; i < 8; ++i) {
      const auto& piece = dynamic_cast<IEnemy009&>(*wave[i]);
      EXPECT_DOUBLE_EQ(piece.orbitCentreX, cx);
      EXPECT_DOUBLE_EQ(piece.orbitCentreY, -120);
      EXPECT_DOUBLE_EQ(piece.orbitPhase, i * 0.125);
      EXPECT_EQ(pictureOf(piece), pieces[i % 4]);
    }
    const auto& box = dynamic_cast<IToyBox005&>(*wave[8]);
    EXPECT_DOUBLE_EQ(box.x, cx);
    EXPECT_EQ(box.greenFungi, k % 2);
    EXPECT_EQ(pictureOf(box), k % 2 == 0 ? "Toybox_red.png" : "Toybox_red02.png");
  }
}

TEST_F(StageTest, NothingSpawnsBetweenTheListedCounts) {
  std::vector<int> expectedFirst = {120, 240};
  for (int c = 540; c <= 990; c += 30) expectedFirst.push_back(c);
  for (int c = 1200; c <= 2100; c += 150) expectedFirst.push_back(c);
  for (int c = 2400; c <= 2820; c += 60) expectedFirst.push_back(c);
  std::vector<int> expectedSecond = {1, 300, 720, 1020, 1320, 1620};
  for (int c = 1920; c <= 2160; c += 30) expectedSecond.push_back(c);
  for (int c = 2400; c <= 2640; c += 120) expectedSecond.push_back(c);
  for (int c = 2820; c <= 3240; c += 60) expectedSecond.push_back(c);

  std::vector<int> first;
  STAGE1F firstHalf;
  for (int count = 0; count < 3380; ++count) {
    if (!spawnsAt(firstHalf, count).empty()) first.push_back(count);
  }
  std::vector<int> second;
  STAGE1L secondHalf(0);
  for (int count = 0; count < 3800; ++count) {
    if (!spawnsAt(secondHalf, count).empty()) second.push_back(count);
  }
  EXPECT_EQ(first, expectedFirst);
  EXPECT_EQ(second, expectedSecond);
}

// Each fungus and tea-set wave draws one number before it spawns; the
// fairies of the second half draw their colours. Nothing else does.
TEST_F(StageTest, TheGeneratorIsDrawnExactlyAtTheWaves) {
  seedRandom(0);
  STAGE1F firstHalf;
  EXPECT_EQ(randomDrawCounts(firstHalf, 3379),
            (std::vector<int>{1200, 1350, 1500, 1650, 1800, 1950, 2100}));

  seedRandom(0);
  STAGE1L secondHalf(0);
  EXPECT_EQ(randomDrawCounts(secondHalf, 3799),
            (std::vector<int>{720, 1020, 1320, 1620, 2400, 2520, 2640}));

  // One draw per wave, two per fairy pair.
  seedRandom(0);
  spawnsAt(secondHalf, 720);
  EXPECT_EQ(randomState(), (0u * 214013u + 2531011u));
  seedRandom(0);
  spawnsAt(secondHalf, 2400);
  std::uint32_t twice = 0;
  for (int i = 0; i < 2; ++i) twice = twice * 214013u + 2531011u;
  EXPECT_EQ(randomState(), twice);
}

TEST_F(StageTest, PhaseCodesAndTheStageMusic) {
  putFile("sound\\BGM\\demo01.mp3", "music");
  putFile("sound\\BGM\\boss_bgm.mp3", "music");
  loadMusic();
  STAGE1F firstHalf;
  spawnsAt(firstHalf, 0);
  EXPECT_TRUE(headless->soundPlaying(bgmStage));
  spawnsAt(firstHalf, 3438);
  EXPECT_EQ(gamePhase, 0);
  spawnsAt(firstHalf, 3439);
  EXPECT_EQ(gamePhase, 10);

  gamePhase = 0;
  STAGE1L secondHalf(0);
  spawnsAt(secondHalf, 3800);
  EXPECT_FALSE(headless->soundPlaying(bgmStage));
  EXPECT_TRUE(headless->soundPlaying(bgmBoss));
  spawnsAt(secondHalf, 3859);
  EXPECT_EQ(gamePhase, 11);
}

// From the first frame after count 3800 with no enemy left, the closing
// dialogue starts in the 200th frame, that frame included.
TEST_F(StageTest, AnEmptyRoomAfterTheBossEndsTheStage) {
  STAGE1L stage(0);
  stage.count = 3860;
  for (int frame = 1; frame <= 200; ++frame) {
    gamePhase = 0;
    clearList(enemies);
    stage.script(&player, &enemies);
    stage.advance();
    EXPECT_EQ(gamePhase, frame == 200 ? 46 : 0) << "frame " << frame;
  }
  EXPECT_EQ(stage.endCountdown, 0);
}

TEST_F(StageTest, TheCountdownWaitsWhileEnemiesRemain) {
  STAGE1L stage(0);
  stage.count = 3900;
  enemies.push_back(new IEnemy013(320, 100, 10, 0.25));
  for (int frame = 0; frame < 300; ++frame) {
    stage.script(&player, &enemies);
    stage.advance();
  }
  EXPECT_EQ(stage.endCountdown, 0);
  EXPECT_EQ(gamePhase, 0);
}

TEST_F(StageTest, TheAisleScrollsOnAcrossTheHandOver) {
  putPicture("graphic\\bkg\\1_1\\bg0101_aisle_re.png", 420, 600);
  STAGE1F firstHalf;
  firstHalf.count = 4010;
  std::unique_ptr<STAGE> secondHalf(firstHalf.nextStage());
  ASSERT_NE(dynamic_cast<STAGE1L*>(secondHalf.get()), nullptr);
  EXPECT_EQ(secondHalf->count, 0);

  headless->clearLog();
  firstHalf.drawBackground();
  const auto firstDraws = headless->entries("drawImage");
  headless->clearLog();
  secondHalf->drawBackground();
  const auto secondDraws = headless->entries("drawImage");
  ASSERT_EQ(firstDraws.size(), 2u);
  ASSERT_EQ(secondDraws.size(), 2u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(firstDraws[i].args, secondDraws[i].args);
  // trunc(4010 x 1.2) mod 600 = 12: drawn at y 12 and 12 - 600.
  EXPECT_NE(firstDraws[0].args.find("y=12 "), std::string::npos) << firstDraws[0].args;
}

TEST_F(StageTest, TheLampsComeOnThroughAFadingWhiteFlash) {
  putPicture("graphic\\bkg\\1_1\\bg0101_aisle_re.png", 420, 600);
  putPicture("graphic\\bkg\\1_1\\bg0201_room.png", 420, 480);
  STAGE1L stage(0);
  struct Case {
    int count;
    bool dark;
    int flash;  // the additive blend of the white box, -1 for none
  };
  for (const Case& c : {Case{3699, true, -1}, Case{3700, false, 255}, Case{3701, false, 249},
                        Case{3749, false, 5}, Case{3750, false, -1}}) {
    SCOPED_TRACE("count " + std::to_string(c.count));
    stage.count = c.count;
    headless->clearLog();
    stage.drawBackground();
    EXPECT_EQ(stage.overlayShown(), c.dark);
    const auto images = headless->entries("drawImage");
    const auto boxes = headless->entries("drawBox");
    if (c.dark) {
      EXPECT_EQ(images.size(), 2u);
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(images.size(), 1u);
    EXPECT_NE(images[0].path.find("bg0201_room.png"), std::string::npos);
    EXPECT_EQ(boxes.size(), c.flash < 0 ? 0u : 1u);
    if (c.flash >= 0) {
      const auto blends = headless->entries("setBlendMode");
      ASSERT_FALSE(blends.empty());
      EXPECT_NE(blends[0].args.find("param=" + std::to_string(c.flash)), std::string::npos)
          << blends[0].args;
    }
  }
}

}  // namespace
