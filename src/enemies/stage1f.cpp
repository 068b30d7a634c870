#include "enemies/stage1f.h"

#include "assets/catalogue.h"
#include "platform/platform.h"
#include "session/state_hash.h"

bool STAGE1F::overlayShown() { return true; }

bool STAGE1F::advance() {
  count += 1;
  return stageDone;
}

void STAGE1F::script(Player*, ObjectList*) {
  // The waves and the mid-boss of the first half join this timeline with the
  // enemy kinds; the stage music already starts on its first frame.
  if (count == 0) platform::sound().play(bgmStage, platform::PlayMode::Loop, true);
}

// The second half arrives with its timeline; until then nothing sets
// stageDone, and the session keeps its current stage when this gives none.
STAGE* STAGE1F::nextStage() { return nullptr; }

void STAGE1F::drawBackground() { drawAisle(count); }

void STAGE1F::hashState(StateHasher& hasher) {
  STAGE::hashState(hasher);
  hasher.add(stageDone);
}
