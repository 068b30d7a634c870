// SPDX-License-Identifier: MIT
// What the fuzz targets share: the headless platform, installed once for the
// whole run, rooted at a fresh temporary game folder that is removed at exit,
// and the fuzz input written there as a file of the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace qmfuzz {

// Installs the platform on the first call.
platform::headless::HeadlessPlatform& headless();
const std::string& gameFolder();

// Writes the bytes at a path below the game folder ("data/1-2.dat"), making
// its folders, without the game's own file layer (no fsync per input).
void putFile(const std::string& relativePath, const std::uint8_t* data, std::size_t size);

std::vector<std::uint8_t> bytesOf(const std::uint8_t* data, std::size_t size);

}  // namespace qmfuzz
