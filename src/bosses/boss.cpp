// SPDX-License-Identifier: MIT
#include "bosses/boss.h"

#include <initializer_list>

#include "assets/digit_string.h"
#include "assets/effect_pool.h"
#include "bosses/boss_parts.h"
#include "core/random.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "platform/platform.h"
#include "player/player.h"

namespace {

// The first hops of the first phase's cycle: 30 frames each.
constexpr int kPhase0Hops[] = {0, 60, 120, 180, 240, 300};

// A linear scan: true when t equals any listed frame.
bool contains(std::initializer_list<int> values, int t) {
  for (int value : values) {
    if (value == t) return true;
  }
  return false;
}

}  // namespace

// The base receives the boss's 11000 hit points and 30000-point reward. prevX and prevY start at
// the spawn point, so her first picture is the still one unless she has moved.
Boss::Boss(double initialX, double initialY, double initialRadius)
    : Enemy(nullptr, initialX, initialY, initialRadius, 0.0, 0.25, 11000.0, 30000),
      fromX(initialX),
      fromY(initialY),
      prevX(initialX),
      prevY(initialY),
      spriteStill("chara_dot\\rose\\rose_dot03.png", 1, 4),
      spriteLeftward("chara_dot\\rose\\rose_dot04.png", 1, 4),
      spriteRightward("chara_dot\\rose\\rose_dot06.png", 1, 4),
      spriteVertical("chara_dot\\rose\\rose_dot07.png", 1, 4),
      spritePose("chara_dot\\rose\\rose_rev_.png", 8, 6),
      cutIn("cutIn\\CutIn_rose.png", 1, 4) {}

void Boss::startGlide() {
  glideStart = count;
  fromX = x;
  fromY = y;
  // The player's x at this moment fixes the direction of every hop in this glide.
  glidePlayerX = playerXForAim();
  // Two numbers are drawn and only the second kept: replays depend on both.
  rand15();
  glideRandom = rand15();
}

void Boss::glideTo(double toX, double toY, int frames) {
  const GlidePoint point = glidePoint(fromX, fromY, toX, toY, glideStart, frames, count);
  x = point.x;
  y = point.y;
}

void Boss::hop(int frames) {
  // Example: glideRandom 1234 gives a height of 34 + 50 = 84.
  const double height = glideRandom % 100 + 50;
  // Example: from x 300 with the player at x 250 she hops left to 240. From x 200 she always hops
  // right, to 260, and from 450 always left.
  if ((fromX > 420 || glidePlayerX < fromX) && fromX >= 220) {
    glideTo(fromX - 60, height, frames);
  } else {
    glideTo(fromX + 60, height, frames);
  }
}

void Boss::move() {
  // Recorded even during the defeat pause, because defeat() compares against it.
  lastMoveFrame = sessionState.sessionFrame;
  // While the pause runs she does not move. The move that brings the timer to 0 asks for the
  // closing dialogue.
  if (defeatTimer != 0) {
    defeatTimer -= 1;
    if (defeatTimer == 0) requestPhase(GamePhase::DialogueFinal);
    return;
  }
  const int f = count;
  if (f <= kArrivalFrames) {
    // Whole-pixel steps toward (320, 150): the second terms divide integers.
    x = ((kArrivalFrames - f) * fromX) / 60 + (320 * f) / 60;
    y = ((kArrivalFrames - f) * fromY) / 60 + (150 * f) / 60;
  }
  // Her cycle starts at t = 0 on the last arrival frame and repeats every 2040 frames.
  if (phase == 0 && f >= kArrivalFrames) movePhase0((f - kArrivalFrames) % kPhase0Cycle);
  if (phase == 1) movePhase1(f - phaseStart);
  if (phase == 2) movePhase2(f - phaseStart);
}

void Boss::movePhase0(int t) {
  // Each hop frame and each long glide begins by recording a new origin and random height.
  if (contains({0, 60, 120, 180, 240, 300, 1720, 1780, 1950}, t)) startGlide();
  if (t == 660) posing = true;
  if (t == 1380) posing = false;
  // Each hop lasts from b through b + 30 inclusive, starting from the glide recorded at b.
  for (int b : kPhase0Hops) {
    if (t >= b && t <= b + 30) hop(30);
  }
  const double height = glideRandom % 100 + 50;
  if (t > 1720 && t <= 1780) glideTo(220, height, 60);
  if (t > 1780 && t <= 1880) glideTo(420, height, 100);
  if (t >= 1951 && t <= 2010) glideTo(320, 100, 60);
}

