// SPDX-License-Identifier: MIT
#include "manifest.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace soundgen {

// Only the first two whitespace-separated fields of each line are read. Extra fields are ignored,
// and a line with a kind but no path is dropped.
std::vector<ManifestEntry> readManifest(const std::string& manifestPath, const std::string& kind) {
  std::ifstream in(manifestPath);
  if (!in) throw std::runtime_error("cannot read " + manifestPath);
  std::vector<ManifestEntry> entries;
  std::string line;
  while (std::getline(in, line)) {
    // Strips the carriage return of CRLF line endings so it does not end up in the path.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only a '#' in the first column marks a comment.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ManifestEntry entry;
    fields >> entry.kind >> entry.gamePath;
    // Duplicate entries are kept.
    if (entry.kind == kind && !entry.gamePath.empty()) entries.push_back(entry);
  }
  return entries;
}

std::string toFilesystemPath(const std::string& gamePath) {
  std::string path = gamePath;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::string fileNameOf(const std::string& gamePath) {
  const std::string path = toFilesystemPath(gamePath);
  const auto slash = path.find_last_of('/');
  // A path with no separator is returned whole; one ending in a separator gives an empty name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace soundgen
