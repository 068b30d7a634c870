// SPDX-License-Identifier: MIT
#include "platform/globals_reset.h"

#include <vector>

namespace {

// Built on first use: the parts register while the program's statics are
// initialised, in whatever order the linker gives them.
std::vector<GlobalsReset>& registeredResets() {
  static std::vector<GlobalsReset> resets;
  return resets;
}

}  // namespace

bool registerGlobalsReset(GlobalsReset reset) {
  registeredResets().push_back(reset);
  return true;
}

void resetGameGlobals() {
  for (const GlobalsReset reset : registeredResets()) reset();
}
