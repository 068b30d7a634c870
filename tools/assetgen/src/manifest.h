// SPDX-License-Identifier: MIT
// The asset manifest: every file the game reads from its game folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ManifestEntry {
  std::string kind;  // "image", "sound", "music" or "text"
  std::string path;  // the game's spelling: backslashes, relative to the game folder
  int width = 0;     // pictures only
  int height = 0;
};

// Reads the manifest; nullopt (with a message on stderr) when it cannot be
// read or a line is malformed.
std::optional<std::vector<ManifestEntry>> readManifest(const std::string& file);

// "graphic\sys\title.png" -> "graphic/sys/title.png"
std::string toSlashes(const std::string& gamePath);
