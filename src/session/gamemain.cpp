// SPDX-License-Identifier: MIT
#include "session/gamemain.h"

#include "assets/catalogue.h"
#include "assets/digit_string.h"
#include "assets/effect_pool.h"
#include "core/frame_command.h"
#include "core/game_setup.h"
#include "core/input.h"
#include "core/practice.h"
#include "core/random.h"
#include "core/session_globals.h"
#include "enemies/practice_stage.h"
#include "enemies/stage1f.h"
#include "platform/platform.h"
#include "player/shots.h"

Gamemain::Gamemain() { sessionState.killMultiplier = 1; }

Gamemain::~Gamemain() {
  clearList(enemyBulletList);
  clearList(shotList);
  clearList(enemyList);
  platform::system().debugLog("Gamemain::~Gamemain()");
}

void Gamemain::resetSession() {
  seedRandom(0);
  // Every counter from its start: the phase, the frames, the misses and
  // continues, the multiplier and the score, and the shot cadence, so that
  // every game fires its first volley on the same frame whatever the game
  // before it left (a replay watched in another run of the program fires
  // on the frames of the game it recorded).
  sessionState = {};
  takePhaseRequest();
  player.resetForNewGame();
  player.barrierState = 0;
  player.barrierTimer = 0;
  player.respawnTimer = 0;
  stage = gameSetup.practiceSection ? newPracticeStage(*gameSetup.practiceSection)
                                    : std::make_unique<STAGE1F>();
  firstHalfHandedOver = false;
  clearList(enemyList);
  clearList(enemyBulletList);
  clearList(shotList);
  clearEffects();
  platform::sound().stop(bgmTitle);
  if (gameSetup.practiceSection) playPracticeMusic(*gameSetup.practiceSection);
}

void Gamemain::update() {
  if (sessionState.gamePhase == GamePhase::ContinueAccepted) {
    player.resetForContinue();
    sessionState.continuesUsed += 1;
    requestPhase(GamePhase::Play);
  } else if (sessionState.gamePhase != GamePhase::Play) {
    return;
  }
  // A practice of the first half ends in the frame after the hand-over, so
  // the hand-over's frame is recorded like any other.
  if (gameSetup.practiceSection && endsWithFirstHalf(*gameSetup.practiceSection) &&
      firstHalfHandedOver) {
    requestPhase(GamePhase::PracticeOver);
    return;
  }

  player.move();

  stage->script(&player, &enemyList);
  if (stage->advance()) {
    // A stage with no successor stays the current one.
    if (STAGE* next = stage->nextStage()) {
      stage.reset(next);
      firstHalfHandedOver = true;
    }
  }

  for (STGObject* enemy : enemyList) enemy->move();
  for (STGObject* bullet : enemyBulletList) bullet->move();
  for (STGObject* shot : shotList) shot->move();

  removeOutside(enemyList);
  removeOutside(enemyBulletList);
  removeOutside(shotList);

  if (!player.dead) collidePlayerWith(enemyList);
  if (!player.dead) collidePlayerWith(enemyBulletList);
  collideLaserWithEnemies();
  collideShotsWithEnemies();

  removeDead(enemyList);
  removeDead(enemyBulletList);
  removeDead(shotList);

  fire();

  for (STGObject* enemy : enemyList) enemy->act(&enemyBulletList);
  for (STGObject* bullet : enemyBulletList) bullet->act(&enemyBulletList);

  sessionState.sessionFrame += 1;
}

// Enemies and enemy bullets test the player (with their own hitRadius), and
// the attacker's onHit runs before the player's.
void Gamemain::collidePlayerWith(ObjectList& list) {
  for (STGObject* attacker : list) {
    if (attacker->dead || !attacker->hits(&player)) continue;
    if (attacker->onHit(&sessionState.scoreDigits, &player)) attacker->dead = true;
    if (player.onHit(&sessionState.scoreDigits, attacker)) {
      player.dead = true;
      return;
    }
  }
}

void Gamemain::collideLaserWithEnemies() {
  PLaser& laser = player.laser;
  if (laser.dead) return;
  for (STGObject* enemy : enemyList) {
    if (enemy->dead || !laser.hits(enemy)) continue;
    if (enemy->onHit(&sessionState.scoreDigits, &laser)) enemy->dead = true;
    if (laser.onHit(&sessionState.scoreDigits, enemy)) {
      laser.dead = true;
      return;
    }
  }
}

// A shot whose onHit answers false goes on and may hit several enemies.
void Gamemain::collideShotsWithEnemies() {
  for (STGObject* shot : shotList) {
    if (shot->dead) continue;
    for (STGObject* enemy : enemyList) {
      if (enemy->dead || !shot->hits(enemy)) continue;
      if (enemy->onHit(&sessionState.scoreDigits, shot)) enemy->dead = true;
      if (shot->onHit(&sessionState.scoreDigits, enemy)) {
        shot->dead = true;
        break;
      }
    }
  }
}

// A volley every third frame while shot is held, the laser while shot and
// slow are held; nothing in the first 70 frames after a death.
void Gamemain::fire() {
  if (player.respawnTimer > 300) {
    player.laser.switchOff();
    return;
  }
  const bool shotHeld = frameCommand.has(REPLAY_SHOT);
  if (shotHeld && frameCommand.has(REPLAY_SLOW)) {
    if (!player.laser.active) player.laser.switchOn();
  } else if (shotHeld) {
    player.laser.switchOff();
    if (sessionState.shotCadence == 0) fireShots(shotList, player);
  } else {
    player.laser.switchOff();
  }
  sessionState.shotCadence = (sessionState.shotCadence + 1) % 3;
}
