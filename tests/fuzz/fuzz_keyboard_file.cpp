// SPDX-License-Identifier: MIT
// "keys.txt": the keyboard file's reader on any bytes. Every action must end
// with a named key of its own, and what it gives must write back and read
// back the same.
#include <cstdlib>

#include "frontend/keyboard_file.h"
#include "fuzz_folder.h"
#include "platform/key_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qmfuzz::headless();
  const KeyboardKeys keys = parseKeyboardFile(qmfuzz::bytesOf(data, size));
  for (std::size_t a = 0; a < keys.size(); ++a) {
    if (platform::keyNameOfCode(keys[a]).empty()) std::abort();
    for (std::size_t b = a + 1; b < keys.size(); ++b) {
      if (keys[a] == keys[b]) std::abort();
    }
  }
  if (parseKeyboardFile(keyboardFileBytes(keys)) != keys) std::abort();
  setKeyboardKeys(keys);
  return 0;
}
