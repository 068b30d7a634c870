// SPDX-License-Identifier: MIT
#include "assets/effect_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "support/headless_fixture.h"

namespace {

// Fills a table with consecutive handles from first, so a drawn image number shows both the table
// and the index it came from.
template <std::size_t N>
void numberTable(std::array<ImageHandle, N>& table, int first) {
  for (std::size_t i = 0; i < N; ++i) table[i] = first + static_cast<int>(i);
}

class EffectPoolTest : public qmtest::HeadlessTest {
 protected:
  // The drawn numbers show the source: 100s are imgPichun, 200s imgBombL, 300s imgBombLaser and
  // 400s fontSmall.
  void SetUp() override {
    numberTable(imgPichun, 100);
    numberTable(imgBombL, 200);
    numberTable(imgBombLaser, 300);
    numberTable(fontSmall, 400);
  }

  // One frame of the effects: drawn, then aged, as the game does it.
  static void pass() {
    drawEffects();
    ageEffects();
  }

  // Passes until the entry is free; the number of passes it was drawn in.
  int passesAlive(int index) {
    // The 10000 cap ends the loop if an entry is never freed.
    int passes = 0;
    while (effectPool[static_cast<std::size_t>(index)].inUse && passes < 10000) {
      pass();
      if (effectPool[static_cast<std::size_t>(index)].inUse) ++passes;
    }
    return passes;
  }
};

TEST_F(EffectPoolTest, EachKindLivesAsLongAsItsParameterAsks) {
  struct Case {
    int kind;
    int param;
    int frames;
  };
  // Death lasts 92 frames per unit of param and the explosion 32; popup and bomb ring take param
  // as the frame count; param 0 and the unknown kind 55 give none.
  const Case cases[] = {
      {EFFECT_PLAYER_DEATH, 1, 92},
      {EFFECT_PLAYER_DEATH, 2, 184},
      {EFFECT_EXPLOSION, 1, 32},
      {EFFECT_EXPLOSION, 3, 96},
      {EFFECT_LASER_SPARK, 1, 15},
      {EFFECT_POPUP, 30, 30},
      {EFFECT_BOMB_RING, 60, 60},
      {EFFECT_CANCEL_RING, 1, 10},
      {EFFECT_BOSS_EXPLOSION, 1, 43},
      {EFFECT_EXPLOSION, 0, 0},
      {55, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " param " + std::to_string(c.param));
    resetEffectGlobals();
    const int index = spawnEffect(c.kind, 10.0, 20.0, c.param);
    // resetEffectGlobals empties the pool, so each effect lands in slot 0.
    ASSERT_EQ(index, 0);
    EXPECT_EQ(passesAlive(index), c.frames);
  }
}

TEST_F(EffectPoolTest, PicturesStepThroughTheirTablesCentredAtTruncatedPositions) {
  // The positions truncate toward zero, 200.9 to 200 and -3.7 to -3, as the args check below
  // expects.
  spawnEffect(EFFECT_EXPLOSION, 200.9, -3.7, 1);
  spawnEffect(EFFECT_PLAYER_DEATH, 50.0, 60.0, 1);
  // Ninety-five passes outlast both effects, the explosion's 32 and the death's 92.
  for (int i = 0; i < 95; ++i) pass();
  std::vector<int> explosion;
  std::vector<int> death;
  for (const auto& entry : headless->entries("drawImageRotated")) {
    const int image = std::stoi(entry.args.substr(entry.args.find("image=") + 6));
    (image < 200 ? death : explosion).push_back(image);
    if (image >= 200) {
      EXPECT_EQ(entry.args.substr(0, 30), "x=200 y=-3 scale=1 rad=0 image");
    }
  }
  ASSERT_EQ(explosion.size(), 32u);
  ASSERT_EQ(death.size(), 92u);
  // The explosion moves one picture every 4 frames, so age 31 shows 207; the death moves every 2,
  // so age 91 shows 145.
  for (int age = 0; age < 32; ++age) EXPECT_EQ(explosion[age], 200 + age / 4);
  for (int age = 0; age < 92; ++age) EXPECT_EQ(death[age], 100 + age / 2);
}

TEST_F(EffectPoolTest, LaserSparksAreAddedThenBlendingIsSwitchedOff) {
  spawnEffect(EFFECT_LASER_SPARK, 1.0, 2.0, 1);
  drawEffects();
  std::vector<std::string> calls;
  for (const auto& entry : headless->log()) calls.push_back(entry.op + " " + entry.args);
  // The spark is drawn from imgBombLaser[0], numbered 300, between additive blending and blending
  // turned off.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "setBlendMode mode=add param=255",
                       "drawImageRotated x=1 y=2 scale=1 rad=0 image=300 transparent=1 mirrored=0",
                       "setBlendMode mode=none param=0"}));
}

