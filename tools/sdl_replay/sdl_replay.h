// SPDX-License-Identifier: MIT
// A replay played through the real game scene on the real SDL platform,
// one frame of the game's own scene loop at a time: the engine of
// quillmere-snapshots and quillmere-frametime.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/game_run.h"
#include "frontend/replay_file.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"

class scGame;

// Makes the folder of the running program the working directory, so its
// game data is found from anywhere.
void enterProgramFolder(const char* argv0);

// The replay in `path`; nullopt with `error` set when it cannot be read or
// is not a replay.
std::optional<ReplayFile> readReplay(const std::string& path, std::string& error);

class SdlReplay {
 public:
  explicit SdlReplay(const platform::sdl::SdlOptions& options);
  ~SdlReplay();
  SdlReplay(const SdlReplay&) = delete;
  SdlReplay& operator=(const SdlReplay&) = delete;

  // The roles start() installs; a tool may put its own wrappers in first.
  platform::Platform& roles() { return roles_; }
  // Starts the platform, loads the pictures and begins the replay as a new
  // game (a demo: as the title plays one). False when the platform cannot
  // start.
  bool start(const ReplayFile& replay, ReplayMode mode = ReplayMode::Slot);
  // One frame as the game's scene loop runs it. False, and nothing run,
  // once the replay has ended (or the window was closed).
  bool step();
  // Frames run so far; the next step runs frame number frames().
  long frames() const { return run_ ? run_->frames() : 0; }

  // Whether each frame counts towards the frame-rate meter, which shows
  // from the 60th frame on. Off by default, so pictures are the same on
  // every run.
  bool countRate = false;

  scGame& game() { return run_->scene(); }
  platform::sdl::SdlPlatform& sdl() { return sdl_; }

 private:
  platform::sdl::SdlPlatform sdl_;
  platform::Platform roles_;
  std::unique_ptr<GameRun> run_;
  bool installed_ = false;
};
