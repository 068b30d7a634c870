// SPDX-License-Identifier: MIT
#include "assets/effect_pool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "assets/catalogue.h"
#include "assets/sprite_text.h"
#include "platform/globals_reset.h"
#include "platform/platform.h"

std::array<EffectEntry, kEffectPoolSize> effectPool;

namespace {

constexpr platform::Color kRingColour = platform::kWhite;

// The bomb's shock wave: a band of light 13 pixels wide whose centre line
// is the ring of radius age x 20, white at its core and pale blue at its
// edges, fading as it spreads; the first frames also light up a flash
// around the spot where it went off. Everything is added onto the picture.
constexpr int kBombBandHalfWidth = 6;
constexpr int kBombCoreHalfWidth = 1;
constexpr platform::Color kBombEdgeColour{150, 205, 255};
constexpr platform::Color kBombFlashColour{255, 248, 230};
constexpr int kBombFlashFrames = 8;
constexpr int kBombFlashStrength = 220;
constexpr int kBombFlashRadius = 24;
// No point of the screen lies farther than this from a bomb in the playfield.
constexpr int kScreenDiagonal = 800;

// Frames of one run of each picture animation, and frames per picture.
constexpr int kDeathFrames = 92;
constexpr int kExplosionFrames = 32;
constexpr int kLaserSparkFrames = 15;
constexpr int kCancelRingFrames = 10;
constexpr int kPopupLifetime = 30;
constexpr int kPopupTextLength = 15;

// The boss's last explosion: a blast every 6 frames, the last at age 42.
struct Blast {
  int dx;
  int dy;
};
constexpr int kBlastInterval = 6;
constexpr Blast kBossBlasts[] = {{0, 0},     {58, 33},  {32, -43}, {-36, 11},
                                 {-57, -20}, {22, -41}, {47, 56},  {-29, 33}};
constexpr int kBossExplosionLastAge =
    kBlastInterval * (static_cast<int>(std::size(kBossBlasts)) - 1);

EffectEntry* firstFree() {
  for (EffectEntry& entry : effectPool) {
    if (!entry.inUse) return &entry;
  }
  return nullptr;
}

int indexOf(const EffectEntry& entry) { return static_cast<int>(&entry - effectPool.data()); }

bool lifetimeOver(const EffectEntry& entry) {
  switch (entry.kind) {
    case EFFECT_PLAYER_DEATH:
      return entry.age >= kDeathFrames * entry.param;
    case EFFECT_EXPLOSION:
      return entry.age >= kExplosionFrames * entry.param;
    case EFFECT_LASER_SPARK:
      return entry.age >= kLaserSparkFrames * entry.param;
    case EFFECT_POPUP:
    case EFFECT_BOMB_RING:
      return entry.age >= entry.param;
    case EFFECT_CANCEL_RING:
      return entry.age >= kCancelRingFrames * entry.param;
    case EFFECT_BOSS_EXPLOSION:
      return entry.age > kBossExplosionLastAge;
    default:
      // No other kind is ever spawned; one that was must not hold its slot.
      return true;
  }
}

void drawCentred(const EffectEntry& entry, platform::ImageHandle image) {
  platform::graphics().drawImageRotated(static_cast<int>(entry.x), static_cast<int>(entry.y), 1.0,
                                        0.0, image, true);
}

void drawRing(const EffectEntry& entry, int radius) {
  platform::graphics().drawCircle(static_cast<int>(entry.x), static_cast<int>(entry.y), radius,
                                  kRingColour, false);
}

void drawBombRing(const EffectEntry& entry, int radius) {
  auto& graphics = platform::graphics();
  const int x = static_cast<int>(entry.x), y = static_cast<int>(entry.y);
  if (entry.age < kBombFlashFrames) {
    graphics.setBlendMode(platform::BlendMode::Add,
                          kBombFlashStrength * (kBombFlashFrames - entry.age) / kBombFlashFrames);
    graphics.drawCircle(x, y, kBombFlashRadius + radius, kBombFlashColour, true);
  }
  if (radius - kBombBandHalfWidth <= kScreenDiagonal) {
    const double fade = 1.0 - static_cast<double>(entry.age) / std::max(entry.param, 1);
    for (int d = -kBombBandHalfWidth; d <= kBombBandHalfWidth; ++d) {
      if (radius + d < 0) continue;
      const double strength =
          fade * (kBombBandHalfWidth + 1 - std::abs(d)) / (kBombBandHalfWidth + 1);
      graphics.setBlendMode(platform::BlendMode::Add, static_cast<int>(255 * strength));
      graphics.drawCircle(x, y, radius + d,
                          std::abs(d) <= kBombCoreHalfWidth ? kRingColour : kBombEdgeColour, false);
    }
  }
  graphics.setBlendMode(platform::BlendMode::None, 255);
}

// The blast the boss's last explosion sets off at its age, if any.
bool blastAt(const EffectEntry& entry, EffectEntry& blast) {
  if (entry.kind != EFFECT_BOSS_EXPLOSION || entry.age % kBlastInterval != 0) return false;
  const Blast& offset = kBossBlasts[entry.age / kBlastInterval];
  blast = EffectEntry{};
  blast.inUse = 1;
  blast.kind = EFFECT_EXPLOSION;
  blast.param = 1;
  blast.x = entry.x + offset.dx;
  blast.y = entry.y + offset.dy;
  return true;
}

void drawEntry(const EffectEntry& entry) {
  switch (entry.kind) {
    case EFFECT_PLAYER_DEATH:
      drawCentred(entry, imgPichun[static_cast<std::size_t>((entry.age % kDeathFrames) / 2)]);
      break;
    case EFFECT_EXPLOSION:
      drawCentred(entry, imgBombL[static_cast<std::size_t>((entry.age % kExplosionFrames) / 4)]);
      break;
    case EFFECT_LASER_SPARK:
      platform::graphics().setBlendMode(platform::BlendMode::Add, 255);
      drawCentred(entry, imgBombLaser[static_cast<std::size_t>(entry.age % kLaserSparkFrames)]);
      platform::graphics().setBlendMode(platform::BlendMode::None, 0);
      break;
    case EFFECT_POPUP:
      platform::graphics().setBrightness(255, 255, 255);
      drawSpriteText(static_cast<int>(entry.x), static_cast<int>(entry.y), entry.text, false);
      break;
    case EFFECT_BOMB_RING:
      drawBombRing(entry, entry.age * 20);
      break;
    case EFFECT_CANCEL_RING:
      drawRing(entry, entry.age % kCancelRingFrames);
      break;
    case EFFECT_BOSS_EXPLOSION:
      break;  // nothing of its own: its blasts are explosions
  }
}

}  // namespace

