// SPDX-License-Identifier: MIT
#include "player/player.h"

#include <algorithm>
#include <string>

#include "assets/catalogue.h"
#include "assets/digit_string.h"
#include "assets/effect_pool.h"
#include "assets/graphic_map.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "enemies/enemy.h"
#include "platform/platform.h"

namespace {

constexpr int kBarrierFrames = 480;
constexpr double kBarrierCost = 100.0;
constexpr double kGaugeFull = 500.0;
// Every new game and every death start with this much.
constexpr double kGaugeStart = 400.0;
// At death the player waits below the screen for 370 frames; for the first
// 70 of them she rises into view and cannot be steered.
constexpr int kRespawnFrames = 370;
// Death and continue set respawnTimer to 370. While it is above 300, move lifts her by slowSpeed
// (2.5) a frame, so about 70 frames carry her from y 600 to near 425, and at exactly 300 tick
// hands back control.
constexpr int kRespawnSteerable = 300;

void playEffectSound(platform::SoundHandle sound) {
  platform::sound().play(sound, platform::PlayMode::Once, true);
}

}  // namespace

Player::Player()
    : STGObject(320.0, 400.0, 1.0, 4.0, 0.0, 0.75, 0.0, 0, nullptr),
      invulnTimer(0),
      controllable(false),
      respawning(false),
      gameOverTimer(0),
      lives(0),
      gauge(0.0),
      slowSpeed(2.5),
      normalSpeed(4.0),
      laser(*this),
      direction(0),
      sprites{},
      barrierState(0),
      barrierTimer(0),
      auraTimer(0),
      respawnTimer(0),
      cutIn("cutIn\\CutIn_yurika.png", 1, 4) {
  // Each name joins the row word, a 0 and the frame index, so the left row's second frame is
  // yurikaleft01.png; draw skips any handle equal to kNoHandle.
  static const std::array<std::string, 3> rows = {"left", "stay", "right"};
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t k = 0; k < 3; ++k) {
      sprites[row][k] =
          graphicHandle("chara_dot\\yurika\\yurika" + rows[row] + "0" + std::to_string(k) + ".png");
    }
  }
}

Player::~Player() = default;

// A new game starts under control at (320, 400) with two lives and 400 of gauge, enough for four
// barrier presses.
void Player::resetForNewGame() {
  gauge = kGaugeStart;
  controllable = true;
  invulnTimer = 0;
  respawning = false;
  dead = false;
  count = 0;
  lives = 2;
  setDigits(0, sessionState.scoreDigits);
  x = 320.0;
  y = 400.0;
}

// Unlike a death, invulnTimer starts at 300 while respawnTimer starts at 370, so invulnerability
// runs out while respawnTimer is still 70 and she can be hit for the last 70 frames of the rise.
void Player::resetForContinue() {
  gauge = kGaugeFull;
  count = 0;
  lives = 2;
  setDigits(0, sessionState.scoreDigits);
  x = 320.0;
  y = 600.0;
  barrierState = 0;
  barrierTimer = 0;
  controllable = false;
  sessionState.killMultiplier = 1;
  invulnTimer = 300;
  respawnTimer = kRespawnFrames;
}

double Player::power() { return 0.0; }

void Player::move() {
  if (!controllable) {
    if (respawning && respawnTimer > kRespawnSteerable) y -= slowSpeed;
    laser.move();
    return;
  }

  int h = 0;
  int v = 0;
  if (frameCommand.has(REPLAY_LEFT)) h -= 1;
  if (frameCommand.has(REPLAY_RIGHT)) h += 1;
  if (frameCommand.has(REPLAY_UP)) v -= 1;
  if (frameCommand.has(REPLAY_DOWN)) v += 1;
  const bool slow = frameCommand.has(REPLAY_SLOW);

  direction = h;
  // 0.71 is near 1/√2: a diagonal at normal speed 4 moves 2.84 on each axis, about 4.02 in all,
  // not 5.66.
  const double factor = (h != 0 && v != 0) ? 0.71 : 1.0;
  speed = slow ? slowSpeed : normalSpeed;
  x += h * speed * factor;
  y += v * speed * factor;
  if (x <= 130.0) x = 130.0;
  if (x >= 510.0) x = 510.0;
  if (y <= 15.0) y = 15.0;
  if (y >= 449.0) y = 449.0;

  pressBarrier();
  laser.move();
}

