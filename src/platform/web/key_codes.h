// SPDX-License-Identifier: MIT
// The browser's names of keys (KeyboardEvent.code, which names the key's
// place whatever the layout) as the classic PC scan codes the key bindings
// use.
#pragma once

#include <string_view>

namespace platform::web {

// 0 for a key the game has no code for.
int scanCodeOfKey(std::string_view code);

}  // namespace platform::web
