// SPDX-License-Identifier: MIT
// The headless game folder filled with the pictures and sounds of the player
// side, and the session globals the player touches back at their start.
// Draw and sound calls are read back from the platform's log.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/digit_string.h"
#include "assets/effect_pool.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "core/stg_object.h"
#include "platform/headless/headless_platform.h"
#include "support/headless_fixture.h"

namespace player_test {

using platform::headless::LogEntry;

struct Picture {
  const char* path;  // below graphic/
  int width;
  int height;
};

// Laser segments are 16 x 32, so a beam 100 pixels long is three whole
// segments and a 4-pixel tip.
inline const std::vector<Picture> kPictures = {
    {"bullets/my/bullet.png", 12, 24},
    {"bullets/my/laser_n/laser_n_00.png", 16, 32},
    {"bullets/my/laser_n/laser_n_01.png", 16, 32},
    {"bullets/my/laser_n/laser_n_02.png", 16, 32},
    {"bullets/my/laser_n/laser_n_03.png", 16, 32},
    {"bullets/my/laser_h/laser_h_00.png", 16, 32},
    {"bullets/my/laser_h/laser_h_01.png", 16, 32},
    {"bullets/my/laser_h/laser_h_02.png", 16, 32},
    {"bullets/my/laser_h/laser_h_03.png", 16, 32},
    {"bullets/enemy/knife/knife_00.png", 8, 20},
    {"bullets/enemy/knife/knife_01.png", 8, 20},
    {"bullets/enemy/knife/knife_02.png", 8, 20},
    {"bullets/enemy/heart/heart_pink_00.png", 16, 16},
    {"bullets/enemy/heart/heart_pink_01.png", 16, 16},
    {"bullets/enemy/heart/heart_pink_02.png", 16, 16},
    {"bullets/enemy/star/star_00.png", 16, 16},
    {"bullets/enemy/star/star_01.png", 16, 16},
    {"bullets/enemy/star/star_02.png", 16, 16},
    {"bullets/enemy/rose/rose_red_00.png", 52, 52},
    {"bullets/enemy/rose/rose_red_01.png", 44, 44},
    {"bullets/enemy/rose/rose_red_02.png", 30, 30},
    {"bullets/enemy/rose/rose_red_03.png", 20, 20},
    {"bullets/enemy/rose/rose_red_04.png", 10, 10},
    {"chara_dot/yurika/yurikaleft00.png", 32, 48},
    {"chara_dot/yurika/yurikaleft01.png", 32, 48},
    {"chara_dot/yurika/yurikaleft02.png", 32, 48},
    {"chara_dot/yurika/yurikastay00.png", 32, 48},
    {"chara_dot/yurika/yurikastay01.png", 32, 48},
    {"chara_dot/yurika/yurikastay02.png", 32, 48},
    {"chara_dot/yurika/yurikaright00.png", 32, 48},
    {"chara_dot/yurika/yurikaright01.png", 32, 48},
    {"chara_dot/yurika/yurikaright02.png", 32, 48},
    {"chara_dot/yurika/aura_1.png", 96, 96},
    {"chara_dot/yurika/aura_2.png", 96, 96},
    {"my_hantei/0001.png", 8, 8},
    {"my_hantei/0002.png", 8, 8},
    {"sys/circleGauge.png", 64, 64},
    {"cutIn/CutIn_yurika.png", 400, 300},
};

inline const std::vector<const char*> kSounds = {
    "sound/SE/power_item.ogg", "sound/SE/bomb_start.ogg",   "sound/SE/mycrash.ogg",
    "sound/SE/shot.ogg",       "sound/SE/tm2_shoot001.wav", "sound/SE/laser.ogg",
};

class PlayerSideTest : public qmtest::HeadlessTest {
 protected:
  // Whether the game folder holds the pictures (off: every picture missing).
  virtual bool withPictures() const { return true; }

  void SetUp() override {
    if (withPictures()) {
      for (const Picture& picture : kPictures) {
        putPicture(std::string("graphic/") + picture.path, picture.width, picture.height);
      }
    }
    for (const char* sound : kSounds) putFile(sound);
    loadPictures();
    loadSoundEffects();
    inPlay.enemyList = &enemies_;
    inPlay.enemyBulletList = &enemyBullets_;
    headless->clearLog();
  }

  void TearDown() override {
    clearList(enemies_);
    clearList(enemyBullets_);
  }

  // The live button words of this frame and the last, and the frame's
  // command made from them.
  static void holdButtons(int now, int prev = 0) {
    inputState.buttonsPrev[0] = prev;
    inputState.buttonsNow[0] = now;
    makeFrameCommand(ReplayByteMeaning::Play);
  }

  std::vector<LogEntry> logged(const std::string& op) const { return headless->entries(op); }

  // Pictures drawn centred, in order.
  std::vector<LogEntry> centredDraws() const { return logged("drawImageRotated"); }

  // Plays of the sound whose file name ends with `file`.
  int plays(const std::string& file) const {
    int found = 0;
    for (const LogEntry& entry : logged("play")) {
      if (entry.path.ends_with(file)) ++found;
    }
    return found;
  }

  // Effects in use, in pool order.
  static std::vector<EffectEntry> effectsInUse() {
    std::vector<EffectEntry> used;
    for (const EffectEntry& entry : effectPool) {
      if (entry.inUse) used.push_back(entry);
    }
    return used;
  }

  ObjectList enemies_;
  ObjectList enemyBullets_;
};

// A logged argument: "x=320 y=240 ..." -> arg(entry, "y") == "240".
inline std::string arg(const LogEntry& entry, const std::string& key) {
  const std::string prefix = key + "=";
  std::size_t start = 0;
  while (start < entry.args.size()) {
    std::size_t end = entry.args.find(' ', start);
    if (end == std::string::npos) end = entry.args.size();
    const std::string item = entry.args.substr(start, end - start);
    if (item.starts_with(prefix)) return item.substr(prefix.size());
    start = end + 1;
  }
  ADD_FAILURE() << "no argument " << key << " in " << entry.args;
  return {};
}

inline double num(const LogEntry& entry, const std::string& key) {
  return std::strtod(arg(entry, key).c_str(), nullptr);
}

// The picture file a logged draw used: "graphic\\...\\knife_01.png" -> "knife_01.png".
inline std::string fileOf(const LogEntry& entry) {
  const std::size_t slash = entry.path.find_last_of("\\/");
  return slash == std::string::npos ? entry.path : entry.path.substr(slash + 1);
}

}  // namespace player_test
