// SPDX-License-Identifier: MIT
#include "scenes/sc_dummy.h"

#include "scenes/scene.h"

void scDummy::leave() { program.nextScene = SceneCode::Game; }

// Ends the scene on its first frame, so leave() starts a game.
void scDummy::frame() { finished = true; }
