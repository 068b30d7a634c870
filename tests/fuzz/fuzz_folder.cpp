// SPDX-License-Identifier: MIT
#include "fuzz_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace qmfuzz {
namespace {

// Made once for the whole process. It uses a fresh folder under /dev/shm or, failing that, /tmp,
// and aborts if neither can be made. It installs a headless platform rooted in that folder; the
// destructor drops the platform before deleting the folder.
struct Folder {
  Folder() {
    // In memory where the machine has it: a file rewritten for every input
    // would otherwise be flushed to the disk each time.
    char shared[] = "/dev/shm/qm-fuzz-XXXXXX";
    char pattern[] = "/tmp/qm-fuzz-XXXXXX";
    if (::mkdtemp(shared) != nullptr) {
      path = shared;
    } else if (::mkdtemp(pattern) != nullptr) {
      path = pattern;
    } else {
      std::abort();
    }
    platform::headless::HeadlessOptions options;
    options.root = path;
    options.recordLog = false;
    headless = std::make_unique<platform::headless::HeadlessPlatform>(options);
    headless->install();
  }
  ~Folder() {
    headless.reset();
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
  std::unique_ptr<platform::headless::HeadlessPlatform> headless;
};

Folder& folder() {
  static Folder instance;
  return instance;
}

}  // namespace

platform::headless::HeadlessPlatform& headless() { return *folder().headless; }

const std::string& gameFolder() { return folder().path; }

// Parent folders are made as needed, and the file is truncated before writing. A failed write
// aborts the run instead of letting it go on with the previous file's contents.
void putFile(const std::string& relativePath, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path path = std::filesystem::path(gameFolder()) / relativePath;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

// Copies the fuzzer's input into an owned byte vector.
std::vector<std::uint8_t> bytesOf(const std::uint8_t* data, std::size_t size) {
  return std::vector<std::uint8_t>(data, data + size);
}

}  // namespace qmfuzz