// Each press that passes the gauge check costs 100 and moves barrier state on: none to barrier,
// barrier to boost, boost to a bomb. With gauge 250 the first two go through and the third is
// refused.
void Player::pressBarrier() {
  if (!frameCommand.has(REPLAY_BARRIER) || gauge < kBarrierCost) return;

  gauge -= kBarrierCost;
  switch (barrierState) {
    case 0:
      playEffectSound(seBombStart);
      barrierState = 1;
      barrierTimer = kBarrierFrames;
      invulnTimer = 30;
      break;
    case 1:
      playEffectSound(sePowerItem);
      cutIn.startCutIn();
      barrierState = 2;
      invulnTimer = 60;
      // Boost adds 50 frames but never past 480: 200 left becomes 250, 450 becomes 480.
      barrierTimer = std::min(barrierTimer + 50, kBarrierFrames);
      break;
    default:
      bomb();
      break;
  }
}

void Player::bomb() {
  playEffectSound(sePowerItem);
  if (inPlay.enemyBulletList != nullptr) {
    for (STGObject* bullet : *inPlay.enemyBulletList) {
      spawnEffect(EFFECT_CANCEL_RING, bullet->getX(), bullet->getY(), 1);
      bullet->dead = true;
    }
  }
  if (inPlay.enemyList != nullptr) {
    for (STGObject* object : *inPlay.enemyList) {
      // A bomb kill pays no score and leaves the multiplier alone; a boss
      // runs its own defeat.
      if (auto* enemy = dynamic_cast<Enemy*>(object)) {
        // Each Enemy loses 20 hp and onBombed runs only on those brought to 0 or below, but the
        // explosion is spawned for every object in the list, Enemy or not.
        enemy->hp -= 20.0;
        if (enemy->hp <= 0.0) enemy->onBombed();
      }
      spawnEffect(EFFECT_EXPLOSION, object->getX(), object->getY(), 1);
    }
  }
  // Integer division: a multiplier of 9 becomes 6, 4 becomes 2.
  sessionState.killMultiplier = (2 * sessionState.killMultiplier) / 3;
  invulnTimer = 240;
  barrierState = 0;
  barrierTimer = 0;
  auraTimer = 30;
  spawnEffect(EFFECT_BOMB_RING, x, y, 60);
}

// Only barrier state 1 absorbs a hit; in boost (state 2) a hit outside invulnerability is a death
// like any other.
bool Player::onHit(DigitString*, STGObject*) {
  if (invulnTimer != 0) return false;
  if (barrierState == 1) {
    // The barrier turns the hit into a bomb, which costs another 100.
    bomb();
    gauge = std::max(gauge - kBarrierCost, 0.0);
    return false;
  }

  sessionState.missCount += 1;
  barrierState = 0;
  barrierTimer = 0;
  respawnTimer = 0;
  respawning = true;
  playEffectSound(seMyCrash);
  spawnEffect(EFFECT_PLAYER_DEATH, x, y, 1);
  if (inPlay.enemyBulletList != nullptr) {
    for (STGObject* bullet : *inPlay.enemyBulletList) bullet->dead = true;
  }
  lives -= 1;
  gauge = kGaugeStart;
  x = 320.0;
  y = 600.0;  // below the screen
  invulnTimer = kRespawnFrames;
  respawnTimer = kRespawnFrames;
  // Unlike a bomb's cut, this keeps a multiplier of 1 at 1; 4 becomes 3 and 10 becomes 7.
  sessionState.killMultiplier = (2 * sessionState.killMultiplier - 2) / 3 + 1;
  laser.switchOff();
  controllable = false;
  addToDigits(1, sessionState.scoreDigits);
  // Lives start at 2, so the second death brings them to 0 and starts the 30-frame countdown.
  if (lives <= 0) gameOverTimer = 30;
  return false;
}