void Boss::movePhase1(int d) {
  if (d == 1) startGlide();
  if (d >= 1 && d <= 61) glideTo(320, 100, 60);
  // Patterns and hops begin 240 frames into the phase, then repeat every 2340 frames.
  if (d < kPatternDelay) return;
  const int t = (d - kPatternDelay) % kPhase1Cycle;
  if (contains({780, 900, 1020, 1500, 1620, 1740, 1860, 1980}, t)) startGlide();
  if (t == 0) posing = true;
  if (t == 540) posing = false;
  // The 60-frame hops end at these frames and start from the glides recorded at 780, 900 and 1020.
  for (int b : {840, 960, 1080}) {
    if (t >= b - 60 && t <= b) hop(60);
  }
  for (int b : {1530, 1650, 1770, 1890, 2010}) {
    if (t > b - 30 && t <= b) hop(30);
  }
}

void Boss::movePhase2(int d) {
  // The return to the middle starts at d = 1, and the cut-in follows at d = 50.
  if (d == 1) startGlide();
  if (d == 50) cutIn.startCutIn();
  if (d >= 2 && d <= 61) glideTo(320, 100, 60);
}

bool Boss::shielded() const {
  // With no player present she is never shielded.
  return inPlay.thePlayer != nullptr &&
         (inPlay.thePlayer->barrierState == 1 || inPlay.thePlayer->invulnTimer > 0);
}

bool Boss::onHit(DigitString* score, STGObject* other) {
  if (defeated) return false;
  // In phase 0, hits count only after frame 360, which is 300 frames after she arrives. In phases
  // 1 and 2 they count only 360 or 600 frames into the phase. The hit-point check below runs even
  // outside the window.
  const bool inWindow = (phase == 0 && count > 360) || (phase == 1 && count > phaseStart + 360) ||
                        (phase == 2 && count > phaseStart + 600 && !shielded());
  if (inWindow) hp -= other->power();
  if (hp <= 0.0) {
    // The points and the cleared bullets come before defeat(), as defeat() expects.
    addToDigits(scoreValue, *score);
    cancelEnemyBullets();
    defeat();
  }
  return false;
}

void Boss::onBombed() {
  // Already defeated: the pause runs on. Otherwise the bomb has just turned
  // every bullet into a cancel ring, so only the rest of the defeat is left.
  if (defeated) return;
  // A bomb brings no score pointer, so the points go to the session's score.
  addToDigits(scoreValue, sessionState.scoreDigits);
  defeat();
}

void Boss::defeat() {
  defeated = true;
  spawnEffect(EFFECT_BOSS_EXPLOSION, x, y, 1);
  // Her move of this frame, when still to come, counts the first frame off.
  defeatTimer = lastMoveFrame == sessionState.sessionFrame ? kDefeatPause : kDefeatPause + 1;
}

void Boss::draw() const {
  // Posing outranks horizontal movement, which outranks vertical, compared with where shown() last
  // saw her.
  const ObjectDrawer* sprite = &spriteStill;
  if (posing) {
    sprite = &spritePose;
  } else if (x > prevX) {
    sprite = &spriteRightward;
  } else if (x < prevX) {
    sprite = &spriteLeftward;
  } else if (y != prevY) {
    sprite = &spriteVertical;
  }
  auto& graphics = platform::graphics();
  // Red while she cannot be hurt.
  if (phase == 2 && shielded()) graphics.setBrightness(255, 100, 100);
  sprite->drawAt(static_cast<int>(x), static_cast<int>(y), angle, count);
  // The brightness is reset so the bar and later drawings are not tinted red.
  graphics.setBrightness(255, 255, 255);
  drawHitPointBar(hp, maxHp);
  cutIn.drawCutIn(0.0, 100);
}

void Boss::shown() {
  Enemy::shown();
  cutIn.advance();
  prevX = x;
  // Saved after the frame is shown, so the next draw() compares with the position last drawn.
  prevY = y;
}

void Boss::hashState(StateHasher& hasher) {
  Enemy::hashState(hasher);
  // The cut-in and the previous position only affect drawing, so they are hashed only when
  // withDrawers is set.
  if (hasher.withDrawers) {
    cutIn.hashState(hasher);
    hasher.add(prevX);
    hasher.add(prevY);
  }
  hasher.add(phase);
  hasher.add(fromX);
  hasher.add(fromY);
  hasher.add(glidePlayerX);
  hasher.add(glideRandom);
  hasher.add(phaseStart);
  hasher.add(posing);
  hasher.add(glideStart);
  hasher.add(defeatTimer);
  hasher.add(defeated);
  hasher.add(lastMoveFrame);
}
