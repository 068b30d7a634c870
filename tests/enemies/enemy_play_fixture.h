// SPDX-License-Identifier: MIT
// A headless game folder with the crash sound, a player standing at a known
// spot and the enemy lists published, as during play. Pictures are missing
// unless a test puts them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/effect_pool.h"
#include "core/session_globals.h"
#include "core/stg_object.h"
#include "player/player.h"
#include "support/headless_fixture.h"

namespace enemy_test {

class EnemyPlayTest : public qmtest::HeadlessTest {
 protected:
  EnemyPlayTest() {
    putFile("sound\\SE\\crash.ogg", "sound");
    loadSoundEffects();
    player.x = kPlayerX;
    player.y = kPlayerY;
    inPlay.thePlayer = &player;
    inPlay.enemyList = &enemies;
    inPlay.enemyBulletList = &bullets;
    headless->clearLog();
  }
  ~EnemyPlayTest() override {
    clearList(enemies);
    clearList(bullets);
  }

  int crashPlays() const {
    int plays = 0;
    for (const auto& entry : headless->entries("play")) {
      if (entry.path.ends_with("crash.ogg")) ++plays;
    }
    return plays;
  }

  static std::vector<EffectEntry> effectsInUse() {
    std::vector<EffectEntry> used;
    for (const EffectEntry& entry : effectPool) {
      if (entry.inUse) used.push_back(entry);
    }
    return used;
  }

  // The file name of the first picture a drawer holds ("" when missing).
  std::string pictureOf(const STGObject& object) const {
    if (object.drawer == nullptr || object.drawer->images.empty()) return "";
    const std::string path = headless->imagePath(object.drawer->images[0]);
    return path.substr(path.find_last_of("\\/") + 1);
  }

  static constexpr double kPlayerX = 320.0;
  static constexpr double kPlayerY = 400.0;

  Player player;
  ObjectList enemies;
  ObjectList bullets;
};

// One play frame of an object as the session sees it after its creation:
// the tick that ends the frame it was made in, then the move of the next.
inline void step(STGObject& object, int frames = 1) {
  for (int i = 0; i < frames; ++i) {
    object.tick();
    object.move();
  }
}

// An object that hits with a chosen power, as a player shot does.
class Striker : public STGObject {
 public:
  explicit Striker(double strength) : strength_(strength) {}
  double power() override { return strength_; }

 private:
  double strength_;
};

}  // namespace enemy_test
