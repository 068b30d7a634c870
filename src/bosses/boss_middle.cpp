// SPDX-License-Identifier: MIT
#include "bosses/boss_middle.h"

#include <numbers>

#include "assets/catalogue.h"
#include "assets/digit_string.h"
#include "assets/effect_pool.h"
#include "bosses/boss_parts.h"
#include "core/game_math.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "enemies/bullet_sin_curve.h"
#include "enemies/enemy_kinds.h"
#include "enemies/ienemy001.h"
#include "platform/platform.h"
#include "player/player.h"

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr int kArrivalFrames = 60;
constexpr int kCycleFrames = 1260;
constexpr double kPhase2Hp = 1500.0;
constexpr int kForcedPhase2After = 5040;

// Where the first cycle's glides start, where they go and how long they take.
struct FirstPhaseGlide {
  int start;
  double toX;
  double toY;
  int frames;
};
constexpr FirstPhaseGlide kFirstPhaseGlides[] = {{420, 220, 100, 30},
                                                 {510, 420, 100, 30},
                                                 {600, 180, 50, 60},
                                                 {720, 460, 150, 360},
                                                 {1140, 320, 100, 60}};

}  // namespace

BossMiddle::BossMiddle(bool* stageDone, double initialX, double initialY, double initialRadius)
    : Enemy(nullptr, initialX, initialY, initialRadius, 0.0, 0.25, 4000.0, 200),
      stageDoneFlag(stageDone),
      fromX(initialX),
      fromY(initialY),
      spriteFront("mid\\mid_dot_.png", 3, 4),
      spriteRight("mid\\mid_dot_right_.png", 3, 4),
      spriteLeft("mid\\mid_dot_left_.png", 3, 4),
      prevX(initialX),
      prevY(initialY),
      cutIn("cutIn\\CutIn_chill.png", 1, 4) {}

void BossMiddle::startGlide() {
  glideStart = count;
  fromX = x;
  fromY = y;
}

void BossMiddle::glideTo(double toX, double toY, int frames) {
  const GlidePoint point = glidePoint(fromX, fromY, toX, toY, glideStart, frames, count);
  x = point.x;
  y = point.y;
}

void BossMiddle::move() {
  const int f = count;
  if (f <= kArrivalFrames) {
    x = ((kArrivalFrames - f) / 60.0) * fromX + (f / 60.0) * 320;
    y = ((kArrivalFrames - f) / 60.0) * fromY + (f / 60.0) * 100;
  }
  if (phase2) {
    moveSecondPhase();
  } else {
    moveFirstPhase();
  }
}

void BossMiddle::moveFirstPhase() {
  // Before her arrival ends t is negative and matches no glide.
  const int t = (count - kArrivalFrames) % kCycleFrames;
  for (const FirstPhaseGlide& glide : kFirstPhaseGlides) {
    if (t == glide.start) startGlide();
    if (t >= glide.start && t <= glide.start + glide.frames) {
      glideTo(glide.toX, glide.toY, glide.frames);
    }
  }
}

void BossMiddle::moveSecondPhase() {
  const int d = count - phase2Start;
  if (d == 1) startGlide();
  if (d == 51) cutIn.startCutIn();
  if (d >= 1 && d <= 61) glideTo(320, 100, 60);
  if (d >= 180) {
    // Swaying between x 260 and x 380, 90 frames each way.
    if (d % 90 == 0) startGlide();
    glideTo(d % 180 <= 89 ? 260 : 380, 100, 90);
  }
}

void BossMiddle::act(ObjectList* enemyBullets) {
  if (!phase2 && count >= kArrivalFrames) actFirstPhase(enemyBullets);
  if (phase2 && count >= phase2Start + 120) actSecondPhase(enemyBullets);
  if (count % 50 == 0 && sessionState.killMultiplier > 1) sessionState.killMultiplier -= 1;
}

void BossMiddle::actFirstPhase(ObjectList* enemyBullets) {
  const int t = (count - kArrivalFrames) % kCycleFrames;
  if (t < 240 && t % 3 == 0) fireRing(enemyBullets, t);
  if (t >= 360 && t < 600) fireArms(enemyBullets, t);
  if (t >= 720 && t < 1140 && (t - 720) % 30 == 0) releaseFamiliars(t);

  if (count > kForcedPhase2After) hp = kPhase2Hp;
  if (hp <= kPhase2Hp) {
    phase2 = true;
    phase2Start = count;
  }
}

// Eight points on a circle that shrinks through her and out the other side,
// each leaving a blue bullet outward and, on even steps, a heart across it.
void BossMiddle::fireRing(ObjectList* enemyBullets, int t) {
  const int k = t / 3;
  const int r = k % 20;
  if (r == 0) aim = aimAtPlayerTurns(x, y);
  const double ringRadius = 2 * (48 - k);
  for (int j = 0; j < 8; ++j) {
    const double a = j * 0.125 + aim;
    const gmath::SinCos turn = gmath::sinCos(kTau * a);
    const double px = x + ringRadius * turn.cos;
    const double py = y + ringRadius * turn.sin;
    fireBullet(enemyBullets, newColorBulletDrawer("mini", 4), px, py, 4.0, 3.0 - 0.1 * r, a);
    if (r % 2 == 0) fireBullet(enemyBullets, newHeartDrawer(), px, py, 5.0, 4.0, a + 0.25, 0.001);
  }
  aim += 0.005;
}

