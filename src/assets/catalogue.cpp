// SPDX-License-Identifier: MIT
#include "assets/catalogue.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/globals_reset.h"
#include "platform/platform.h"

// Loaded on its own by loadLoadingPicture, before the other assets, so that startup can show it
// while everything else loads.
ImageHandle loadingPicture = platform::kNoHandle;
// Each font holds 96 glyph images cut from one sheet by loadSpriteFont. A slot with no cell stays
// kNoHandle.
std::array<ImageHandle, 96> fontSmall;
std::array<ImageHandle, 96> fontLarge;
ImageHandle imgPictTitle = platform::kNoHandle;
ImageHandle imgTitleScreen = platform::kNoHandle;
std::array<ImageHandle, 3> imgTitleItem;
std::array<ImageHandle, 8> imgBombL;
std::array<ImageHandle, 13> imgBombM;
std::array<ImageHandle, 6> imgFireM;
std::array<ImageHandle, 2> imgHitMark;
// 46 frames loaded as pichun0001 to pichun0046. The player-death effect picks one with (age % 92)
// / 2, which gives indexes 0 to 45.
std::array<ImageHandle, 46> imgPichun;
std::array<ImageHandle, 15> imgBombLaser;
ImageHandle imgGameOver = platform::kNoHandle;
ImageHandle imgGameOverTeiji = platform::kNoHandle;

// This is not loaded from a file. createOffscreen makes it, and it is made again after a
// screen-mode change.
ImageHandle offscreen640x320 = platform::kNoHandle;
// No function in this file assigns it. resetCatalogueGlobals only clears it.
ImageHandle pauseCapture = platform::kNoHandle;

// Each sound-effect handle is filled by loadSoundEffects through its entry in kSoundEffects. It
// stays kNoHandle until then.
SoundHandle seActivate = platform::kNoHandle;
SoundHandle seMyCrash = platform::kNoHandle;
SoundHandle seCrash = platform::kNoHandle;
SoundHandle seCrashBig = platform::kNoHandle;
SoundHandle seCrashBoss = platform::kNoHandle;
SoundHandle seScoreItem = platform::kNoHandle;
SoundHandle sePowerItem = platform::kNoHandle;
SoundHandle seExtendItem = platform::kNoHandle;
SoundHandle seShot = platform::kNoHandle;
SoundHandle seShoot001 = platform::kNoHandle;
SoundHandle seShotBomb = platform::kNoHandle;
SoundHandle seLaser = platform::kNoHandle;
SoundHandle seLaserBomb = platform::kNoHandle;
SoundHandle seBombStart = platform::kNoHandle;
SoundHandle seBomb = platform::kNoHandle;
SoundHandle seBoostFull = platform::kNoHandle;
SoundHandle seBoostStart = platform::kNoHandle;
SoundHandle seShoot003 = platform::kNoHandle;
SoundHandle seBossShot = platform::kNoHandle;
SoundHandle seRobeSword = platform::kNoHandle;
SoundHandle seRobeShot = platform::kNoHandle;
SoundHandle seRobeLaser = platform::kNoHandle;
SoundHandle seRobeOpenWing = platform::kNoHandle;

// The music handles are filled by loadMusic through kMusic. That table also gives each one its
// reported name.
SoundHandle bgmStage = platform::kNoHandle;
SoundHandle bgmTitle = platform::kNoHandle;
SoundHandle bgmBoss = platform::kNoHandle;
SoundHandle bgmEnding = platform::kNoHandle;

