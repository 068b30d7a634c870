#include "assets/effect_pool.h"

#include <cstring>
#include <iterator>

#include "assets/catalogue.h"
#include "assets/sprite_text.h"
#include "platform/platform.h"

std::array<EffectEntry, kEffectPoolSize> effectPool;

namespace {

constexpr platform::Color kRingColour = platform::kWhite;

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

void scheduleBlasts(const EffectEntry& entry) {
  if (entry.age % kBlastInterval != 0) return;
  const Blast& blast = kBossBlasts[entry.age / kBlastInterval];
  spawnEffect(EFFECT_EXPLOSION, entry.x + blast.dx, entry.y + blast.dy, 1);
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
      drawRing(entry, entry.age * 20);
      break;
    case EFFECT_CANCEL_RING:
      drawRing(entry, entry.age % kCancelRingFrames);
      break;
    case EFFECT_BOSS_EXPLOSION:
      scheduleBlasts(entry);
      break;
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

void drawEffects() {
  // By index, not by iterator: a blast spawned by kind 72 may land later in
  // the pool and is drawn in this same pass.
  for (std::size_t i = 0; i < effectPool.size(); ++i) {
    EffectEntry& entry = effectPool[i];
    if (!entry.inUse) continue;
    if (lifetimeOver(entry)) {
      entry.inUse = 0;
    } else {
      drawEntry(entry);
    }
    ++entry.age;
  }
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
