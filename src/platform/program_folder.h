// SPDX-License-Identifier: MIT
// Where the running program lives: the game folder of the tools that sit in
// it, so they find the game's data from any working directory.
#pragma once

#include <filesystem>

namespace platform {

// The folder of the running executable; from `argv0` when the system cannot
// say.
std::filesystem::path programFolder(const char* argv0);

}  // namespace platform
