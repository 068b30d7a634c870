// SPDX-License-Identifier: MIT
#include "platform/game_folders.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/program_folder.h"

namespace platform {
namespace {

bool absolute(const std::optional<std::string>& path) {
  // Only a path starting with '/' counts; an unset, empty or relative value is ignored.
  return path && !path->empty() && path->front() == '/';
}

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  // Unset gives nullopt, while a variable set to "" gives an empty string, which absolute() then
  // rejects.
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

bool holdsGameData(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path root(folder);
  // The error_code overload makes an unreadable path count as false instead of throwing; graphic
  // and sound must both be present.
  return std::filesystem::is_directory(root / "graphic", error) &&
         std::filesystem::is_directory(root / "sound", error);
}

std::optional<GameFolders> chooseGameFolders(const FolderFacts& facts, std::string& error) {
  GameFolders folders;
  // An empty installedData never counts as installed; this flag also decides where the player's
  // files go below.
  folders.installed = !facts.installedData.empty() && facts.holdsData(facts.installedData);
  if (facts.dataOverride) {
    folders.data = *facts.dataOverride;
  } else if (folders.installed) {
    folders.data = facts.installedData;
  } else if (!facts.holdsData(facts.workingFolder) && !facts.programFolder.empty() &&
             facts.holdsData(facts.programFolder)) {
    folders.data = facts.programFolder;
  } else {
    folders.data = facts.workingFolder;
  }

  if (facts.saveOverride) {
    folders.save = *facts.saveOverride;
  } else if (!folders.installed) {
    // Not installed: the player's files sit beside the data, as in a plain game folder.
    folders.save = folders.data;
  } else if (absolute(facts.xdgDataHome)) {
    folders.save = *facts.xdgDataHome + "/quillmere";
  } else if (absolute(facts.home)) {
    folders.save = *facts.home + "/.local/share/quillmere";
  } else {
    // Installed, with neither variable giving an absolute path and no --save-dir, there is nowhere
    // to write.
    error = "no folder for your files: HOME is not set; name one with --save-dir";
    return std::nullopt;
  }
  return folders;
}

FolderFacts gatherFolderFacts(const char* argv0, const std::string& installedDataFromProgram,
                              std::optional<std::string> dataOverride,
                              std::optional<std::string> saveOverride) {
  FolderFacts facts;
  facts.dataOverride = std::move(dataOverride);
  facts.saveOverride = std::move(saveOverride);
  facts.programFolder = programFolder(argv0).string();
  if (!installedDataFromProgram.empty()) {
    // A program folder "/usr/bin" with "../share/quillmere" normalises to "/usr/share/quillmere".
    facts.installedData = (std::filesystem::path(facts.programFolder) / installedDataFromProgram)
                              .lexically_normal()
                              .string();
  }
  facts.xdgDataHome = environment("XDG_DATA_HOME");
  facts.home = environment("HOME");
  // chooseGameFolders asks this member instead of touching the disk itself.
  facts.holdsData = holdsGameData;
  return facts;
}

}  // namespace platform
