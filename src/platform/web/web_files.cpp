// SPDX-License-Identifier: MIT
#include <emscripten.h>

#include "platform/web/web_roles.h"

namespace platform::web {
namespace {

// clang-format off
EM_JS(void, pageKeepSaves, (), { Quillmere.keepSaves(); })
// clang-format on

}  // namespace

// The file is replaced in memory first (a temporary file, then a rename);
// the page then copies the save folder into IndexedDB in one transaction,
// so the stored files are the old ones or the new ones, never half.
bool WebFiles::writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (!PosixFiles::writeAll(path, bytes)) return false;
  pageKeepSaves();
  return true;
}

}  // namespace platform::web
