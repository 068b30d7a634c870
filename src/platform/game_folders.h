// SPDX-License-Identifier: MIT
// Where the game reads its data and where it keeps the player's own files
// (settings, ranking, replays).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

struct GameFolders {
  // The folder holding graphic/, sound/, data/ and the rest.
  std::string data;
  // The folder of "cfm.txt", "score.dat" and "replay/"; created at the
  // first write.
  std::string save;
  // Running as installed: the data sits in the install's share folder and
  // the player's files in their XDG data folder.
  bool installed = false;
};

// Everything the choice depends on, gathered by findGameFolders.
struct FolderFacts {
  std::optional<std::string> dataOverride;  // --data-dir
  std::optional<std::string> saveOverride;  // --save-dir
  std::string workingFolder = ".";
  std::string programFolder;
  // The install's data folder as seen from this program's folder; empty for
  // a program that is never installed.
  std::string installedData;
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
  // Whether a folder holds the game's data.
  std::function<bool(const std::string&)> holdsData;
};

// Installed (the install's data folder holds the data): the data from
// there, the player's files in $XDG_DATA_HOME/quillmere (a relative
// XDG_DATA_HOME is ignored), else ~/.local/share/quillmere. Otherwise the
// first of the working folder and the program's folder that holds the data
// (the working folder when neither does) serves for both, as a game folder
// always has. --data-dir and --save-dir win over the choice. nullopt, with
// the reason in `error`, when the player's folder cannot be named.
std::optional<GameFolders> chooseGameFolders(const FolderFacts& facts, std::string& error);

// Whether `folder` holds the game's data (its picture and sound folders).
bool holdsGameData(const std::string& folder);

// The facts of this process: its environment, its program folder (argv0
// when the system cannot say), `installedDataFromProgram` (the install's
// data folder relative to the installed program) and the overrides.
FolderFacts gatherFolderFacts(const char* argv0, const std::string& installedDataFromProgram,
                              std::optional<std::string> dataOverride,
                              std::optional<std::string> saveOverride);

}  // namespace platform