void Player::tick() {
  count += 1;
  laser.tick();
  if (gameOverTimer > 0) {
    gameOverTimer -= 1;
    // The continue menu follows, over the screen as it was last drawn.
    if (gameOverTimer == 0) requestPhase(GamePhase::ContinueMenu);
    return;
  }

  if (invulnTimer > 0) invulnTimer -= 1;
  if (barrierTimer > 0) barrierTimer -= 1;
  if (respawnTimer > 0) respawnTimer -= 1;
  // After a death both timers start at 370, so control returns 70 frames in, and invulnerability
  // is forced off at the end even if a later bomb had raised it.
  if (respawning) {
    if (respawnTimer == kRespawnSteerable) controllable = true;
    if (respawnTimer == 0) {
      invulnTimer = 0;
      respawning = false;
    }
  }

  // The gauge refills only without barrier or boost and while vulnerable.
  if (barrierState != 0 && barrierTimer == 0) barrierState = 0;
  // With lives left the gauge gains 0.093 a frame, so one press's 100 takes about 1076 frames to
  // earn back.
  if (barrierState == 0 && invulnTimer <= 0) gauge += lives == 0 ? 0.139 : 0.093;
  if (gauge > kGaugeFull) gauge = kGaugeFull;

  if (auraTimer > 0) auraTimer -= 1;
  count += 1;
}

void Player::shown() {
  STGObject::shown();
  cutIn.advance();
}

void Player::draw() const {
  auto& graphics = platform::graphics();
  // This tint also colours the laser, sprite and hit mark drawn below: orange in boost, red while
  // invulnerable. It lasts until the white reset after the gauge or at the end.
  if (barrierState == 2) {
    graphics.setBrightness(255, 200, 100);
  } else if (invulnTimer != 0) {
    graphics.setBrightness(255, 100, 100);
  }

  // Frames 0, 1, 2, 1, each for 4 play frames.
  int frame = (count / 8) % 4;
  if (frame == 3) frame = 1;

  laser.draw();

  const int px = static_cast<int>(x);
  const int py = static_cast<int>(y);
  auto drawCentred = [&](platform::ImageHandle image, double scale, double radians) {
    if (image == platform::kNoHandle) return;
    graphics.drawImageRotated(px, py, scale, radians, image, true);
  };
  const int row = std::clamp(direction + 1, 0, 2);
  drawCentred(sprites[static_cast<std::size_t>(row)][static_cast<std::size_t>(frame)], 1.0, 0.0);
  drawCentred(imgHitMark[(count / 4) % 2 == 0 ? 0 : 1], 1.0, 0.0);

  if (barrierTimer > 0) {
    if (barrierState == 2) graphics.setBrightness(255, 200, 0);
    const platform::ImageHandle gaugePicture = graphicHandle("sys\\circleGauge.png");
    if (gaugePicture != platform::kNoHandle) {
      // The gauge is barrierTimer as a whole percentage of 480: 240 frames left draws 50, 479
      // draws 99.
      graphics.drawCircleGauge(px, py, static_cast<double>((barrierTimer * 100) / kBarrierFrames),
                               gaugePicture);
    }
    graphics.setBrightness(255, 255, 255);
  }

  const platform::ImageHandle aura1 = graphicHandle("chara_dot\\yurika\\aura_1.png");
  const platform::ImageHandle aura2 = graphicHandle("chara_dot\\yurika\\aura_2.png");
  graphics.setBlendMode(platform::BlendMode::Add, 150);
  if (barrierState == 1) {
    drawCentred(aura1, 1.0, count * 0.01);
    drawCentred(aura2, 1.0, -count * 0.04);
  } else if (auraTimer > 0) {
    // After a bomb the aura grows from nothing over 30 frames.
    const double scale = (30 - auraTimer) * 0.1;
    // Scale rises 0.1 a frame: auraTimer 30 gives 0, 20 gives 1.0 and 1 gives 2.9. After a bomb
    // both pictures turn the same way; under a barrier they turn opposite ways.
    drawCentred(aura1, scale, count * 0.01);
    drawCentred(aura2, scale, count * 0.04);
  }
  graphics.setBlendMode(platform::BlendMode::None, 255);
  graphics.setBrightness(255, 255, 255);

  cutIn.drawCutIn(0.0, 200);
}

// The laser's state goes in between the speeds and direction. Sprite handles are not hashed, and
// the cut-in only when withDrawers is set.
void Player::hashState(StateHasher& hasher) {
  STGObject::hashState(hasher);
  hasher.add(invulnTimer);
  hasher.add(controllable);
  hasher.add(respawning);
  hasher.add(gameOverTimer);
  hasher.add(lives);
  hasher.add(gauge);
  hasher.add(slowSpeed);
  hasher.add(normalSpeed);
  laser.hashState(hasher);
  hasher.add(direction);
  hasher.add(barrierState);
  hasher.add(barrierTimer);
  hasher.add(auraTimer);
  hasher.add(respawnTimer);
  if (hasher.withDrawers) cutIn.hashState(hasher);
}
