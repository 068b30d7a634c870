// SPDX-License-Identifier: MIT
// PNG pictures decoded without any library: the browser build has neither
// zlib nor SDL_image. Every picture the game folder carries is an 8-bit PNG
// (the JPEGs are turned into PNGs when the page's data is made).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::web {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  // ARGB8888 (alpha in the top byte), row after row.
  std::vector<std::uint32_t> pixels;
};

// Decodes 8-bit greyscale, grey with alpha, RGB, RGBA and palette pictures
// (with or without tRNS), interlaced or not. nullopt for anything else or
// for damaged data; never reads outside `bytes`.
std::optional<DecodedPicture> decodePng(const std::vector<std::uint8_t>& bytes);

// The raw deflate stream inside a zlib wrapper, inflated; nullopt when it is
// damaged or would grow beyond `limit` bytes.
std::optional<std::vector<std::uint8_t>> inflateZlib(const std::uint8_t* data, std::size_t size,
                                                     std::size_t limit);

}  // namespace platform::web
