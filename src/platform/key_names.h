// SPDX-License-Identifier: MIT
// The names of the keyboard's keys, by the classic scan codes the key
// bindings hold, as SDL names them ("Left Shift", "Return", "Keypad 8").
// The keyboard file stores keys by these names, and both platforms show
// them; a test of the SDL platform holds the table to SDL's own names.
#pragma once

#include <string_view>
#include <vector>

namespace platform {

// The name of a code, or "" for a code no key of the table has.
std::string_view keyNameOfCode(int code);
// The code of a name (exactly as written), or 0 for a name no key has.
int keyCodeOfName(std::string_view name);
// Every code the table names, in the order of the codes.
std::vector<int> namedKeyCodes();

}  // namespace platform
