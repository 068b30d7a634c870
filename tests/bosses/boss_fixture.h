// SPDX-License-Identifier: MIT
// A boss alone in play with Yurika at (320, 400), each frame run in the
// session's order: move, act, tick. What the boss fires or calls in a frame
// is kept until the next frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/object_drawer.h"
#include "core/random.h"
#include "core/stg_object.h"
#include "enemies/enemy.h"
#include "enemies/enemy_play_fixture.h"

namespace boss_test {

// What one frame of a boss appended: bullets and familiars, in list order.
struct Volley {
  std::vector<STGObject*> bullets;
  std::vector<STGObject*> familiars;
};

class BossTest : public enemy_test::EnemyPlayTest {
 protected:
  BossTest() {
    putFile("sound\\SE\\extend_item.ogg", "sound");
    putFile("sound\\SE\\power_item.ogg", "sound");
    loadSoundEffects();
    for (int colour = 0; colour < 7; ++colour) {
      putPicture("graphic\\" + bulletPicturePath("mini", colour), 8, 8);
    }
    for (const char* rose : {"rose_red_00.png", "rose_blue_00.png"}) {
      putPicture(std::string("graphic\\bullets\\enemy\\rose\\") + rose, 8, 8);
    }
    headless->clearLog();
  }

  // The picture of a bullet's first frame from "bullets" on.
  std::string picturePath(const STGObject* bullet) const {
    if (bullet->drawer == nullptr || bullet->drawer->images.empty()) return "";
    const std::string path = headless->imagePath(bullet->drawer->images[0]);
    const std::size_t cut = path.find("bullets");
    return cut == std::string::npos ? path : path.substr(cut);
  }

  // One play frame; the bullets and familiars of the frame before go.
  Volley frame(Enemy& boss) {
    clearList(bullets);
    clearList(enemies);
    boss.move();
    boss.act(&bullets);
    Volley volley{{bullets.begin(), bullets.end()}, {enemies.begin(), enemies.end()}};
    boss.tick();
    return volley;
  }

  // Runs frames until the one at `count` has run and answers that frame.
  Volley runTo(Enemy& boss, int count) {
    Volley volley;
    while (boss.count <= count) volley = frame(boss);
    return volley;
  }

  int plays(const std::string& file) const {
    int n = 0;
    for (const auto& entry : headless->entries("play")) {
      if (entry.path.ends_with(file)) ++n;
    }
    return n;
  }

  // The effects in use of one kind, in pool order.
  static std::vector<EffectEntry> effectsOfKind(int kind) {
    std::vector<EffectEntry> found;
    for (const EffectEntry& entry : effectsInUse()) {
      if (entry.kind == kind) found.push_back(entry);
    }
    return found;
  }

  // A few bullets in play, as a defeat finds them.
  void putBullets(int n) {
    for (int i = 0; i < n; ++i) {
      bullets.push_back(new Bullet(200.0 + 10 * i, 300.0, 4.0, 0, 0, 0.25, 0, 0, nullptr));
    }
  }
};

// How many numbers the generator drew to go from `before` to `after`
// (-1 when more than 64).
inline int drawsBetween(std::uint32_t before, std::uint32_t after) {
  std::uint32_t state = before;
  for (int n = 0; n <= 64; ++n) {
    if (state == after) return n;
    state = state * 214013u + 2531011u;
  }
  return -1;
}

}  // namespace boss_test
