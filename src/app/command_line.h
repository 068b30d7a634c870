// The options of the quillmere program.
#pragma once

#include <optional>
#include <string>

#include "app/scene_runner.h"
#include "frontend/story_language.h"

struct CommandLine {
  bool help = false;
  // Prints the developer log line of a finished game ("Gamemain::~Gamemain()")
  // and the platform's own notes.
  bool verbose = false;
  // --lang ja|en; otherwise the locale decides.
  std::optional<StoryLanguage> language;
  // --replay FILE: starts straight into the playback of a replay file.
  std::string replayFile;
  // Why the arguments could not be read; empty when they could.
  std::string error;
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// What --help prints.
std::string usageText();

// Reads the replay file named on a command line (as given, relative to where
// the program was started) into `start`. False, with the reason naming the
// file in `error`, when it cannot be read or is no replay.
bool readReplayStart(const std::string& path, GameStart& start, std::string& error);
