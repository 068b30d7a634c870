// SPDX-License-Identifier: MIT
// Turns the game's Windows-style relative paths into real ones.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Maps "graphic\mob\Toybox_red.png" to an existing file below `root`:
// backslashes become slashes, and where the exact spelling does not exist
// each component is matched ignoring ASCII letter case. Directory listings
// are cached per folder, so the cache must be cleared (clear()) if files
// appear later. Paths that climb out of the root ("..") or are absolute,
// and paths holding a zero byte, are refused.
class GamePathResolver {
 public:
  explicit GamePathResolver(std::string root = ".");

  // The existing file or folder, or nullopt.
  std::optional<std::string> resolve(const std::string& gamePath);
  // The path to create a file at: existing folders are matched ignoring
  // case, the rest is kept as written. nullopt for refused paths.
  std::optional<std::string> resolveForWriting(const std::string& gamePath);
  void clear();
  const std::string& root() const { return root_; }

 private:
  std::optional<std::vector<std::string>> split(const std::string& gamePath) const;
  const std::vector<std::string>& listing(const std::string& folder);
  std::optional<std::string> matchComponent(const std::string& folder, const std::string& name);

  std::string root_;
  std::map<std::string, std::vector<std::string>> listings_;
};

}  // namespace platform
