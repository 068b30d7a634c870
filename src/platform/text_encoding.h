// SPDX-License-Identifier: MIT
// The game's text files are in CP932 (Shift-JIS as Windows writes it); the
// font layer takes UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// CP932 bytes as UTF-8. A byte sequence that is not CP932 shows as '?', so
// a damaged file still draws what it can.
std::string cp932ToUtf8(std::string_view text);

}  // namespace platform
