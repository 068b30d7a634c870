// SPDX-License-Identifier: MIT
#include "sdl_replay.h"

#include <filesystem>
#include <vector>

#include "app/command_line.h"
#include "app/scene_runner.h"
#include "assets/catalogue.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "scenes/sc_game.h"

// Finds the game folder, reads a replay file, and plays the replay one frame at a time through the
// SDL platform. The constructor builds the SDL platform rooted at the working directory and keeps
// its roles in roles_. start() installs those roles, loads the assets and creates the GameRun, and
// each step() then runs one scene frame. The destructor drops the run before shutting the platform
// down, and it uninstalls only what start() installed.
void enterProgramFolder(const char* argv0) {
  std::error_code error;
  auto folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  // Falls back to the folder of argv[0] when the /proc link cannot be read.
  if (error) folder = std::filesystem::absolute(argv0, error).parent_path();
  std::filesystem::current_path(folder, error);
}

std::optional<ReplayFile> readReplay(const std::string& path, std::string& error) {
  return readReplayArgument(path, error);
}

SdlReplay::SdlReplay(const platform::sdl::SdlOptions& options)
    : sdl_(".", options), roles_(sdl_.roles()) {}

SdlReplay::~SdlReplay() {
  run_.reset();
  if (installed_) {
    platform::system().shutdown();
    platform::uninstall();
  }
}

bool SdlReplay::start(const ReplayFile& replay, ReplayMode mode) {
  platform::install(roles_);
  installed_ = true;
  if (!platform::system().start({})) return false;
  platform::graphics().setDrawTarget(platform::kBackBuffer);
  loadPictures();
  loadSoundEffects();
  loadMusic();
  // In the game the title screen comes first.
  sdl_.waitForPictures();
  run_ = std::make_unique<GameRun>(GameTape{mode, replay.inputs, replay.practice});
  run_->scene().fps.reset();
  return true;
}

bool SdlReplay::step() {
  if (!run_ || run_->over()) return false;
  scGame& game = run_->scene();
  if (!runSceneFrame(game)) return false;
  if (countRate) game.fps.countFrame();
  run_->frameRan();
  return true;
}
