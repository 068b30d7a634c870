// SPDX-License-Identifier: MIT
// Rose's attacks, phase by phase: what she fires and which familiars she
// calls at each frame of her cycles.
#include <numbers>
#include <string>

#include "assets/digit_string.h"
#include "bosses/boss.h"
#include "bosses/boss_parts.h"
#include "core/game_math.h"
#include "core/random.h"
#include "core/session_globals.h"
#include "enemies/bullet_rose.h"
#include "enemies/enemy_kinds.h"
#include "enemies/ienemy001.h"
#include "enemies/ienemy012.h"
#include "enemies/ienemy013.h"
#include "enemies/ienemy014.h"
#include "enemies/ienemy015.h"
#include "enemies/ienemy016.h"
#include "player/player.h"

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr const char* kGreenFairy = "mob\\mob1_green.png";
constexpr const char* kVioletFairy = "mob\\mob1_violet.png";

void callFamiliar(Enemy* familiar) {
  if (inPlay.enemyList != nullptr) {
    inPlay.enemyList->push_back(familiar);
  } else {
    delete familiar;
  }
}

}  // namespace

void Boss::act(ObjectList* enemyBullets) {
  if (defeated) return;
  if (count >= kArrivalFrames && phase == 0) {
    actPhase0(enemyBullets);
  } else if (count >= phaseStart + kPatternDelay && phase == 1) {
    actPhase1(enemyBullets);
  } else if (count >= phaseStart + kPatternDelay && phase == 2) {
    actPhase2(enemyBullets);
  }
  if (count % 50 == 0 && sessionState.killMultiplier > 1) sessionState.killMultiplier -= 1;
}

void Boss::actPhase0(ObjectList* enemyBullets) {
  const int t = (count - kArrivalFrames) % kPhase0Cycle;
  if (t % 60 == 0 && t <= 360) {
    // A ring of eight fungi spreading out around the aim.
    const int w = t / 60;
    const double a = aimAtPlayerTurns(x, y);
    for (int j = 0; j < 8; ++j) {
      auto* familiar = new IEnemy001(newEnemyDrawer(kGreenFairy), x, y, 12.0, 2.3,
                                     (j + 0.5) * 0.125 + a, 50.0, 50);
      familiar->bulletSpeed = 3.0;
      familiar->fanAngle = a;
      familiar->fireInterval = 40;
      familiar->colourIndex = w % 7;
      familiar->entered = false;
      callFamiliar(familiar);
    }
  }
  if (t >= 660 && t <= 660 + 6 * 119 && (t - 660) % 6 == 0) {
    // A spiral of speeding fairies leaving away from the player.
    const int i = (t - 660) / 6;
    const double theta = aimAtPlayerTurns(x, y) + 0.5 + 0.05 * i;
    callFamiliar(new IEnemy013(x + 16 * gmath::cos(kTau * theta), y + 16 * gmath::sin(kTau * theta),
                               12, theta));
  }
  if (t == 1560) {
    // Eight cross fairies along the top, one column lined up on the player.
    const int x0 = static_cast<int>(playerXForAim() - 53.33333333333333) % 66 + 120;
    for (int i = 0; i < 8; ++i) {
      callFamiliar(new IEnemy012(10, newEnemyDrawer(kGreenFairy),
                                 x0 - 66.66666666666667 + 66.66666666666667 * i, -10, 12, 2.0,
                                 0.047));
    }
  }
  if (t == 1800 || t == 1830 || t == 1860) {
    for (int o = 3; o <= 14; ++o) {
      fireBullet(enemyBullets, newStarDrawer(), x, y, 6.0, 3.2,
                 aimAtPlayerTurns(x, y) + (o - 7) * 0.012);
    }
  }

  if (count > 6000) hp = 7000.0;
  if (hp <= 7000.0) {
    phase = 1;
    phaseStart = count;
    posing = false;
  }
}

void Boss::actPhase1(ObjectList* enemyBullets) {
  const int t = (count - phaseStart - kPatternDelay) % kPhase1Cycle;
  if (t % 6 == 0 && t <= 6 * 89) {
    // A spiral of bursting fairies, violet and green by turns.
    const int i = t / 6;
    const double theta = i * 0.03333333333333333;
    auto* familiar = new IEnemy014(newEnemyDrawer(i % 2 == 0 ? kVioletFairy : kGreenFairy),
                                   x + 16 * gmath::cos(kTau * theta),
                                   y + 16 * gmath::sin(kTau * theta), 12.0, 1.6, theta, 10.0, 50);
    familiar->colourIndex = i % 7;
    callFamiliar(familiar);
  }
  if (t >= 780 && t <= 780 + 60 * 7 && (t - 780) % 60 == 0) {
    for (int o = 0; o < 5; ++o) {
      callFamiliar(new IEnemy015(x, y, 12, 3.0, aimAtPlayerTurns(x, y) + 0.2 * o));
    }
  }
  if (t >= 1500 && t <= 1500 + 30 * 19 && (t - 1500) % 30 == 0) {
    // Even fans are centred on the aim, odd ones fall between their hearts.
    const int p = ((t - 1500) / 30) % 2;
    for (int o = 0; o <= 14 + p; ++o) {
      fireBullet(enemyBullets, newHeartDrawer(), x, y, 4.0, 2.2,
                 aimAtPlayerTurns(x, y) + ((o - 7) - 0.5 * p) * 0.025);
    }
  }
  if (t >= 1500 && t <= 1500 + 50 * 11 && (t - 1500) % 50 == 0) {
    const int p = ((t - 1500) / 50) % 2;
    callFamiliar(new IEnemy016(newEnemyDrawer(p == 0 ? kVioletFairy : kGreenFairy), x, y, 12.0, 2.3,
                               aimAtPlayerTurns(x, y) + (2 * p - 1) * 0.2, 50.0, 10));
  }

  if (count - phaseStart > 7000) hp = 3000.0;
  if (hp <= 3000.0) {
    phase = 2;
    phaseStart = count;
    posing = false;
  }
}

void Boss::actPhase2(ObjectList* enemyBullets) {
  const int e = count - phaseStart - kPatternDelay;
  const int t = e % kPhase2Cycle;
  if (t % 150 == 0) {
    // A burst of twenty roses sinking on their ellipse, red bursts turning
    // one way and blue ones the other; the middle two stand at fixed places.
    const int i = t / 150;
    const int p = i % 2;
    const std::string picture =
        p == 0 ? "bullets\\enemy\\rose\\rose_red_.png" : "bullets\\enemy\\rose\\rose_blue_.png";
    const double u = (rand15() % 1000) / 1000.0;
    double cx = playerXForAim() + (160 * p - 80);
    if (cx < 140) cx = 140;
    if (cx > 500) cx = 500;
    if (i == 1) cx = 400;
    if (i == 2) cx = 240;
    const int sign = 2 * p - 1;
    for (int n = 0; n < 20; ++n) {
      const int m = 3 * n;
      enemyBullets->push_back(new BulletRose(sign * (((e / 150) + m) * 3 % 180) + 180, picture, cx,
                                             -80, (n + u) * 0.05, sign * 0.001));
    }
  }
  if (e % 20 == 0) fireKnifeCurtain(enemyBullets, 3.2, 0.24 + 0.02 * ((e / 20) % 2));
}
