// SPDX-License-Identifier: MIT
#include "enemies/stage1l.h"

#include "assets/catalogue.h"
#include "assets/graphic_map.h"
#include "core/random.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "core/stg_object.h"
#include "enemies/ienemy007.h"
#include "enemies/ienemy009.h"
#include "enemies/ienemy011.h"
#include "enemies/ienemy012.h"
#include "enemies/itoybox004.h"
#include "enemies/itoybox005.h"
#include "enemies/stage_spawns.h"
#include "platform/platform.h"

namespace {

// The count at which the lamps come on and the room replaces the aisle.
constexpr int kRoomLit = 3700;
constexpr int kFlashFrames = 50;

// Four bears in a row, each throwing knife fans from both sides.
void spawnBearRow(ObjectList& enemies, double firstX, const char* picture, double bulletSpeed) {
  for (int i = 0; i < 4; ++i) {
    auto* bear = new IEnemy007(newEnemyDrawer(picture), firstX + 30 * i, -10, 16, 0, 0, 50, 200);
    bear->fireInterval = 8;
    bear->burstsPerAim = 6;
    bear->bulletSpeed = bulletSpeed;
    enemies.push_back(bear);
  }
}

// Eight pieces of a tea set circling a sinking centre, then their toy box.
void spawnTeaSetWave(ObjectList& enemies, int k) {
  static const char* const kPictures[4] = {"mob\\mob7_teapot.png", "mob\\mob6_coffeecup.png",
                                           "mob\\mob6_coffeepot.png", "mob\\mob7_teacup.png"};
  const double cx = 240 + 160 * (k % 2);
  for (int i = 0; i < 8; ++i) {
    auto* piece = new IEnemy009();
    piece->drawer = newEnemyDrawer(kPictures[i % 4]);
    piece->orbitCentreX = cx;
    piece->orbitCentreY = -120;
    piece->orbitRadius = 100;
    piece->orbitPhase = i * 0.125;
    piece->orbitRate = 1.0 / 300;
    piece->speed = 1.2;
    piece->angle = piece->orbitPhase;
    piece->angularSpeed = piece->orbitRate;
    piece->radius = 16;
    piece->hp = 80;
    piece->maxHp = 80;
    piece->scoreValue = 200;
    piece->fireInterval = 32;
    enemies.push_back(piece);
  }
  const char* box = k % 2 == 0 ? "mob\\Toybox_red.png" : "mob\\Toybox_red02.png";
  enemies.push_back(new IToyBox005(newEnemyDrawer(box), cx, -120, 24, 1.2, 50, 200, k % 2));
}

void spawnRingBear(ObjectList& enemies, int k) {
  auto* bear = new IEnemy011(newEnemyDrawer("mob\\mob4_stfbear_brown.png"), (k + 0.5) * 40 + 120,
                             -10, 16, 0, 0.25, 50, 200);
  bear->bulletSpeed = 2;
  bear->fireInterval = 30;
  enemies.push_back(bear);
}

// A pair of cross-laying fairies, closing in toward the middle row by row.
void spawnFairyPair(ObjectList& enemies, int k) {
  const int m = 3 - k;
  for (int i : {-1, 1}) {
    const char* picture =
        ((i + 1) / 2 + k) % 2 == 0 ? "mob\\mob1_violet.png" : "mob\\mob1_green.png";
    enemies.push_back(
        new IEnemy012(4, newEnemyDrawer(picture), 320 + 60 * i * m, -10, 12, 2.3, 0.06));
  }
}

}  // namespace

STAGE1L::STAGE1L(int initialBaseCount) : baseCount(initialBaseCount) {}

bool STAGE1L::overlayShown() const { return count < kRoomLit; }

void STAGE1L::script(Player*, ObjectList* enemiesList) {
  ObjectList& enemies = *enemiesList;
  const int t = count;
  if (t == 1) {
    spawnBearRow(enemies, 370, "mob\\mob4_stfbear_brown.png", 2.5);
    enemies.push_back(
        new IToyBox004(newEnemyDrawer("mob\\Toybox_blue.png"), 195, -10, 24, 1.2, 50, 200, 0));
  }
  if (t == 300) {
    spawnBearRow(enemies, 150, "mob\\mob4_stfbear_white.png", 3);
    enemies.push_back(
        new IToyBox004(newEnemyDrawer("mob\\Toybox_blue02.png"), 445, -10, 24, 1.2, 50, 200, 0.5));
  }
  if (t >= 720 && t <= 1620 && (t - 720) % 300 == 0) {
    // Like the fungus waves' draw: no effect on the wave, but it must be made.
    rand15();
    spawnTeaSetWave(enemies, (t - 720) / 300);
  }
  if (t >= 1920 && t <= 2160 && (t - 1920) % 30 == 0) spawnRingBear(enemies, (t - 1920) / 30);
  if (t >= 2400 && t <= 2640 && (t - 2400) % 120 == 0) spawnFairyPair(enemies, (t - 2400) / 120);
  if (t >= 2820 && t <= 3240 && (t - 2820) % 60 == 0) {
    // The same rows as the first half's, with the other gunners inside.
    const int p = ((t - 2820) / 60) % 2;
    spawnRoseBoxRow(enemies, p, 1 - p);
  }
  if (t == 3800) {
    spawnBoss(enemies);
    platform::sound().stop(bgmStage);
    platform::sound().play(bgmBoss, platform::PlayMode::Loop, true);
  }
  if (t == 3859) requestPhase(GamePhase::DialogueSecond);

  // Once the room is empty after the boss arrived, the closing dialogue
  // follows 200 frames later (the boss's own defeat usually comes first).
  if (t > 3800 && enemies.empty() && endCountdown == 0) endCountdown = 200;
  if (endCountdown > 0) {
    endCountdown -= 1;
    if (endCountdown == 0) requestPhase(GamePhase::DialogueFinal);
  }
}

STAGE* STAGE1L::nextStage() { return new STAGE1L(count); }

void STAGE1L::drawBackground() const {
  if (count < kRoomLit) {
    drawAisle(baseCount + count);
    return;
  }
  platform::Graphics& graphics = platform::graphics();
  graphics.drawImage(120, 0, graphicHandle("bkg\\1_1\\bg0201_room.png"), false);
  if (count < kRoomLit + kFlashFrames) {
    graphics.setBlendMode(platform::BlendMode::Add, (kRoomLit + kFlashFrames - count) * 255 / 50);
    graphics.drawBox(120, 0, 540, 480, platform::kWhite, true);
    graphics.setBlendMode(platform::BlendMode::None, 255);
  }
}

void STAGE1L::hashState(StateHasher& hasher) {
  STAGE::hashState(hasher);
  hasher.add(baseCount);
  hasher.add(endCountdown);
}