namespace {

// Tables of handles start out as "not loaded" before the first instruction.
struct TablesStartEmpty {
  // Objects in one translation unit are built in the order they are defined. This object comes
  // after every handle above, so the reset runs once they exist and leaves them all at kNoHandle
  // before main.
  TablesStartEmpty() { resetCatalogueGlobals(); }
} tablesStartEmpty;

// Links a handle to its file under sound\SE\. The table holds the handle's address, so loading,
// volume and reset each reach the global through it.
struct SoundFile {
  SoundHandle* handle;
  const char* file;
};

// Loading order is the order of these tables.
constexpr SoundFile kSoundEffects[] = {
    {&seActivate, "activate.ogg"},
    {&seMyCrash, "mycrash.ogg"},
    {&seCrash, "crash.ogg"},
    {&seCrashBig, "crash_big.ogg"},
    {&seCrashBoss, "crash_boss.ogg"},
    {&seScoreItem, "score_item.ogg"},
    {&sePowerItem, "power_item.ogg"},
    {&seExtendItem, "extend_item.ogg"},
    {&seShot, "shot.ogg"},
    {&seShoot001, "tm2_shoot001.wav"},
    {&seShotBomb, "shot_bomb.ogg"},
    {&seLaser, "laser.ogg"},
    {&seLaserBomb, "laser_bomb.ogg"},
    {&seBombStart, "bomb_start.ogg"},
    {&seBomb, "bomb.ogg"},
    {&seBoostFull, "boost_full.ogg"},
    {&seBoostStart, "boost_start.ogg"},
    {&seShoot003, "tm2_shoot003.wav"},
    {&seBossShot, "boss_shot.ogg"},
    {&seRobeSword, "robe_sword.ogg"},
    {&seRobeShot, "robe_shot.ogg"},
    {&seRobeLaser, "robe_laser.ogg"},
    {&seRobeOpenWing, "robe_openwing.ogg"},
};

// Music entry. The name is a string literal, so the pointers handed out by playingMusic stay valid
// for the whole program.
struct MusicFile {
  SoundHandle* handle;
  const char* name;  // the handle's own name, for tools that report what plays
  const char* file;
  int loopPointMs;  // -1: back to the start
};

// The table's order is the loading order and also the order in which playingMusic reports names.
constexpr MusicFile kMusic[] = {
    {&bgmStage, "bgmStage", "demo01.mp3", 21102},
    {&bgmTitle, "bgmTitle", "CLOCK.mp3", 20000},
    {&bgmBoss, "bgmBoss", "boss_bgm.mp3", -1},
    {&bgmEnding, "bgmEnding", "CLOCK_END.mp3", 12000},
};

ImageHandle loadPicture(const std::string& path) {
  return platform::graphics().loadImage("graphic\\" + path);
}

// A numbered series: element i is file number i + 1, written into `format`.
template <std::size_t N>
void loadSeries(std::array<ImageHandle, N>& table, const char* format) {
  // Worked example: imgTitleItem (N = 3) with "screen\\title\\item%d.png" loads item1.png,
  // item2.png and item3.png into indexes 0 to 2.
  for (std::size_t i = 0; i < N; ++i) {
    char path[128];
    std::snprintf(path, sizeof path, format, static_cast<int>(i + 1));
    table[i] = loadPicture(path);
  }
}

// Numbers below 10 are written "000n", from 10 on "00nn".
template <std::size_t N>
void loadFourDigitSeries(std::array<ImageHandle, N>& table, const char* stem,
                         const char* extension) {
  // Worked example: imgBombLaser (N = 15) with stem "bomb_laser\\" loads bomb_laser\0001.jpg to
  // 0009.jpg, then 0010.jpg to 0015.jpg. The zero padding only reaches four digits for numbers up
  // to 99.
  for (std::size_t i = 0; i < N; ++i) {
    const int number = static_cast<int>(i + 1);
    char path[128];
    std::snprintf(path, sizeof path, number < 10 ? "%s000%d%s" : "%s00%d%s", stem, number,
                  extension);
    table[i] = loadPicture(path);
  }
}

void loadSpriteFont(std::array<ImageHandle, 96>& table, const char* path, int cellW, int cellH) {
  const auto cells =
      platform::graphics().loadImageCells(std::string("graphic\\") + path, 96, 16, 6, cellW, cellH);
  // The table is cleared first, so any glyph past the number of cells returned stays "not loaded"
  // rather than keeping an old handle.
  table.fill(platform::kNoHandle);
  for (std::size_t i = 0; i < table.size() && i < cells.size(); ++i) table[i] = cells[i];
}

// This is a case-sensitive suffix check. A name shorter than four characters is never counted as a
// wave file.
bool isWave(const char* file) {
  const std::string_view name(file);
  return name.size() >= 4 && name.substr(name.size() - 4) == ".wav";
}

}  // namespace

void loadLoadingPicture() {
  // Assets are plain folders: there is no packed-archive extension to set.
  loadingPicture = loadPicture("screen\\loading\\0001.png");
}

void loadPictures() {
  loadSpriteFont(fontSmall, "sprite\\char_08x15.png", 8, 15);
  loadSpriteFont(fontLarge, "sprite\\char_15x28.png", 15, 28);
  imgPictTitle = loadPicture("sys\\pict_title.png");
  imgTitleScreen = loadPicture("screen\\title\\title.png");
  loadSeries(imgTitleItem, "screen\\title\\item%d.png");
  loadSeries(imgBombL, "bomb_l\\bomb_l__%d.png");
  loadSeries(imgBombM, "bomb_m_01\\bomb_m_01__%d.png");
  loadSeries(imgFireM, "firesmoke_m_01\\fire_m_01__%d.png");
  loadSeries(imgHitMark, "my_hantei\\000%d.png");
  loadFourDigitSeries(imgPichun, "mybomb\\pichun", ".png");
  loadFourDigitSeries(imgBombLaser, "bomb_laser\\", ".jpg");
  imgGameOver = loadPicture("sys\\gameover.jpg");
  imgGameOverTeiji = loadPicture("sys\\gameoverteiji.png");
}

