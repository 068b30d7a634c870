// SPDX-License-Identifier: MIT
#include "assets/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_fixture.h"

namespace {

// Volume is roughly 255 times the square of level/100: 50 gives 63 and 95 gives 230. Low levels
// keep a floor, so 5 and 10 both give 2, and levels outside 0 to 100 clamp to 0 or 255.
TEST(VolumeFromLevel, FollowsTheSquareCurveWithAnAudibleFivePercent) {
  struct Case {
    int level;
    int volume;
  };
  const Case cases[] = {{0, 0},    {5, 2},     {10, 2},  {15, 5},    {50, 63},
                        {95, 230}, {100, 255}, {-20, 0}, {1000, 255}};
  for (const Case& c : cases) EXPECT_EQ(volumeFromLevel(c.level), c.volume) << c.level;
}

class CatalogueTest : public qmtest::HeadlessTest {
 protected:
  // Only five effect files and four music files are created; the loaders still try every catalogue
  // entry, and missing ones stay without a handle.
  void SetUp() override {
    for (const char* file : {"activate.ogg", "shot.ogg", "tm2_shoot001.wav", "tm2_shoot003.wav",
                             "robe_openwing.ogg"}) {
      putFile(std::string("sound\\SE\\") + file);
    }
    for (const char* file : {"demo01.mp3", "CLOCK.mp3", "boss_bgm.mp3", "CLOCK_END.mp3"}) {
      putFile(std::string("sound\\BGM\\") + file);
    }
    loadSoundEffects();
    loadMusic();
  }
};

TEST_F(CatalogueTest, MusicGetsItsLoopPoints) {
  struct Case {
    SoundHandle handle;
    const char* path;
    int loopPointMs;
  };
  // Each track's loop point in milliseconds; -1 for the boss track means no loop point is set.
  const Case cases[] = {{bgmStage, "sound\\BGM\\demo01.mp3", 21102},
                        {bgmTitle, "sound\\BGM\\CLOCK.mp3", 20000},
                        {bgmBoss, "sound\\BGM\\boss_bgm.mp3", -1},
                        {bgmEnding, "sound\\BGM\\CLOCK_END.mp3", 12000}};
  for (const Case& c : cases) {
    EXPECT_EQ(headless->soundPath(c.handle), c.path);
    EXPECT_EQ(headless->soundLoopPointMs(c.handle), c.loopPointMs) << c.path;
  }
  EXPECT_EQ(seCrash, platform::kNoHandle) << "its file is missing";
  // Twenty-three effect loads are tried, missing files included, and robe_openwing.ogg is tried
  // last.
  EXPECT_EQ(headless->entries("loadEffect").size(), 23u);
  EXPECT_EQ(headless->entries("loadEffect").back().path, "sound\\SE\\robe_openwing.ogg");
}

// Only music handles are named, not seShot, and Stage comes before Boss even though Boss was
// started first.
TEST_F(CatalogueTest, PlayingMusicIsNamedByItsHandle) {
  EXPECT_TRUE(playingMusic().empty());
  platform::sound().play(bgmBoss, platform::PlayMode::Loop);
  platform::sound().play(bgmStage, platform::PlayMode::Loop);
  platform::sound().play(seShot, platform::PlayMode::Once);
  const std::vector<const char*> playing = playingMusic();
  const std::vector<std::string> names(playing.begin(), playing.end());
  EXPECT_EQ(names, (std::vector<std::string>{"bgmStage", "bgmBoss"}));
}

// Level 50 sets the other tracks to 63 but the title track to 50; level 5 gives the title track 1.
TEST_F(CatalogueTest, MusicVolumeKeepsTheTitleQuieter) {
  setMusicVolume(50);
  EXPECT_EQ(headless->soundVolume(bgmStage), 63);
  EXPECT_EQ(headless->soundVolume(bgmBoss), 63);
  EXPECT_EQ(headless->soundVolume(bgmEnding), 63);
  EXPECT_EQ(headless->soundVolume(bgmTitle), 50);
  setMusicVolume(5);
  EXPECT_EQ(headless->soundVolume(bgmTitle), 1);
}

// Level 0 mutes every effect except the two .wav ones, which stay at 255; that is 21 setVolume
// calls, the 23 effects less those two.
TEST_F(CatalogueTest, EffectVolumeLeavesTheTwoWaveEffectsAtFullVolume) {
  setEffectVolume(0);
  EXPECT_EQ(headless->soundVolume(seActivate), 0);
  EXPECT_EQ(headless->soundVolume(seShot), 0);
  EXPECT_EQ(headless->soundVolume(seRobeOpenWing), 0);
  EXPECT_EQ(headless->soundVolume(seShoot001), 255);
  EXPECT_EQ(headless->soundVolume(seShoot003), 255);
  EXPECT_EQ(headless->entries("setVolume").size(), 21u);
}

class PictureCatalogueTest : public qmtest::HeadlessTest {};

// Table index i is read from the four-digit number i+1, so index 8 loads pichun0009; with no 0001
// file, index 0 keeps kNoHandle.
TEST_F(PictureCatalogueTest, NumberedTablesUseFourDigitNames) {
  putPicture("graphic\\mybomb\\pichun0009.png");
  putPicture("graphic\\mybomb\\pichun0010.png");
  putPicture("graphic\\bomb_laser\\0015.jpg");
  putPicture("graphic\\sprite\\char_08x15.png", 128, 90);
  loadPictures();
  EXPECT_EQ(headless->imagePath(imgPichun[8]), "graphic\\mybomb\\pichun0009.png");
  EXPECT_EQ(headless->imagePath(imgPichun[9]), "graphic\\mybomb\\pichun0010.png");
  EXPECT_EQ(headless->imagePath(imgBombLaser[14]), "graphic\\bomb_laser\\0015.jpg");
  EXPECT_EQ(imgPichun[0], platform::kNoHandle);
  EXPECT_NE(fontSmall[95], platform::kNoHandle);
  EXPECT_EQ(fontLarge[0], platform::kNoHandle);
  const auto loads = headless->entries("loadImage");
  EXPECT_EQ(loads.front().path, "graphic\\sys\\pict_title.png");
  EXPECT_EQ(loads.back().path, "graphic\\sys\\gameoverteiji.png");
  // Ninety-seven image loads in all, from pict_title.png first to gameoverteiji.png last.
  EXPECT_EQ(loads.size(), 1u + 1 + 3 + 8 + 13 + 6 + 2 + 46 + 15 + 1 + 1);
}

}  // namespace
