// SPDX-License-Identifier: MIT
// The game-over banner after End on the continue menu: the ribbon slides
// down over 240 frames and stays; SHOT opens the name entry.
#include "assets/catalogue.h"
#include "core/session_globals.h"
#include "frontend/event_control.h"
#include "platform/platform.h"

namespace {

constexpr int kSlideFrames = 240;
constexpr int kBannerX = 100;
constexpr int kBannerRestY = 120;
// Any negative count keeps the banner where it came to rest.
constexpr int kBannerResting = -6;

}  // namespace

void EventControl::openNameEntryFromBanner() {
  namePos = 0;
  gamePhase = PHASE_NAME_ENTRY;
  // Keeps the SHOT that opened the entry from entering a letter.
  exitRequest = EXIT_NAME_ENTRY_OPENED;
  nameEntryStep();
}

void EventControl::drawGameOverBanner() {
  platform::Graphics& graphics = platform::graphics();
  graphics.drawImage(0, 0, imgGameOver, false);
  if (bannerCount >= 0 && bannerCount < kSlideFrames) {
    graphics.drawImage(kBannerX, bannerCount / 2, imgGameOverTeiji, true);
    bannerCount += 1;
  } else {
    graphics.drawImage(kBannerX, kBannerRestY, imgGameOverTeiji, true);
    bannerCount = kBannerResting;
  }
}
