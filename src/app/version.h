// SPDX-License-Identifier: MIT
// The game's version, set once in the top CMakeLists.txt (project VERSION):
// --version, the window title and the AppStream release all say it.
#pragma once

inline constexpr const char* kGameVersion = QM_VERSION;
