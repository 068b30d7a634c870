// SPDX-License-Identifier: MIT
// Short-lived effects: explosions, rings and score popups.
#pragma once

#include <array>
#include <vector>

struct EffectEntry {
  int inUse = 0;
  int kind = 0;
  int age = 0;
  int param = 0;
  char text[16] = {};
  double x = 0.0;
  double y = 0.0;
};

inline constexpr int kEffectPoolSize = 200;

// Kinds the game spawns.
inline constexpr int EFFECT_PLAYER_DEATH = 1;
inline constexpr int EFFECT_EXPLOSION = 2;
inline constexpr int EFFECT_LASER_SPARK = 9;
inline constexpr int EFFECT_POPUP = 40;
inline constexpr int EFFECT_BOMB_RING = 70;
inline constexpr int EFFECT_CANCEL_RING = 71;
inline constexpr int EFFECT_BOSS_EXPLOSION = 72;

extern std::array<EffectEntry, kEffectPoolSize> effectPool;

int spawnEffect(int kind, double x, double y, int param);
int spawnPopup(double x, double y, const char* text);
// Draws every effect in use as it stands, changing nothing. Given
// `popupsAbove`, score pop-ups are not drawn but copied there, for
// drawPopups above a layer that would hide them.
void drawEffects(std::vector<EffectEntry>* popupsAbove = nullptr);
void drawPopups(const std::vector<EffectEntry>& popups);
// After a frame's drawing: every effect ages by a frame, those whose time
// is up are freed, and the boss's last explosion sets off its blasts.
void ageEffects();
// Frees every entry (the start of every game).
void clearEffects();

// Tests: the whole pool back to zero.
void resetEffectGlobals();
