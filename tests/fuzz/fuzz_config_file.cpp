// SPDX-License-Identifier: MIT
// "cfm.txt": every reader of the settings file (the start-up's window mode,
// the title's bindings and volumes, the option scene's levels and buttons)
// on any bytes; what they take in must be a valid level or button.
#include <cstdlib>

#include "frontend/config_file.h"
#include "fuzz_folder.h"

namespace {

bool validLevel(int level) { return level >= 0 && level <= 100 && level % 5 == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qmfuzz::headless();
  const ConfigBytes file = qmfuzz::bytesOf(data, size);
  configStartsWindowed(file);
  applyConfig(file);
  int musicLevel = 50;
  int effectLevel = 50;
  readConfigLevels(file, musicLevel, effectLevel);
  if (!validLevel(musicLevel) || !validLevel(effectLevel)) std::abort();
  PadButtons padButtons{};
  PadButtons savedPadButtons{};
  readConfigButtons(file, padButtons, savedPadButtons);
  for (const int number : savedPadButtons) {
    if (number != 0 && padButtonLetter(number) == '\0') std::abort();
  }
  bindPadButtons(savedPadButtons);
  return 0;
}
