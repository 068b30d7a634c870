// SPDX-License-Identifier: MIT
#include "sdl_replay.h"

#include <filesystem>
#include <vector>

#include "app/command_line.h"
#include "app/replay_runner.h"
#include "app/scene_runner.h"
#include "assets/catalogue.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "scenes/sc_game.h"

void enterProgramFolder(const char* argv0) {
  std::error_code error;
  auto folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (error) folder = std::filesystem::absolute(argv0, error).parent_path();
  std::filesystem::current_path(folder, error);
}

std::optional<ReplayFile> readReplay(const std::string& path, std::string& error) {
  return readReplayArgument(path, error);
}

SdlReplay::SdlReplay(const platform::sdl::SdlOptions& options)
    : sdl_(".", options), roles_(sdl_.roles()) {}

SdlReplay::~SdlReplay() {
  if (game_) game_->leave();
  game_.reset();
  if (installed_) {
    platform::system().shutdown();
    platform::uninstall();
  }
}

bool SdlReplay::start(const ReplayFile& replay, int mode) {
  platform::install(roles_);
  installed_ = true;
  if (!platform::system().start({})) return false;
  platform::graphics().setDrawTarget(platform::kBackBuffer);
  loadPictures();
  loadSoundEffects();
  loadMusic();
  // In the game the title screen comes first.
  sdl_.waitForPictures();
  resetForReplay();
  replayMode = mode;
  replayBytes = replay.inputs;
  game_ = std::make_unique<scGame>();
  game_->enter();
  game_->start();
  game_->fps.reset();
  return true;
}

bool SdlReplay::step() {
  if (!game_ || game_->finished || replayStopsAt(gamePhase)) return false;
  if (!runSceneFrame(*game_)) return false;
  if (countRate) game_->fps.countFrame();
  ++frames_;
  return true;
}
