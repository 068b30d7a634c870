// SPDX-License-Identifier: MIT
#include "platform/game_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <utility>

namespace platform {
namespace {

// True whenever stat succeeds, so folders count as well as files; a name that stat cannot reach
// counts as absent.
bool exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// Folds only the 26 ASCII capitals; every other byte, including each byte of a multibyte UTF-8
// character, is compared as it is.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

// An empty or "." folder gives the bare name, so resolving from the default root "." yields
// "graphic/mob" rather than "./graphic/mob", and listings_ is keyed by the same spellings that
// resolve returns.
std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  return folder + "/" + name;
}

}  // namespace

// An empty root becomes ".", which join then drops, so results stay relative to the working
// directory.
GamePathResolver::GamePathResolver(std::string root)
    : root_(root.empty() ? std::string(".") : std::move(root)) {}

void GamePathResolver::clear() { listings_.clear(); }

std::optional<std::vector<std::string>> GamePathResolver::split(const std::string& gamePath) const {
  if (gamePath.empty() || gamePath[0] == '/' || gamePath[0] == '\\') return std::nullopt;
  // The system reads a path only up to a zero byte: "..\0x" would be checked
  // here as one name and used there as "..".
  if (gamePath.find('\0') != std::string::npos) return std::nullopt;
  std::vector<std::string> parts;
  std::string part;
  // Closes one component at each separator and at the end. Empty components (from doubled
  // separators) and "." are dropped, and ".." refuses the whole path. For example,
  // "graphic\\.\\\\mob\\x.png" gives {"graphic","mob","x.png"}, while "a\\..\\b" gives nullopt
  // even though it would stay below the root.
  auto flush = [&]() -> bool {
    if (part == "..") return false;
    if (!part.empty() && part != ".") parts.push_back(part);
    part.clear();
    return true;
  };
  for (char c : gamePath) {
    if (c == '\\' || c == '/') {
      if (!flush()) return std::nullopt;
    } else {
      part.push_back(c);
    }
  }
  // The last component has no trailing separator, so it is flushed here. A path made only of
  // separators and dots, such as ".\\", leaves no parts and is refused.
  if (!flush() || parts.empty()) return std::nullopt;
  return parts;
}

// A folder is read at most once until clear(). A folder that cannot be opened is cached as an
// empty list and keeps matching nothing. The returned reference stays valid because std::map never
// moves its nodes on insert. The "." and ".." entries readdir gives cannot match, since split
// never yields those names.
const std::vector<std::string>& GamePathResolver::listing(const std::string& folder) {
  auto found = listings_.find(folder);
  if (found != listings_.end()) return found->second;
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
  }
  return listings_.emplace(folder, std::move(names)).first->second;
}

std::optional<std::string> GamePathResolver::matchComponent(const std::string& folder,
                                                            const std::string& name) {
  // The exact spelling is tried first with stat, so in the common case the folder is never listed.
  const std::string exact = join(folder, name);
  if (exists(exact)) return exact;
  // Several spellings may differ only in case; the first in sorted order wins
  // so the choice never depends on the file system's listing order.
  std::optional<std::string> best;
  for (const std::string& candidate : listing(folder)) {
    // For example, when the folder holds "Toybox_RED.png" and "toybox_red.PNG" and
    // "Toybox_red.png" is asked for, both match, and "Toybox_RED.png" wins because 'T' sorts
    // before 't'.
    if (equalIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
  }
  if (!best) return std::nullopt;
  return join(folder, *best);
}

// Each component is matched inside the folder the previous one resolved to, so the result carries
// the spellings found on disk. A single missing component makes the whole result nullopt.
std::optional<std::string> GamePathResolver::resolve(const std::string& gamePath) {
  auto parts = split(gamePath);
  if (!parts) return std::nullopt;
  std::string current = root_;
  for (const std::string& part : *parts) {
    auto next = matchComponent(current, part);
    if (!next) return std::nullopt;
    current = *next;
  }
  return current;
}

std::optional<std::string> GamePathResolver::resolveForWriting(const std::string& gamePath) {
  auto parts = split(gamePath);
  if (!parts) return std::nullopt;
  std::string current = root_;
  // Once a component has no match, its folder does not exist, so no later component is looked up.
  // For example, "save\\New\\a.dat" with only "Save" on disk gives "Save/New/a.dat". Nothing is
  // created here.
  bool matching = true;
  for (const std::string& part : *parts) {
    std::optional<std::string> next;
    if (matching) next = matchComponent(current, part);
    if (!next) {
      matching = false;
      next = join(current, part);
    }
    current = *next;
  }
  return current;
}

}  // namespace platform
