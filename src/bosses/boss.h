// SPDX-License-Identifier: MIT
// Rose, the boss at the end of the stage: 11000 hit points over three
// phases, each a repeating schedule of familiars and bullet patterns while
// she hops about the top of the playfield. In the last phase she cannot be
// hurt while the player is shielded. Defeated, she pays 30000 points, stays
// on screen for 100 frames and then starts the closing dialogue.
#pragma once

#include "core/object_drawer.h"
#include "enemies/enemy.h"

class Boss : public Enemy {
 public:
  Boss(double initialX, double initialY, double initialRadius);

  void move() override;
  // Nothing once she is defeated, not even the multiplier's decay.
  void act(ObjectList* enemyBullets) override;
  // Never asks to be removed: after her defeat she stays for the pause.
  bool onHit(DigitString* score, STGObject* other) override;
  // A bomb that finishes her runs the same defeat and keeps her in play.
  void onBombed() override;
  void draw() const override;
  // Keeps where she was drawn, so the next picture shows how she moved.
  void shown() override;
  void hashState(StateHasher& hasher) override;

  // Frames of the defeat pause and its end in the closing dialogue.
  static constexpr int kDefeatPause = 100;

  int phase = 0;
  double fromX;
  double fromY;
  double glidePlayerX = 0.0;
  // The second of the two numbers drawn when the glide started: the height
  // of the hop.
  int glideRandom = 0;
  int phaseStart = 0;
  bool posing = false;
  double prevX;
  double prevY;
  ObjectDrawer spriteStill;
  ObjectDrawer spriteLeftward;
  ObjectDrawer spriteRightward;
  ObjectDrawer spriteVertical;
  ObjectDrawer spritePose;
  int glideStart = 0;
  CutInDrawer cutIn;
  // Frames left of the defeat pause; 0 until she is defeated.
  int defeatTimer = 0;
  // Set by her defeat and never cleared: she pays and bursts exactly once,
  // however she is hit or bombed afterwards.
  bool defeated = false;
  // The session frame of her last move, so a defeat knows whether her move
  // of that frame is still to come.
  int lastMoveFrame = -1;

 private:
  // Her arrival, the lengths of the phases' cycles, and the frames from the
  // start of the second and third phases to their first patterns.
  static constexpr int kArrivalFrames = 60;
  static constexpr int kPhase0Cycle = 2040;
  static constexpr int kPhase1Cycle = 2340;
  static constexpr int kPhase2Cycle = 600;
  static constexpr int kPatternDelay = 240;

  void startGlide();
  void glideTo(double toX, double toY, int frames);
  // 60 pixels toward where the player stood at the glide's start, to a
  // random height; always back toward the middle from beyond 420 or below
  // 220.
  void hop(int frames);
  void movePhase0(int t);
  void movePhase1(int d);
  void movePhase2(int d);
  void actPhase0(ObjectList* enemyBullets);
  void actPhase1(ObjectList* enemyBullets);
  void actPhase2(ObjectList* enemyBullets);
  // The big explosion and the start of the pause; the points and the
  // cleared bullets come first, from the caller. Phase 46 follows 100 frames
  // after the frame of the defeat, whether it came before her move in that
  // frame (the bomb button) or after it (a shot, the laser, a bomb set off
  // by a hit on the barrier).
  void defeat();
  // Shots land without effect while the player is in barrier or
  // invulnerable, in the last phase only.
  bool shielded() const;
};
