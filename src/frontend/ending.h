// SPDX-License-Identifier: MIT
// The ending after a cleared game: still pictures with four text lines per
// page (ending A without a continue, B with one), then the staff roll.
#pragma once

#include <array>
#include <sstream>

#include "platform/types.h"

class StateHasher;

class Ending {
 public:
  // Looks up the pictures; the roll starts at y 250.
  Ending();

  // Opens the first page file of the kind (0 ending A, 1 ending B) and
  // reads its first page.
  void begin(int kind);
  // The next four lines of the open page file; lines past its end are empty.
  void readPage();
  void updatePages();
  void drawPage() const;
  void updateRoll();
  // Every field, for the checks that drawing changes nothing.
  void hashState(StateHasher& hasher);

  int endingKind = 0;
  int endingPage = 0;
  // The open page file, read whole.
  std::istringstream pageStream;
  char pageText[4][128] = {};
  platform::ImageHandle staffRollPicture = platform::kNoHandle;
  int rollY = 250;
  int rollFrames = 0;
  std::array<platform::ImageHandle, 8> stillPictures{};

 private:
  void openPage();
  void toStaffRoll();
};
