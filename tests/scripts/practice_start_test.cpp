// SPDX-License-Identifier: MIT
// The game itself started into a practice (quillmere --practice, on SDL's
// offscreen display and dummy audio): it plays the section and says so when
// it quits; a section it does not know is refused before anything starts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "support/script_run.h"

namespace {

class PracticeStart : public ::testing::Test {
 protected:
  PracticeStart() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  const qmtest::TempFolder files;
};

TEST_F(PracticeStart, TheBossSectionPlaysStraightFromTheCommandLine) {
  const auto run = qmtest::runCommand(
      {QM_GAME_PROGRAM, "--save-dir", files.path(), "--practice", "boss", "--frames", "90"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.out, "quillmere: quit after 90 frames on the game scene\n");
  // A developer's build (not NDEBUG) writes its log line as the game ends;
  // nothing else may appear.
  std::string errors = run.errors;
  const std::string developerLog = "Gamemain::~Gamemain()\n";
  if (const auto at = errors.find(developerLog); at != std::string::npos) {
    errors.erase(at, developerLog.size());
  }
  EXPECT_EQ(errors, "");
}

TEST_F(PracticeStart, AnUnknownSectionIsRefusedNamingTheFive) {
  const auto run = qmtest::runCommand(
      {QM_GAME_PROGRAM, "--save-dir", files.path(), "--practice", "stage2", "--frames", "9"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find("first, toys, midboss, second, boss"), std::string::npos) << run.errors;
  EXPECT_EQ(run.out, "");
}

}  // namespace
