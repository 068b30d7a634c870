// SPDX-License-Identifier: MIT
// The path resolver on any game path (backslashes, "..", absolute paths,
// odd bytes): what it answers for reading or writing always lies inside the
// game folder.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "fuzz_folder.h"
#include "platform/game_path.h"

namespace {

namespace fs = std::filesystem;

// The game folder inside the fuzz folder, with a file beside it that no
// game path may reach.
const std::string& root() {
  static const std::string path = [] {
    const std::uint8_t byte = 'x';
    qmfuzz::putFile("game/data/1-1.dat", &byte, 1);
    qmfuzz::putFile("game/Graphic/Sys/msgwin.png", &byte, 1);
    qmfuzz::putFile("outside.dat", &byte, 1);
    return (fs::path(qmfuzz::gameFolder()) / "game").string();
  }();
  return path;
}

// The real path, or the path cleaned of "." and ".." where a part of it
// cannot be looked up.
fs::path canonicalOf(const fs::path& path) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(path, error);
  return error ? fs::absolute(path).lexically_normal() : canonical;
}

void checkInside(const std::optional<std::string>& resolved) {
  if (!resolved) return;
  // The system would read a path only up to a zero byte.
  if (resolved->find('\0') != std::string::npos) std::abort();
  static const fs::path canonicalRoot = canonicalOf(root());
  const fs::path canonical = canonicalOf(*resolved);
  const auto [rootEnd, ignored] =
      std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), canonical.begin(), canonical.end());
  if (rootEnd != canonicalRoot.end()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string gamePath(reinterpret_cast<const char*>(data), size);
  platform::GamePathResolver resolver(root());
  checkInside(resolver.resolve(gamePath));
  checkInside(resolver.resolveForWriting(gamePath));
  return 0;
}
