// SPDX-License-Identifier: MIT
// A lone enemy kind in play with Yurika at (320, 400), each frame replayed
// in the session's order: move, leaving test, act, draw, tick.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/object_drawer.h"
#include "core/session_globals.h"
#include "core/stg_object.h"
#include "enemies/enemy.h"
#include "enemies/ienemy001.h"
#include "enemies/ienemy002.h"
#include "enemies/ienemy003.h"
#include "enemies/ienemy004.h"
#include "enemies/ienemy005.h"
#include "enemies/ienemy006.h"
#include "enemies/ienemy007.h"
#include "enemies/ienemy008.h"
#include "enemies/ienemy009.h"
#include "enemies/ienemy010.h"
#include "enemies/ienemy011.h"
#include "enemies/ienemy012.h"
#include "enemies/ienemy013.h"
#include "enemies/ienemy014.h"
#include "enemies/ienemy015.h"
#include "enemies/ienemy016.h"
#include "enemy_play_fixture.h"
#include "player/player.h"

namespace enemy_kinds_test {

inline constexpr double kTau = 2.0 * std::numbers::pi;

// The direction from (x, y) to (px, py) in turns.
inline double turnsTo(double x, double y, double px, double py) {
  return std::atan2(py - y, px - x) / kTau;
}

// What one frame of an enemy did.
struct Frame {
  double x;
  double y;
  bool outside;
  // The bullets its act appended this frame, in list order; they live in
  // the fixture's bullet list until the next step.
  std::vector<STGObject*> volley;
};

class EnemyKindTest : public enemy_test::EnemyPlayTest {
 protected:
  void putPlayer(double x, double y) {
    player.x = x;
    player.y = y;
  }

  // One play frame of `enemy`; the bullets of the frame before are dropped.
  Frame step(Enemy& enemy) {
    clearList(bullets);
    enemy.move();
    const bool outside = enemy.isOutside();
    const std::size_t before = bullets.size();
    enemy.act(&bullets);
    Frame frame{enemy.x, enemy.y, outside, {}};
    std::size_t index = 0;
    for (STGObject* bullet : bullets) {
      if (index++ >= before) frame.volley.push_back(bullet);
    }
    enemy.draw();
    for (STGObject* bullet : frame.volley) bullet->draw();
    enemy.tick();
    return frame;
  }

  // Steps until frame `t` has run and answers that frame.
  Frame runTo(Enemy& enemy, int t) {
    Frame frame = step(enemy);
    while (enemy.count <= t) frame = step(enemy);
    return frame;
  }

  // Every "mini" and "nano" colour picture, the knife, star and rose
  // pictures, so a bullet's drawer tells which picture it was given.
  void putBulletPictures() {
    for (const char* kind : {"mini", "nano"}) {
      for (int colour = 0; colour < 7; ++colour) {
        putPicture("graphic\\" + bulletPicturePath(kind, colour), 8, 8);
      }
    }
    for (const char* path :
         {"bullets\\enemy\\knife\\knife_00.png", "bullets\\enemy\\star\\star_00.png",
          "bullets\\enemy\\rose\\rose_red_mini.png", "bullets\\enemy\\rose\\rose_blue_mini.png"}) {
      putPicture(std::string("graphic\\") + path, 8, 8);
    }
  }

