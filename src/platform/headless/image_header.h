// SPDX-License-Identifier: MIT
// Picture sizes read from PNG and JPEG headers alone, without decoding: the
// headless platform needs a picture's size but never its pixels.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "platform/types.h"

namespace platform::headless {

// The size stored in a PNG's IHDR chunk or a JPEG's start-of-frame segment;
// nullopt when the file is missing, of another kind or cut short.
std::optional<ImageSize> readImageSize(const std::string& filePath);
// The same from an open file, read from its start.
std::optional<ImageSize> readImageSize(std::FILE* file);

}  // namespace platform::headless
