// SPDX-License-Identifier: MIT
// The asset manifest: every file the game reads, written the game's way.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

struct ManifestEntry {
  std::string kind;      // "image", "sound", "music" or "text"
  std::string gamePath;  // as the game writes it, e.g. "sound\SE\shot.ogg"
};

// The entries of the given kind, in file order. Throws std::runtime_error
// naming the file when it cannot be read.
std::vector<ManifestEntry> readManifest(const std::string& manifestPath, const std::string& kind);

// "sound\SE\shot.ogg" -> "sound/SE/shot.ogg".
std::string toFilesystemPath(const std::string& gamePath);
// The last path component: "sound\SE\shot.ogg" -> "shot.ogg".
std::string fileNameOf(const std::string& gamePath);

}  // namespace soundgen
