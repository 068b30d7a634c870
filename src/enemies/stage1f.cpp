// SPDX-License-Identifier: MIT
#include "enemies/stage1f.h"

#include "assets/catalogue.h"
#include "core/random.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "core/stg_object.h"
#include "enemies/ienemy001.h"
#include "enemies/ienemy002.h"
#include "enemies/ienemy004.h"
#include "enemies/itoybox001.h"
#include "enemies/itoybox002.h"
#include "enemies/stage1l.h"
#include "enemies/stage_spawns.h"
#include "platform/platform.h"

namespace {

// A stuffed bear dropping in from just above the playfield.
void spawnBear(ObjectList& enemies, double x, const char* picture) {
  enemies.push_back(new IEnemy002(newEnemyDrawer(picture), x, -10, 16, 0, 0, 50, 200));
}

// Two bats side by side, bending toward the middle of the playfield.
void spawnBatPair(ObjectList& enemies, int k, double x1, double x2, double turnRate) {
  static const char* const kPictures[4] = {"mob\\mob2_bat_small.png", "mob\\mob2_bat_large.png",
                                           "mob\\mob2_bat_small_blue.png",
                                           "mob\\mob2_bat_large_green.png"};
  // Colours pair with the pictures through k % 4, and the fourth style uses colour 4 rather than
  // 3.
  static const int kColours[4] = {0, 1, 2, 4};
  for (double x : {x1, x2}) {
    // The turn rate, turn start, fire interval and colour are set on the new bat after
    // construction rather than passed in.
    auto* bat = new IEnemy004(newEnemyDrawer(kPictures[k % 4]), x, -10, 24, 3, 0.25, 40, 200);
    bat->angularSpeed = turnRate;
    bat->turnStart = 15;
    bat->fireInterval = 32;
    bat->colourIndex = kColours[k % 4];
    enemies.push_back(bat);
  }
}

void spawnFungus(ObjectList& enemies, int k, double x, double y, const char* picture,
                 int scoreValue, double fanAngle) {
  // Each fungus is filled in field by field from an empty IEnemy001, with hp and maxHp both 50.
  auto* fungus = new IEnemy001();
  fungus->drawer = newEnemyDrawer(picture);
  fungus->x = x;
  fungus->y = y;
  fungus->radius = 18;
  fungus->speed = 1.2;
  fungus->angle = 0.25;
  fungus->hp = 50;
  fungus->maxHp = 50;
  fungus->scoreValue = scoreValue;
  fungus->fanAngle = fanAngle;
  fungus->bulletSpeed = 3;
  fungus->fireInterval = 24;
  fungus->colourIndex = k % 7;
  fungus->entered = false;
  enemies.push_back(fungus);
}

// A column of three fungi with a blue toy box behind them.
void spawnFungusWave(ObjectList& enemies, int k) {
  // (3k) % 7 for k 0 to 6 gives columns 0, 3, 6, 2, 5, 1 and 4, so the seven waves use each
  // 50-pixel column once. For example, k 1 gives x = 3.5 * 50 + 120 = 295.
  const double x = ((3 * k) % 7 + 0.5) * 50 + 120;
  // fanA and fanB swap between 0.2 and 0.3 each wave, so the green middle fungus always has the
  // other fan from the red ones.
  const double fanA = 0.2 + 0.1 * (k % 2);
  const double fanB = 0.2 + 0.1 * ((k + 1) % 2);
  spawnFungus(enemies, k, x, -10, "mob\\mob5_fungi_red.png", 200, fanA);
  spawnFungus(enemies, k, x, -50, "mob\\mob5_fungi_green.png", 400, fanB);
  spawnFungus(enemies, k, x, -90, "mob\\mob5_fungi_red.png", 200, fanA);
  // The box sits 40 pixels behind the last fungus, at -130; IToyBox002's bottom-only isOutside
  // lets it start there. Odd waves get blue robots with colours from 2, and even waves get green
  // robots from 0.
  enemies.push_back(new IToyBox002(newEnemyDrawer("mob\\Toybox_blue02.png"), x, -130, 24, 1.2, 50,
                                   200, k % 2, 2 * (k % 2)));
}

}  // namespace

bool STAGE1F::overlayShown() const { return true; }

// stageDone is written by the mid-boss through the pointer handed over at count 3380.
bool STAGE1F::advance() {
  count += 1;
  return stageDone;
}

void STAGE1F::script(Player*, ObjectList* enemiesList) {
  ObjectList& enemies = *enemiesList;
  // Every step compares the count exactly or by a remainder, so each spawn happens in a single
  // frame.
  const int t = count;
  if (t == 0) platform::sound().play(bgmStage, platform::PlayMode::Loop, true);
  if (t == 120) {
    spawnBear(enemies, 220, "mob\\mob4_stfbear_white.png");
    spawnBear(enemies, 420, "mob\\mob4_stfbear_white.png");
  }
  if (t == 240) {
    spawnBear(enemies, 320, "mob\\mob4_stfbear_brown.png");
    enemies.push_back(
        new IToyBox001(newEnemyDrawer("mob\\Toybox_red.png"), 180, -10, 24, 1.2, 50, 200, 0, 0));
    enemies.push_back(
        new IToyBox001(newEnemyDrawer("mob\\Toybox_red02.png"), 460, -10, 24, 1.2, 50, 200, 1, 2));
  }
  // Counts 540 to 750 every 30 give k 0 to 7, eight pairs on the left turning one way. Counts 780
  // to 990 give eight more on the right with the opposite rate.
  if (t >= 540 && t <= 750 && (t - 540) % 30 == 0) {
    spawnBatPair(enemies, (t - 540) / 30, 160, 208, -0.003);
  }
  if (t >= 780 && t <= 990 && (t - 780) % 30 == 0) {
    spawnBatPair(enemies, (t - 780) / 30, 480, 432, 0.003);
  }
  if (t >= 1200 && t <= 2100 && (t - 1200) % 150 == 0) {
    // The draw changes nothing in the wave, but every later number of the
    // game depends on it being made here.
    rand15();
    spawnFungusWave(enemies, (t - 1200) / 150);
  }
  // There are eight rows with p alternating 0 and 1. redRoses follows p here, while the second
  // half inverts it.
  if (t >= 2400 && t <= 2820 && (t - 2400) % 60 == 0) {
    const int p = ((t - 2400) / 60) % 2;
    spawnRoseBoxRow(enemies, p, p);
  }
  if (t == 3380) spawnMidBoss(enemies, &stageDone);
  // This comes 59 frames after the mid-boss appears.
  if (t == 3439) requestPhase(GamePhase::DialogueFirst);
}

// The second half receives this count so that drawAisle continues from the same scroll position.
STAGE* STAGE1F::nextStage() { return new STAGE1L(count); }

void STAGE1F::drawBackground() const { drawAisle(count); }

void STAGE1F::hashState(StateHasher& hasher) {
  STAGE::hashState(hasher);
  hasher.add(stageDone);
}
