// SPDX-License-Identifier: MIT
// The game-over banner after End on the continue menu: the ribbon slides
// down over 240 frames and stays; SHOT opens the name entry (after a
// practice, the replay-save question).
#include "assets/catalogue.h"
#include "core/game_setup.h"
#include "core/practice.h"
#include "core/session_globals.h"
#include "frontend/event_control.h"
#include "frontend/how_to_play.h"
#include "platform/platform.h"

namespace {

constexpr int kSlideFrames = 240;
constexpr int kBannerX = 100;
constexpr int kBannerRestY = 120;
// Any negative count keeps the banner where it came to rest.
constexpr int kBannerResting = -6;
// Below the resting banner, inside the playfield.
constexpr int kHintX = 130;
constexpr int kHintY = 420;

}  // namespace

void EventControl::openNameEntryFromBanner() {
  // A practice enters no ranking: the banner leads to the replay question.
  if (gameSetup.practiceSection) {
    exitRequest = EXIT_NAME_ENTRY;
    openPracticeSaveQuestion();
    return;
  }
  namePos = 0;
  requestPhase(GamePhase::NameEntry);
  // Keeps the SHOT that opened the entry from entering a letter.
  exitRequest = EXIT_NAME_ENTRY_OPENED;
  nameEntryStep();
}

// One frame of the slide, shown from the frame after the banner's first.
void EventControl::slideBanner() {
  if (bannerCount >= 0 && bannerCount < kSlideFrames) {
    bannerCount += 1;
  } else {
    bannerCount = kBannerResting;
  }
}

void EventControl::drawGameOverBanner() const {
  platform::Graphics& graphics = platform::graphics();
  graphics.drawImage(0, 0, imgGameOver, false);
  if (bannerCount >= 0 && bannerCount < kSlideFrames) {
    graphics.drawImage(kBannerX, bannerCount / 2, imgGameOverTeiji, true);
  } else {
    graphics.drawImage(kBannerX, kBannerRestY, imgGameOverTeiji, true);
  }
  // The banner waits for SHOT and never says so.
  drawHint(kHintX, kHintY, gameSetup.practiceSection ? kPracticeGameOverHint : kGameOverBannerHint);
}