TEST_F(EffectPoolTest, CancelRingsGrowAndStayWhereTheyStarted) {
  spawnEffect(EFFECT_CANCEL_RING, 5.5, 6.5, 1);
  for (int i = 0; i < 12; ++i) pass();
  std::vector<int> cancel;
  for (const auto& entry : headless->entries("drawCircle")) {
    EXPECT_EQ(entry.args.rfind("x=5 y=6 ", 0), 0u) << entry.args;
    EXPECT_NE(entry.args.find("color=255,255,255 filled=0"), std::string::npos);
    cancel.push_back(std::stoi(entry.args.substr(entry.args.find("radius=") + 7)));
  }
  // The radius grows by one per pass from 0, and only ten circles appear in twelve passes because
  // the ring lives ten frames.
  EXPECT_EQ(cancel, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The bomb's shock wave, pass by pass: a bright band added onto the picture
// around the ring of radius 20 x age, white at its centre line, fading as
// it grows for 60 frames at the spot of the bomb, with a flash at first.
TEST_F(EffectPoolTest, TheBombIsAGrowingBandOfLightWithAFlash) {
  spawnEffect(EFFECT_BOMB_RING, 320.0, 400.0, 60);
  // Starts above the largest blend value of 255, so the first core strength always passes the
  // check.
  int lastCoreStrength = 256;
  for (int age = 0; age < 62; ++age) {
    SCOPED_TRACE("age " + std::to_string(age));
    headless->clearLog();
    drawEffects();
    const auto log = headless->log();
    ageEffects();
    // The ring lived 60 frames, so ages 60 and 61 draw nothing.
    if (age >= 60) {
      EXPECT_TRUE(log.empty());
      continue;
    }
    ASSERT_FALSE(log.empty());
    // Every drawing pass ends with blending off and param 255.
    EXPECT_EQ(log.back().op + " " + log.back().args, "setBlendMode mode=none param=255");
    std::string blend;
    bool flash = false, core = false;
    for (const auto& entry : log) {
      if (entry.op == "setBlendMode") blend = entry.args;
      if (entry.op != "drawCircle") continue;
      EXPECT_EQ(entry.args.rfind("x=320 y=400 ", 0), 0u) << entry.args;
      EXPECT_EQ(blend.rfind("mode=add ", 0), 0u) << entry.args;
      const int radius = std::stoi(entry.args.substr(entry.args.find("radius=") + 7));
      if (entry.args.ends_with("filled=1")) {
        flash = true;
        EXPECT_GE(radius, 20 * age);
      } else {
        EXPECT_LE(std::abs(radius - 20 * age), 6);
      }
      // The core is the white outline at exactly 20 times age; the strength of its additive blend
      // must fall with each pass.
      if (radius == 20 * age && entry.args.ends_with("color=255,255,255 filled=0")) {
        core = true;
        const int strength = std::stoi(blend.substr(blend.find("param=") + 6));
        EXPECT_LT(strength, lastCoreStrength);
        lastCoreStrength = strength;
      }
    }
    // Filled flash circles appear only in the first eight passes.
    EXPECT_EQ(flash, age < 8);
    // Far out the band has left the screen and only the frames' bookkeeping
    // remains.
    EXPECT_EQ(core, 20 * age - 6 <= 800);
  }
  EXPECT_GT(lastCoreStrength, 0);
}

TEST_F(EffectPoolTest, PopupsDrawTheirTextCutTo15Characters) {
  // The 20-character text is cut to its first 15, and a popup lasts 30 frames.
  EXPECT_EQ(spawnPopup(240.0, 100.0, "Extended!!0123456789"), 0);
  EXPECT_STREQ(effectPool[0].text, "Extended!!01234");
  EXPECT_EQ(effectPool[0].kind, EFFECT_POPUP);
  EXPECT_EQ(effectPool[0].param, 30);
  drawEffects();
  EXPECT_EQ(headless->entries("setBrightness").at(0).args, "r=255 g=255 b=255");
  const auto letters = headless->entries("drawImage");
  ASSERT_EQ(letters.size(), 15u);
  EXPECT_EQ(letters[0].args,
            "x=240 y=100 image=" + std::to_string(400 + 'E' - 32) + " transparent=1");
}

TEST_F(EffectPoolTest, TheBossExplosionSetsOffEightBlastsOnSchedule) {
  // A free slot before the boss explosion: the first blast lands there,
  // before the current index, and is drawn from the next pass on; so does
  // the seventh, once the first has burnt out.
  spawnEffect(EFFECT_POPUP, 0.0, 0.0, 1);
  spawnEffect(EFFECT_BOSS_EXPLOSION, 300.0, 200.0, 1);
  // Frees slot 0 after the boss explosion has taken slot 1, leaving the free slot before it.
  effectPool[0].inUse = 0;
  struct Blast {
    int frame;
    int x;
    int y;
  };
  std::vector<Blast> blasts;
  for (int frame = 0; frame < 50; ++frame) {
    // Drawn twice: the second drawing shows the same and changes nothing.
    headless->clearLog();
    drawEffects();
    const auto once = headless->log();
    headless->clearLog();
    drawEffects();
    ASSERT_EQ(headless->log().size(), once.size()) << "frame " << frame;
    ageEffects();
    for (const auto& entry : once) {
      if (entry.op != "drawImageRotated") continue;
      // image=200 is the first picture of imgBombL, which starts each blast.
      if (entry.args.find("image=200 ") == std::string::npos) continue;
      int x = 0;
      int y = 0;
      std::sscanf(entry.args.c_str(), "x=%d y=%d", &x, &y);
      // Each blast shows its first picture for 4 frames; keep its first.
      const bool seen = std::any_of(blasts.begin(), blasts.end(),
                                    [&](const Blast& b) { return b.x == x && b.y == y; });
      if (!seen) blasts.push_back({frame, x, y});
    }
  }
  // Eight blasts, the first at frame 1 at the boss's own position, the others spread around it
  // about every six frames.
  const Blast expected[] = {{1, 300, 200},  {6, 358, 233},  {12, 332, 157}, {18, 264, 211},
                            {24, 243, 180}, {30, 322, 159}, {37, 347, 256}, {42, 271, 233}};
  ASSERT_EQ(blasts.size(), std::size(expected));
  for (std::size_t i = 0; i < blasts.size(); ++i) {
    EXPECT_EQ(blasts[i].frame, expected[i].frame) << i;
    EXPECT_EQ(blasts[i].x, expected[i].x) << i;
    EXPECT_EQ(blasts[i].y, expected[i].y) << i;
  }
  // After 50 frames the boss explosion has freed its own slot.
  EXPECT_EQ(effectPool[1].inUse, 0);
}

TEST_F(EffectPoolTest, AFullPoolDropsNewEffectsAndFreedSlotsAreReusedLowestFirst) {
  // Filling the pool hands out slots 0 to kEffectPoolSize-1 in order; after that both spawn calls
  // return -1.
  for (int i = 0; i < kEffectPoolSize; ++i) EXPECT_EQ(spawnEffect(EFFECT_EXPLOSION, 0, 0, 1), i);
  EXPECT_EQ(spawnEffect(EFFECT_EXPLOSION, 0, 0, 1), -1);
  EXPECT_EQ(spawnPopup(0, 0, "100"), -1);
  effectPool[150].inUse = 0;
  effectPool[7].inUse = 0;
  // With 7 and 150 free, the lower slot 7 is taken first and 150 next.
  EXPECT_EQ(spawnPopup(0, 0, "100"), 7);
  EXPECT_EQ(spawnEffect(EFFECT_CANCEL_RING, 0, 0, 1), 150);
  // clearEffects zeroes inUse and kind in every entry.
  clearEffects();
  for (const EffectEntry& entry : effectPool) {
    EXPECT_EQ(entry.inUse, 0);
    EXPECT_EQ(entry.kind, 0);
  }
}

}  // namespace
