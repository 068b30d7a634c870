// SPDX-License-Identifier: MIT
// The platform layer: everything the game asks of the machine, by role.
//
// The game links against these interfaces only. main() of the real game
// installs the SDL implementation; tests and the replay runner install the
// headless one. Nothing outside src/platform/sdl/ may include SDL headers.
#pragma once

#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace platform {

// One implementation of every role. The object outlives the game code that
// uses it; install(nullptr) detaches it.
struct Platform {
  System* system = nullptr;
  Graphics* graphics = nullptr;
  Fonts* fonts = nullptr;
  Sound* sound = nullptr;
  Input* input = nullptr;
  Files* files = nullptr;
};

void install(const Platform& platform);
void uninstall();
bool installed();

// The installed roles. Calling one with nothing installed is a programming
// error (asserted in debug builds).
System& system();
Graphics& graphics();
Fonts& fonts();
Sound& sound();
Input& input();
Files& files();

}  // namespace platform
