// SPDX-License-Identifier: MIT
// Text in the game's encoding: CP932 (Shift-JIS as Windows writes it).
#pragma once

#include <string>

namespace soundgen {

// Converts UTF-8 text to CP932 with glibc's iconv. Throws
// std::runtime_error when a character has no CP932 form.
std::string toCp932(const std::string& utf8);

}  // namespace soundgen