int spawnEffect(int kind, double x, double y, int param) {
  EffectEntry* entry = firstFree();
  if (entry == nullptr) return -1;
  entry->x = x;
  entry->y = y;
  entry->kind = kind;
  entry->param = param;
  entry->age = 0;
  entry->inUse = 1;
  return indexOf(*entry);
}

int spawnPopup(double x, double y, const char* text) {
  EffectEntry* entry = firstFree();
  if (entry == nullptr) return -1;
  entry->x = x;
  entry->y = y;
  entry->age = 0;
  entry->inUse = 1;
  entry->kind = EFFECT_POPUP;
  entry->param = kPopupLifetime;
  std::strncpy(entry->text, text ? text : "", kPopupTextLength);
  entry->text[kPopupTextLength] = '\0';
  return indexOf(*entry);
}

// The pool is walked by index, and ageEffects walks it the same way after
// the drawing: an effect whose time is up is freed (and not drawn), and a
// blast the boss's last explosion sets off takes the first free entry at
// that moment. A blast that lands later in the pool than its explosion is
// drawn in this very frame, so the drawing follows the walk to draw it.
void drawEffects(std::vector<EffectEntry>* popupsAbove) {
  // The blasts set off so far in this walk, by the entry they will take.
  std::vector<std::pair<std::size_t, EffectEntry>> blasts;
  const auto blastIn = [&blasts](std::size_t slot) -> const EffectEntry* {
    for (const auto& [taken, blast] : blasts) {
      if (taken == slot) return &blast;
    }
    return nullptr;
  };
  for (std::size_t i = 0; i < effectPool.size(); ++i) {
    const EffectEntry* blastHere = blasts.empty() ? nullptr : blastIn(i);
    const EffectEntry& entry = blastHere != nullptr ? *blastHere : effectPool[i];
    if (!entry.inUse || lifetimeOver(entry)) continue;
    if (popupsAbove != nullptr && entry.kind == EFFECT_POPUP) {
      popupsAbove->push_back(entry);
    } else {
      drawEntry(entry);
    }
    EffectEntry blast;
    if (!blastAt(entry, blast)) continue;
    // Free at this point of the walk: never used, or walked past and done.
    for (std::size_t slot = 0; slot < effectPool.size(); ++slot) {
      const EffectEntry& there = effectPool[slot];
      if (blastIn(slot) != nullptr || (there.inUse && !(slot < i && lifetimeOver(there)))) {
        continue;
      }
      blasts.emplace_back(slot, blast);
      break;
    }
  }
}

void ageEffects() {
  // By index: a blast set off here may land later in the pool and ages in
  // this same pass.
  for (std::size_t i = 0; i < effectPool.size(); ++i) {
    EffectEntry& entry = effectPool[i];
    if (!entry.inUse) continue;
    EffectEntry blast;
    if (lifetimeOver(entry)) {
      entry.inUse = 0;
    } else if (blastAt(entry, blast)) {
      spawnEffect(blast.kind, blast.x, blast.y, blast.param);
    }
    ++entry.age;
  }
}

void drawPopups(const std::vector<EffectEntry>& popups) {
  for (const EffectEntry& popup : popups) drawEntry(popup);
}

void clearEffects() {
  for (EffectEntry& entry : effectPool) {
    entry.inUse = 0;
    entry.kind = 0;
    entry.age = 0;
    entry.param = 0;
    entry.x = 0.0;
    entry.y = 0.0;
  }
}

void resetEffectGlobals() { effectPool.fill(EffectEntry{}); }

namespace {
[[maybe_unused]] const bool kGlobalsRegistered = registerGlobalsReset(resetEffectGlobals);
}  // namespace
