// SPDX-License-Identifier: MIT
// The fingerprint of a running game: everything a later frame depends on.
#include "assets/digit_string.h"
#include "assets/effect_pool.h"
#include "core/input.h"
#include "core/random.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "session/gamemain.h"

namespace {

void hashList(StateHasher& hasher, ObjectList& list) {
  hasher.add(static_cast<std::uint64_t>(list.size()));
  for (STGObject* object : list) object->hashState(hasher);
}

}  // namespace

void Gamemain::hashState(StateHasher& hasher) {
  hasher.add(stage != nullptr);
  if (stage) stage->hashState(hasher);
  player.hashState(hasher);
  hashList(hasher, enemyList);
  hashList(hasher, enemyBulletList);
  hashList(hasher, shotList);

  hasher.add(sessionState.gamePhase);
  hasher.add(sessionState.sessionFrame);
  hasher.add(sessionState.continuesUsed);
  hasher.add(sessionState.missCount);
  hasher.add(sessionState.shotCadence);
  hasher.add(sessionState.pausedMusic);
  hasher.add(sessionState.killMultiplier);
  hasher.add(std::string_view(sessionState.scoreDigits.digits,
                              static_cast<std::size_t>(sessionState.scoreDigits.length)));
  // Only what a later frame reads: a free entry's leftovers are overwritten
  // by the next effect in its place, and only a popup has a text.
  for (const EffectEntry& effect : effectPool) {
    hasher.add(effect.inUse);
    if (!effect.inUse) continue;
    hasher.add(effect.kind);
    hasher.add(effect.age);
    hasher.add(effect.param);
    if (effect.kind == EFFECT_POPUP) hasher.addBytes(effect.text, sizeof effect.text);
    hasher.add(effect.x);
    hasher.add(effect.y);
  }
  hasher.add(randomState());
}

std::uint64_t Gamemain::stateHash() {
  StateHasher hasher;
  hashState(hasher);
  return hasher.value();
}
