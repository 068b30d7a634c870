/*
 * Hands the caller a freshly built game scene that it owns.
 */
#include "app/scene_factory.h"
#include "session/sc_game.h"

std::unique_ptr<Scene> createGameScene() { return std::make_unique<scGame>(); }
