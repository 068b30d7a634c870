// SPDX-License-Identifier: MIT
#include "platform/platform.h"

#include <cassert>

namespace platform {
namespace {
// The one installed set of roles that every accessor below reads; install copies the pointers, not
// the objects they point to.
Platform current;
}

void install(const Platform& platform) { current = platform; }
void uninstall() { current = Platform{}; }
// Only the system role is checked, so a Platform with a system but null other roles still counts
// as installed.
bool installed() { return current.system != nullptr; }

System& system() {
  assert(current.system);
  return *current.system;
}
Graphics& graphics() {
  assert(current.graphics);
  return *current.graphics;
}
Fonts& fonts() {
  assert(current.fonts);
  return *current.fonts;
}
Sound& sound() {
  assert(current.sound);
  return *current.sound;
}
Input& input() {
  assert(current.input);
  return *current.input;
}
Files& files() {
  assert(current.files);
  return *current.files;
}

}  // namespace platform
