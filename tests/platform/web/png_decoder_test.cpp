// SPDX-License-Identifier: MIT
#include "platform/web/png_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using platform::web::decodePng;

// Reads the whole fixture from the png folder under QM_TEST_DATA_DIR as raw bytes; a file that
// cannot be opened gives an empty vector.
std::vector<std::uint8_t> readFixture(const std::string& name) {
  std::ifstream in(std::string(QM_TEST_DATA_DIR) + "/png/" + name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct PictureCase {
  const char* file;
  int width;
  int height;
  // Row by row from the top-left, as the interlaced expectation below is built with y outer and x
  // inner.
  std::vector<std::uint32_t> pixels;  // ARGB
};

// Every kind of 8-bit picture, each deflate block type and row filter.
TEST(PngDecoder, DecodesEveryKindOfPicture) {
  // The fully transparent 0x000000FF keeps its blue, so the decoder is expected to return straight
  // (not premultiplied) colour.
  const std::vector<std::uint32_t> rgba = {0xFFFF0000, 0x8000FF00, 0x000000FF,
                                           0xFFFFFFFF, 0x40000000, 0xFF808080};
  std::vector<std::uint32_t> interlaced;
  for (std::uint32_t y = 0; y < 5; ++y) {
    for (std::uint32_t x = 0; x < 5; ++x) {
      // Each channel is derived from the position, e.g. x=2, y=1 gives 0xFF000000 | 80<<16 | 40<<8
      // | 3 = 0xFF502803; shifts bind tighter than |, so no brackets are needed.
      interlaced.push_back(0xFF000000u | (x * 40) << 16 | (y * 40) << 8 | (x + y));
    }
  }
  const PictureCase cases[] = {
      {"rgba.png", 3, 2, rgba},
      {"rgba-stored.png", 3, 2, rgba},
      {"rgb-filters.png", 2, 2, {0xFF0A141E, 0xFF0F1923, 0xFF0B151F, 0xFF101A24}},
      {"palette.png", 2, 1, {0x80FF0000, 0xFF0000FF}},
      {"grey-alpha.png", 1, 1, {0x64C8C8C8}},
      {"interlaced.png", 5, 5, interlaced},
  };
  for (const PictureCase& c : cases) {
    // Names the fixture in any failure from this iteration.
    SCOPED_TRACE(c.file);
    const auto picture = decodePng(readFixture(c.file));
    // ASSERT ends the whole test at the first undecodable fixture, so the dereferences below never
    // see an empty optional.
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->height, c.height);
    EXPECT_EQ(picture->pixels, c.pixels);
  }
}

// Damaged pictures are refused, never read beyond their bytes.
TEST(PngDecoder, RefusesDamagedPictures) {
  const std::vector<std::uint8_t> good = readFixture("rgba.png");
  // The undamaged file must decode, so each refusal below comes from the damage alone.
  ASSERT_TRUE(decodePng(good).has_value());
  std::vector<std::vector<std::uint8_t>> bad;
  bad.push_back({});
  for (std::size_t length : {8u, 20u, 40u, 60u}) {
    // Truncations cut the file after the 8-byte signature and at points inside the header and
    // data; rgba.png must be at least 60 bytes long.
    bad.emplace_back(good.begin(), good.begin() + static_cast<long>(length));
  }
  // Each variant copies the good file, so it differs from it in exactly one byte.
  auto flipped = [&good](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> copy = good;
    copy[at] = value;
    return copy;
  };
  bad.push_back(flipped(0, 0));      // signature
  bad.push_back(flipped(24, 16));    // 16 bits a channel
  bad.push_back(flipped(25, 5));     // no such colour type
  // 8 signature bytes, 25 header-chunk bytes and the next chunk's 8-byte length and type put the
  // first data byte at 41.
  bad.push_back(flipped(41, 0xFF));  // the zlib header
  for (std::size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(decodePng(bad[i]).has_value());
  }
}

}  // namespace
