// Start-up and the loop that runs one scene at a time.
#pragma once

#include <memory>

class Scene;

// The scene for a code, or null for a code no scene answers to.
std::unique_ptr<Scene> createScene(int code);
void runScenes();
void runScene(Scene& scene);

// The whole program after the platform is installed; returns the exit code.
int runGame();
