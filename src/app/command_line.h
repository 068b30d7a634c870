// SPDX-License-Identifier: MIT
// The options of the quillmere program.
#pragma once

#include <optional>
#include <string>

#include "app/scene_runner.h"
#include "core/practice.h"
#include "frontend/language.h"
#include "frontend/replay_file.h"
#include "platform/game_folders.h"

struct CommandLine {
  bool help = false;
  bool version = false;
  // Prints the developer log line of a finished game ("Gamemain::~Gamemain()")
  // and the platform's own notes.
  bool verbose = false;
  // --lang ja|en; otherwise the locale decides.
  std::optional<Language> language;
  // --replay FILE: starts straight into the playback of a replay file.
  std::string replayFile;
  // --practice SECTION: starts straight into a practice of the section.
  std::optional<PracticeSection> practice;
  // --data-dir DIR and --save-dir DIR: the game's data and the player's
  // files, wherever the game would keep them otherwise.
  std::optional<std::string> dataDir;
  std::optional<std::string> saveDir;
  // --frames N: quits after N frames, as if the window were closed, and
  // names the scene on screen (smoke tests of an installed game).
  std::optional<long> frames;
  // Why the arguments could not be read; empty when they could.
  std::string error;
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// What --help prints, naming the folders this run would use.
std::string usageText(const platform::GameFolders& folders);

// What --version prints.
std::string versionText();

// What the game starts with for these options: the first start's
// how-to-play page, the practice, the replay. False, with the reason naming
// the file in `error` and `start` without the replay, when the replay cannot
// be read or is no replay.
bool gameStartOf(const CommandLine& options, GameStart& start, std::string& error);

// Reads the replay file named on a command line (as given, relative to where
// the program was started) into `start`. False, with the reason naming the
// file in `error`, when it cannot be read or is no replay.
bool readReplayStart(const std::string& path, GameStart& start, std::string& error);
// A replay file named on a command line (a path of the machine, not a game
// path); nullopt with `error` naming the file when it cannot be read or is
// not a replay.
std::optional<ReplayFile> readReplayArgument(const std::string& path, std::string& error);
