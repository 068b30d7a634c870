/*
 * A scene that finishes on its first frame and then names the game scene as next.
 */
#include "app/dummy_scene.h"

#include "app/scene_runner.h"

void scDummy::leave() { nextScene = SCENE_GAME; }

void scDummy::frame() { finished = true; }