  // The picture path of a bullet's first frame from "bullets" on:
  // "bullets\\enemy\\nano\\red.png".
  std::string picturePath(const STGObject* bullet) const {
    if (bullet->drawer == nullptr || bullet->drawer->images.empty()) return "";
    std::string path = headless->imagePath(bullet->drawer->images[0]);
    const std::size_t cut = path.find("bullets");
    return cut == std::string::npos ? path : path.substr(cut);
  }
};

// The enemies as the stages, toy boxes and boss make them, with Yurika at
// (320, 400).
inline std::unique_ptr<Enemy> fungus() {
  auto e = std::make_unique<IEnemy001>(newEnemyDrawer("mob\\mob5_fungi_red.png"), 145.0, -90.0,
                                       18.0, 1.2, 0.25, 50.0, 200);
  e->bulletSpeed = 3.0;
  e->fanAngle = 0.2;
  e->fireInterval = 24;
  e->colourIndex = 3;
  return e;
}

template <class Bear>
std::unique_ptr<Bear> bear(double x) {
  return std::make_unique<Bear>(newEnemyDrawer("mob\\mob4_stfbear_white.png"), x, -10.0, 16.0, 0.0,
                                0.0, 50.0, 200);
}

inline std::unique_ptr<Enemy> hoveringBear() { return bear<IEnemy002>(220.0); }

inline std::unique_ptr<Enemy> knifeBear() {
  auto e = bear<IEnemy007>(370.0);
  e->fireInterval = 8;
  e->burstsPerAim = 6;
  e->bulletSpeed = 2.5;
  return e;
}

inline std::unique_ptr<Enemy> ringBear() {
  auto e = bear<IEnemy011>(140.0);
  e->bulletSpeed = 2.0;
  e->fireInterval = 30;
  return e;
}

inline std::unique_ptr<Enemy> divingRobot() {
  // The target above the top edge is taken as y 0.
  return std::make_unique<IEnemy003>(320.0, 260.0, 100.0, -40.0, 20.0, 2.0,
                                     newEnemyDrawer("mob\\mob3_robot_blue.png"), 5);
}

inline std::unique_ptr<IEnemy004> bat(double angularSpeed) {
  auto e = std::make_unique<IEnemy004>(newEnemyDrawer("mob\\mob2_bat_small.png"), 160.0, -10.0,
                                       24.0, 3.0, 0.25, 40.0, 200);
  e->angularSpeed = angularSpeed;
  e->turnStart = 15;
  e->fireInterval = 32;
  e->colourIndex = 4;
  return e;
}

inline std::unique_ptr<Enemy> bendingBat() { return bat(-0.003); }

inline std::unique_ptr<Enemy> sinkingRobot() {
  return std::make_unique<IEnemy005>(320.0, 224.0, 200.0, 104.0, 18.0, 2.0, 0.25, 2.3,
                                     newEnemyDrawer("mob\\mob3_robot_green.png"), 9);
}

inline std::unique_ptr<Enemy> roseGunner() {
  return std::make_unique<IEnemy006>(320.0, 256.0, 200.0, 136.0, 12.0, 2.0, 0.25, 0.08,
                                     newEnemyDrawer("mob\\mob1_green.png"), 1);
}

inline std::unique_ptr<Enemy> ringBat() {
  return std::make_unique<IEnemy008>(3, 320.0, 360.0, 200.0, 150.0, 12.0, 2.0, 0.5,
                                     newEnemyDrawer("mob\\mob2_bat_large.png"), 6);
}

inline std::unique_ptr<Enemy> teapot() {
  auto e = std::make_unique<IEnemy009>(newEnemyDrawer("mob\\mob7_teapot.png"), 240.0, -10.0, 16.0,
                                       1.2, 0.125, 80.0, 200);
  e->orbitCentreX = 240.0;
  e->orbitCentreY = -120.0;
  e->orbitRadius = 100.0;
  e->orbitPhase = 0.125;
  e->orbitRate = 1.0 / 300.0;
  e->fireInterval = 32;
  return e;
}

inline std::unique_ptr<Enemy> chargingFungus() {
  auto e = std::make_unique<IEnemy010>(newEnemyDrawer("mob\\mob5_fungi_green.png"), 320.0, 300.0,
                                       18.0, 2.0, 0.25, 50.0, 200);
  e->startX = 320.0;
  e->startY = 300.0;
  e->targetX = 224.0;
  e->targetY = 50.0;
  e->bulletSpeed = 2.5;
  e->fireInterval = 32;
  e->colourIndex = 6;
  return e;
}

inline std::unique_ptr<Enemy> crossFairy() {
  return std::make_unique<IEnemy012>(4, newEnemyDrawer("mob\\mob1_violet.png"), 140.0, -10.0, 12.0,
                                     2.3, 0.06);
}

inline std::unique_ptr<Enemy> speedingFairy() {
  return std::make_unique<IEnemy013>(320.0, 100.0, 12.0, 0.25);
}

inline std::unique_ptr<Enemy> burstingFairy() {
  auto e = std::make_unique<IEnemy014>(newEnemyDrawer("mob\\mob1_violet.png"), 300.0, 100.0, 12.0,
                                       0.5, 0.25, 10.0, 10);
  e->colourIndex = 1;
  return e;
}

inline std::unique_ptr<Enemy> starFairy() {
  return std::make_unique<IEnemy015>(320.0, 100.0, 12.0, 1.0, 0.25);
}

inline std::unique_ptr<Enemy> waveFairy() {
  return std::make_unique<IEnemy016>(newEnemyDrawer("mob\\mob1_violet.png"), 320.0, 100.0, 12.0,
                                     2.0, 0.25, 10.0, 10);
}

}  // namespace enemy_kinds_test
