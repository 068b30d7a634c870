// SPDX-License-Identifier: MIT
// The files the game writes beside itself ("score.dat", "cfm.txt"). Each is
// replaced whole through a temporary file, so a crash leaves the old file or
// the new one. A file that cannot be written stays as it was, and the player
// is told once per file and run, on standard error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False when the file could not be written. `lost` says what the failure
// means for the player, for the one message.
bool saveGameFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                  const char* lost);

// Tests: no file has been reported yet.
void resetSavedFileGlobals();
