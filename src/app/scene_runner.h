// Start-up and the loop that runs one scene at a time.
#pragma once

#include <memory>

class Scene;

// Scene codes kept in nextScene.
inline constexpr int SCENE_QUIT = -1;
inline constexpr int SCENE_TITLE = 0;
inline constexpr int SCENE_GAME = 1;
inline constexpr int SCENE_OPTION = 2;
inline constexpr int SCENE_DUMMY = 3;

extern int nextScene;
extern int windowedMode;

// The scene for a code, or null for a code no scene answers to.
std::unique_ptr<Scene> createScene(int code);
void runScenes();
void runScene(Scene& scene);

// The whole program after the platform is installed; returns the exit code.
int runGame();

// Tests: nextScene and windowedMode back to program start.
void resetAppGlobals();
