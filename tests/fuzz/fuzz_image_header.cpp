// SPDX-License-Identifier: MIT
// The headless platform's picture sizes, read from PNG and JPEG headers of
// any bytes: a size is always a sane one.
#include <cstdio>
#include <cstdlib>

#include "fuzz_folder.h"
#include "platform/headless/image_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;  // fmemopen refuses an empty buffer
  std::FILE* file = ::fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (file == nullptr) std::abort();
  const auto found = platform::headless::readImageSize(file);
  std::fclose(file);
  if (found && (found->width <= 0 || found->height <= 0 || found->width > 1 << 20 ||
                found->height > 1 << 20)) {
    std::abort();
  }
  return 0;
}
