// SPDX-License-Identifier: MIT
#include "frontend/saved_file.h"

#include <cstdio>
#include <set>

#include "platform/globals_reset.h"
#include "platform/platform.h"

namespace {

// The files whose failure the player has already been told of.
std::set<std::string> reportedFiles;

}  // namespace

bool saveGameFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                  const char* lost) {
  if (platform::files().writeAll(name, bytes)) return true;
  if (reportedFiles.insert(name).second) {
    std::fprintf(stderr, "Quillmere: %s cannot be written in this folder; %s.\n", name.c_str(),
                 lost);
  }
  return false;
}

void resetSavedFileGlobals() { reportedFiles.clear(); }

namespace {
[[maybe_unused]] const bool kGlobalsRegistered = registerGlobalsReset(resetSavedFileGlobals);
}  // namespace
