// Short-lived effects: explosions, rings and score popups.
#pragma once

#include <array>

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
void drawEffects();
// Frees every entry (the start of every game).
void clearEffects();

// Tests: the whole pool back to zero.
void resetEffectGlobals();
