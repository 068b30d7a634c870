// SPDX-License-Identifier: MIT
#include "manifest.h"

#include <fstream>
#include <iostream>
#include <sstream>

// Each line is kind, path and, for images, width and height, separated by whitespace; blank lines
// and lines starting with # are skipped but still counted, so the message names the file's own
// line. The first malformed line aborts the whole read.
std::optional<std::vector<ManifestEntry>> readManifest(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    std::cerr << "cannot read the manifest " << file << "\n";
    return std::nullopt;
  }
  std::vector<ManifestEntry> entries;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ManifestEntry entry;
    fields >> entry.kind >> entry.path;
    bool ok = !entry.path.empty();
    if (entry.kind == "image") {
      // For example, image graphic\sys\title.png 640 480 passes; a missing, non-numeric or zero
      // size fails.
      ok = ok && static_cast<bool>(fields >> entry.width >> entry.height) && entry.width > 0 &&
           entry.height > 0;
    } else if (entry.kind != "sound" && entry.kind != "music" && entry.kind != "text") {
      ok = false;
    }
    if (!ok) {
      std::cerr << file << ":" << lineNumber << ": malformed line: " << line << "\n";
      return std::nullopt;
    }
    entries.push_back(entry);
  }
  return entries;
}

std::string toSlashes(const std::string& gamePath) {
  std::string path = gamePath;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}