// Three sweeps of two six-armed stars closing in on the aim from 0.6 turns
// to either side, with a stream of hearts along the aim.
void BossMiddle::fireArms(ObjectList* enemyBullets, int t) {
  const int v = (t - 360) / 90;
  const int sinceBase = (t - 360) % 90;
  if (sinceBase == 0) aim = aimAtPlayerTurns(x, y);
  if (sinceBase % 2 == 0 && sinceBase <= 58) {
    const int n = sinceBase / 2;
    for (int s = -1; s <= 1; s += 2) {
      for (int j = 0; j < 6; ++j) {
        fireBullet(enemyBullets, newColorBulletDrawer("mini", (n + 20 * v) % 7), x, y, 4.0, 2.5,
                   (30 - n) * s * 0.02 + aim + j / 6.0);
      }
    }
  }
  if (sinceBase % 6 == 0 && sinceBase <= 54) {
    fireBullet(enemyBullets, newHeartDrawer(), x, y, 4.0, 3.0, aim);
  }
}

// A violet and a green fungus flying apart sideways, firing faster in every
// later cycle.
void BossMiddle::releaseFamiliars(int t) {
  if (inPlay.enemyList == nullptr) return;
  const int w = (t - 720) / 30;
  const int cycle = (count - kArrivalFrames) / kCycleFrames;
  const char* const pictures[2] = {"mob\\mob1_violet.png", "mob\\mob1_green.png"};
  for (int i = 0; i < 2; ++i) {
    auto* familiar = new IEnemy001(newEnemyDrawer(pictures[i]), x, y, 12.0, 1.0, 0.5 * i, 50.0, 50);
    familiar->bulletSpeed = 3.5;
    familiar->fanAngle = aimAtPlayerTurns(x, y);
    familiar->fireInterval = 20 - 3 * cycle;
    familiar->colourIndex = w % 7;
    familiar->entered = false;
    inPlay.enemyList->push_back(familiar);
  }
}

void BossMiddle::actSecondPhase(ObjectList* enemyBullets) {
  const int d = count - phase2Start - 120;
  if (d % 6 == 0) {
    // Two mirrored waves whose wavelength shortens from 700 to 350: after
    // the distance to the player one is at its crest, the other at its
    // trough.
    const double wavelength = d <= 350 ? 700 - d : 350;
    const PlayerOffset toPlayer = offsetToPlayer(x, y);
    const double distance = gmath::sqrt(toPlayer.dx * toPlayer.dx + toPlayer.dy * toPlayer.dy);
    const double towardPlayer = aimAtPlayerTurns(x, y);
    for (int m = 0; m < 2; ++m) {
      enemyBullets->push_back(new BulletSinCurve(newHeartDrawer(), x, y, 5.0, 3.0, towardPlayer,
                                                 wavelength, wavelength * 0.5 / std::numbers::pi,
                                                 0.25 - distance / wavelength + 0.5 * m));
    }
  }
  if (d % 10 == 0) fireKnifeCurtain(enemyBullets, 4.8, 0.25);
}

bool BossMiddle::onHit(DigitString* score, STGObject* other) {
  const bool inWindow = phase2 ? count > phase2Start + 300 : count > 280;
  if (inWindow) hp -= other->power() * 0.91;
  if (!(hp <= 0.0)) return false;
  cancelEnemyBullets();
  payDefeat(*score);
  return true;
}

void BossMiddle::onBombed() {
  // The bomb has already turned every bullet into a cancel ring.
  if (dead) return;
  payDefeat(sessionState.scoreDigits);
  dead = true;
}

void BossMiddle::payDefeat(DigitString& score) {
  platform::sound().play(seExtendItem, platform::PlayMode::Once, true);
  if (inPlay.thePlayer != nullptr) inPlay.thePlayer->lives += 1;
  spawnPopup(240, 100, "Extended!!");
  if (stageDoneFlag != nullptr) *stageDoneFlag = true;
  // Paid once: neither multiplied nor raising the multiplier.
  addToDigits(scoreValue, score);
  spawnEffect(EFFECT_BOSS_EXPLOSION, x, y, 1);
}

void BossMiddle::draw() const {
  // Her "left" pictures are the ones shown while she moves right.
  const ObjectDrawer* sprite = &spriteFront;
  if (x > prevX) {
    sprite = &spriteLeft;
  } else if (x < prevX || y != prevY) {
    sprite = &spriteRight;
  }
  sprite->drawAt(static_cast<int>(x), static_cast<int>(y), angle, count);
  drawHitPointBar(hp, maxHp);
  cutIn.drawCutIn(0.0, 100);
}

void BossMiddle::shown() {
  Enemy::shown();
  cutIn.advance();
  prevX = x;
  prevY = y;
}

void BossMiddle::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  if (hasher.withDrawers) {
    cutIn.hashState(hasher);
    hasher.add(prevX);
    hasher.add(prevY);
  }
  hasher.add(fromX);
  hasher.add(fromY);
  hasher.add(aim);
  hasher.add(phase2);
  hasher.add(phase2Start);
  hasher.add(glideStart);
}
