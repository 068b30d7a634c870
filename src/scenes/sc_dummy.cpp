// SPDX-License-Identifier: MIT
#include "scenes/sc_dummy.h"

#include "scenes/scene.h"

void scDummy::leave() { nextScene = SCENE_GAME; }

void scDummy::frame() { finished = true; }