void loadSoundEffects() {
  for (const SoundFile& effect : kSoundEffects) {
    *effect.handle = platform::sound().loadEffect(std::string("sound\\SE\\") + effect.file, 3);
  }
}

void loadMusic() {
  // Music is always streamed from its file by the platform.
  for (const MusicFile& music : kMusic) {
    *music.handle = platform::sound().loadMusic(std::string("sound\\BGM\\") + music.file);
    // A negative loop point, as bgmBoss has, sets nothing.
    if (music.loopPointMs >= 0) platform::sound().setLoopPointMs(*music.handle, music.loopPointMs);
  }
}

// Asks the platform about each catalogue entry in turn. An empty vector means no catalogued music
// is playing.
std::vector<const char*> playingMusic() {
  std::vector<const char*> names;
  for (const MusicFile& music : kMusic) {
    if (platform::sound().isPlaying(*music.handle)) names.push_back(music.name);
  }
  return names;
}

void stopMusic(SoundHandle music) {
  if (platform::sound().isPlaying(music)) platform::sound().stop(music);
}

// There is one fixed 640 by 320 image, and each call overwrites the handle with a new one.
void createOffscreen() { offscreen640x320 = platform::graphics().makeImage(640, 320, true); }

// Worked example: level 50 gives 2500 * 255 = 637500, then 6375, then 63. Level 100 gives 255.
// Level -3 is clamped to 0, and level 150 is clamped to 100, which gives 255.
int volumeFromLevel(int level) {
  // A setting from a damaged file must not wrap the arithmetic.
  level = std::clamp(level, 0, 100);
  // The curve gives 0 at 5%; the lowest audible step is kept audible.
  if (level == 5) return 2;
  // Both divisions are integer divisions, so each step truncates.
  return ((level * level * 255) / 100) / 100;
}

void setMusicVolume(int level) {
  const int volume = volumeFromLevel(level);
  platform::sound().setVolume(bgmStage, volume);
  // The title music plays at 80% of the others, truncated. At full volume 255 it gets 204.
  platform::sound().setVolume(bgmTitle, static_cast<int>(volume * 0.8));
  platform::sound().setVolume(bgmBoss, volume);
  platform::sound().setVolume(bgmEnding, volume);
}

void setEffectVolume(int level) {
  const int volume = volumeFromLevel(level);
  // The two wave effects have always played at full volume.
  for (const SoundFile& effect : kSoundEffects) {
    // This skips tm2_shoot001.wav and tm2_shoot003.wav, the only .wav entries in kSoundEffects.
    if (!isWave(effect.file)) platform::sound().setVolume(*effect.handle, volume);
  }
}

void resetCatalogueGlobals() {
  loadingPicture = platform::kNoHandle;
  fontSmall.fill(platform::kNoHandle);
  fontLarge.fill(platform::kNoHandle);
  imgPictTitle = platform::kNoHandle;
  imgTitleScreen = platform::kNoHandle;
  imgTitleItem.fill(platform::kNoHandle);
  imgBombL.fill(platform::kNoHandle);
  imgBombM.fill(platform::kNoHandle);
  imgFireM.fill(platform::kNoHandle);
  imgHitMark.fill(platform::kNoHandle);
  imgPichun.fill(platform::kNoHandle);
  imgBombLaser.fill(platform::kNoHandle);
  imgGameOver = platform::kNoHandle;
  imgGameOverTeiji = platform::kNoHandle;
  offscreen640x320 = platform::kNoHandle;
  pauseCapture = platform::kNoHandle;
  // Sound handles are reached through the tables, so adding a table entry is enough to include it
  // in the reset.
  for (const SoundFile& effect : kSoundEffects) *effect.handle = platform::kNoHandle;
  for (const MusicFile& music : kMusic) *music.handle = platform::kNoHandle;
}

namespace {
// The call runs during static initialisation. The bool exists only so the call has somewhere to
// run.
[[maybe_unused]] const bool kGlobalsRegistered = registerGlobalsReset(resetCatalogueGlobals);
}  // namespace
