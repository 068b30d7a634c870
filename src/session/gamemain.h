// SPDX-License-Identifier: MIT
// One game in progress: the current stage script, the player and the three
// object lists, stepped one frame at a time in a fixed order. Replays work
// only because every step happens in the same order with the same inputs.
#pragma once

#include <cstdint>
#include <memory>

#include "core/stg_object.h"
#include "enemies/stage.h"
#include "player/player.h"

class StateHasher;

class Gamemain {
 public:
  // The player and three empty lists; no stage until resetSession.
  Gamemain();
  // Clears the lists, writes its log line, then lets the player and the
  // stage go.
  ~Gamemain();
  Gamemain(const Gamemain&) = delete;
  Gamemain& operator=(const Gamemain&) = delete;

  // The start of a game: generator seeded with 0, counters, player, a fresh
  // first half of the stage (or the practised section's start, with its
  // music), empty lists and effects.
  void resetSession();
  // One frame of play; does nothing outside play (phase 0, or 201 which
  // revives the player first).
  void update();
  // The playfield in its layers and the side panel; changes nothing.
  void draw() const;
  // Every object's frame count and timers, after the drawing; only in play.
  void tickAll();
  // After the playfield was drawn in a frame (see STGObject::shown): the
  // player, and every enemy and bullet.
  void playfieldShown();

  // The whole state of the game (objects, player, stage, globals, score,
  // effects, generator) for replay checks.
  std::uint64_t stateHash();
  void hashState(StateHasher& hasher);

  // Declared first so that it goes last, after the player and the lists.
  std::unique_ptr<STAGE> stage;
  Player player;
  ObjectList enemyList;
  ObjectList enemyBulletList;
  ObjectList shotList;
  // The second half has taken over from the first in this game.
  bool firstHalfHandedOver = false;

 private:
  void collidePlayerWith(ObjectList& list);
  void collideLaserWithEnemies();
  void collideShotsWithEnemies();
  void fire();
};

// The lives icons and the barrier gauge of the side panel.
void drawLivesAndGauge(const Player& player);
