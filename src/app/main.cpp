// Program entry of the real game: the SDL platform, then the game itself.
#include "app/scene_runner.h"
#include "platform/sdl/sdl_platform.h"

int main() {
  platform::sdl::SdlPlatform sdl;
  sdl.install();
  return runGame();
}
