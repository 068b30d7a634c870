// SPDX-License-Identifier: MIT
#include "enemies/practice_stage.h"

#include "assets/catalogue.h"
#include "enemies/stage1f.h"
#include "enemies/stage1l.h"
#include "platform/platform.h"

namespace {

// Counts of the first half's timeline: the first row of rose boxes and the
// mid-boss.
constexpr int kToyBoxesCount = 2400;
constexpr int kMidBossCount = 3380;
// The second half's count at which the boss comes.
constexpr int kBossCount = 3800;
// The first half's count at the hand-over, for the aisle's scrolling: a
// practice of the second half takes that of a first half played straight
// through.
constexpr int kHandOverCount = 3600;

std::unique_ptr<STAGE> firstHalfAt(int count) {
  auto stage = std::make_unique<STAGE1F>();
  stage->count = count;
  return stage;
}

std::unique_ptr<STAGE> secondHalfAt(int count) {
  auto stage = std::make_unique<STAGE1L>(kHandOverCount);
  stage->count = count;
  return stage;
}

}  // namespace

std::unique_ptr<STAGE> newPracticeStage(PracticeSection section) {
  switch (section) {
    case PracticeSection::FirstHalf:
      return firstHalfAt(0);
    case PracticeSection::ToyBoxes:
      return firstHalfAt(kToyBoxesCount);
    case PracticeSection::MidBoss:
      return firstHalfAt(kMidBossCount);
    case PracticeSection::SecondHalf:
      return secondHalfAt(0);
    case PracticeSection::Boss:
      return secondHalfAt(kBossCount);
  }
  return firstHalfAt(0);
}

void playPracticeMusic(PracticeSection section) {
  if (section == PracticeSection::FirstHalf || section == PracticeSection::Boss) return;
  platform::sound().play(bgmStage, platform::PlayMode::Loop, true);
}
