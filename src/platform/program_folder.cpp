// SPDX-License-Identifier: MIT
#include "platform/program_folder.h"

namespace platform {

std::filesystem::path programFolder(const char* argv0) {
  std::error_code error;
  // /proc/self/exe is the running executable's link on Linux; where it cannot be read, argv0 is
  // used instead.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
  return std::filesystem::absolute(argv0, error).parent_path();
}

}  // namespace platform
