// SPDX-License-Identifier: MIT
#include "platform/web/png_decoder.h"

#include <array>
#include <cstring>

namespace platform::web {
namespace {

// Bits of a deflate stream, least significant first.
class BitReader {
 public:
  // Reads from the start of `data`; `bit_` counts the bits already taken from the byte at
  // `position_`, so bits come out least significant first, the order deflate packs them in.
  BitReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // -1 past the end.
  int bits(int count) {
    // The first bit read lands in bit 0 of the result: reading 3 bits from the byte 0xB6 (binary
    // 10110110) takes 0, 1, 1 and gives 6, leaving `bit_` at 3.
    int value = 0;
    for (int i = 0; i < count; ++i) {
      // Running out part-way loses the bits already taken, so every caller treats -1 as the end of
      // decoding.
      if (position_ >= size_) return -1;
      value |= ((data_[position_] >> bit_) & 1) << i;
      if (++bit_ == 8) {
        bit_ = 0;
        ++position_;
      }
    }
    return value;
  }
  void alignToByte() {
    // Stored blocks start on a byte boundary: the rest of a partly read byte is dropped, and an
    // aligned reader stays where it is.
    if (bit_ != 0) {
      bit_ = 0;
      ++position_;
    }
  }
  bool copyBytes(std::size_t count, std::vector<std::uint8_t>& out) {
    // Copies whole bytes from `position_`, so it is called only after alignToByte; the check keeps
    // the copy inside the data.
    if (position_ + count > size_) return false;
    out.insert(out.end(), data_ + position_, data_ + position_ + count);
    position_ += count;
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
  int bit_ = 0;
};

// A canonical Huffman code: how many codes of each length, and the symbols
// in code order.
struct Huffman {
  // counts[len] is how many symbols have a code of that many bits; `symbols` lists them shortest
  // code first.
  std::array<int, 16> counts{};
  std::vector<int> symbols;

  bool build(const int* lengths, int n) {
    counts.fill(0);
    // Each length must lie in 0..15, as it indexes the 16 counts.
    for (int i = 0; i < n; ++i) ++counts[static_cast<std::size_t>(lengths[i])];
    // A length of 0 means the symbol has no code, so it is left out of the check and the offsets.
    counts[0] = 0;
    // `left` is how many codes of the current length are still free: 1 before any bit, doubled at
    // each length, less those used. Below zero the lengths ask for more codes than exist; above
    // zero at the end the set is incomplete, which is accepted.
    int left = 1;
    for (int len = 1; len < 16; ++len) {
      left = left * 2 - counts[static_cast<std::size_t>(len)];
      if (left < 0) return false;  // more codes than the lengths allow
    }
    std::array<int, 16> offsets{};
    // offsets[len] is where codes of that length begin in `symbols`.
    for (int len = 1; len < 15; ++len) {
      offsets[static_cast<std::size_t>(len + 1)] =
          offsets[static_cast<std::size_t>(len)] + counts[static_cast<std::size_t>(len)];
    }
    symbols.assign(static_cast<std::size_t>(n), 0);
    // Symbols of equal length go in ascending order, which is the order of their canonical codes.
    for (int i = 0; i < n; ++i) {
      if (lengths[i] != 0) {
        symbols[static_cast<std::size_t>(offsets[static_cast<std::size_t>(lengths[i])]++)] = i;
      }
    }
    return true;
  }

  // The next symbol, or -1.
  int decode(BitReader& in) const {
    // Reads one bit at a time, checking at each length whether the code read so far is one of that
    // length's codes. With lengths 2, 1, 3, 3 for symbols 0..3, `symbols` is 1, 0, 2, 3; the bits
    // 1, 0 miss at length 1, then give code 2 with first 2 at length 2, so symbol 0.
    int code = 0;
    int first = 0;
    int index = 0;
    for (int len = 1; len < 16; ++len) {
      const int bit = in.bits(1);
      if (bit < 0) return -1;
      code |= bit;
      const int count = counts[static_cast<std::size_t>(len)];
      // `code - first` is the code's place among the codes of this length, and `index` skips the
      // shorter ones.
      if (code - first < count) return symbols[static_cast<std::size_t>(index + code - first)];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    // No code matched in 15 bits, as happens with the unused patterns of an incomplete set.
    return -1;
  }
};

// Deflate's length and distance tables: length symbol 257 + i copies kLengthBase[i] bytes plus
// kLengthExtra[i] extra bits, so symbol 266 reads one bit and gives 13 or 14; distance code j
// reaches back kDistanceBase[j] plus kDistanceExtra[j] extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Decodes one compressed block up to its end symbol 256, appending to `out`, which already holds
// the earlier blocks so back-references may reach into them; `out` never grows past `limit`.
bool inflateBlock(BitReader& in, const Huffman& literals, const Huffman& distances,
                  std::vector<std::uint8_t>& out, std::size_t limit) {
  for (;;) {
    const int symbol = literals.decode(in);
    if (symbol < 0) return false;
    if (symbol < 256) {
      // The limit is checked before each literal as well as before each copy.
      if (out.size() >= limit) return false;
      out.push_back(static_cast<std::uint8_t>(symbol));
      continue;
    }
    if (symbol == 256) return true;
    const int lengthIndex = symbol - 257;
    // Symbols 286 and 287 have codes in the fixed set but no meaning.
    if (lengthIndex >= 29) return false;
    const int lengthExtra = in.bits(kLengthExtra[static_cast<std::size_t>(lengthIndex)]);
    const int distanceIndex = distances.decode(in);
    if (lengthExtra < 0 || distanceIndex < 0 || distanceIndex >= 30) return false;
    const int distanceExtra = in.bits(kDistanceExtra[static_cast<std::size_t>(distanceIndex)]);
    if (distanceExtra < 0) return false;
    const auto length =
        static_cast<std::size_t>(kLengthBase[static_cast<std::size_t>(lengthIndex)] + lengthExtra);
    const auto distance = static_cast<std::size_t>(
        kDistanceBase[static_cast<std::size_t>(distanceIndex)] + distanceExtra);
    // A distance may not reach before the first byte output, and the copy must fit under the
    // limit.
    if (distance > out.size() || out.size() + length > limit) return false;
    const std::size_t from = out.size() - distance;
    // Byte by byte, indexing afresh after each push_back, so overlapping copies repeat what they
    // have just written: after "a", distance 1 and length 4 give "aaaa".
    for (std::size_t i = 0; i < length; ++i) out.push_back(out[from + i]);
  }
}

// Deflate's fixed code (block type 1): literal and length symbols take 8, 9, 7 and 8 bits by
// range, and all 30 distance codes take 5 bits.
bool fixedCodes(Huffman& literals, Huffman& distances) {
  int lengths[288];
  for (int i = 0; i < 144; ++i) lengths[i] = 8;
  for (int i = 144; i < 256; ++i) lengths[i] = 9;
  for (int i = 256; i < 280; ++i) lengths[i] = 7;
  for (int i = 280; i < 288; ++i) lengths[i] = 8;
  int distanceLengths[30];
  for (int& length : distanceLengths) length = 5;
  return literals.build(lengths, 288) && distances.build(distanceLengths, 30);
}

// A dynamic block (type 2) first sends the lengths of a small code, then uses that code to send
// the literal and distance lengths as one run, so repeats may cross from one set into the other.
bool dynamicCodes(BitReader& in, Huffman& literals, Huffman& distances) {
  const int literalCount = in.bits(5) + 257;
  const int distanceCount = in.bits(5) + 1;
  const int codeLengthCount = in.bits(4) + 4;
  // 286 literal and length codes and 30 distance codes are the most the lengths array holds.
  if (literalCount > 286 || distanceCount > 30 || codeLengthCount < 4) return false;
  static constexpr std::array<int, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                 11, 4,  12, 3, 13, 2, 14, 1, 15};
  int codeLengths[19] = {};
  for (int i = 0; i < codeLengthCount; ++i) {
    const int length = in.bits(3);
    if (length < 0) return false;
    // The code-length code's lengths arrive in kOrder's order; those not sent stay 0.
    codeLengths[kOrder[static_cast<std::size_t>(i)]] = length;
  }
  Huffman lengthCode;
  if (!lengthCode.build(codeLengths, 19)) return false;
  int lengths[286 + 30] = {};
  int index = 0;
  while (index < literalCount + distanceCount) {
    const int symbol = lengthCode.decode(in);
    if (symbol < 0) return false;
    if (symbol < 16) {
      lengths[index++] = symbol;
      continue;
    }
    int repeat = 0;
    int value = 0;
    // 16 repeats the previous length 3 to 6 times and needs a previous one; 17 gives 3 to 10
    // zeros; 18 gives 11 to 138, so 18 with the extra bits 127 gives 138 zeros.
    if (symbol == 16) {
      if (index == 0) return false;
      value = lengths[index - 1];
      repeat = 3 + in.bits(2);
    } else if (symbol == 17) {
      repeat = 3 + in.bits(3);
    } else {
      repeat = 11 + in.bits(7);
    }
    // A failed extra read returns -1, which drops `repeat` below 3 and stops decoding; a run may
    // not pass the declared total.
    if (repeat < 3 || index + repeat > literalCount + distanceCount) return false;
    while (repeat-- > 0) lengths[index++] = value;
  }
  // Without a code for symbol 256 no block could end.
  if (lengths[256] == 0) return false;  // no end of block
  // The distance lengths follow the literal lengths in the same array.
  return literals.build(lengths, literalCount) &&
         distances.build(lengths + literalCount, distanceCount);
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

// PNG's Paeth predictor: whichever of left, up and upper-left is nearest to left + up -
// upper-left, ties going to left, then up. With 10, 20 and 5: p is 25, the distances 15, 5 and 20,
// so up, 20.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p;
  const int pb = p > b ? p - b : b - p;
  const int pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the row filters of one (sub)image in place; false on a bad filter.
bool unfilter(std::uint8_t* data, int width, int height, int channels) {
  // Each row is one filter byte followed by `stride` bytes; filters work byte by byte, and "left"
  // is the same channel of the pixel before, `channels` bytes back.
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  const std::uint8_t* previous = nullptr;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = data + static_cast<std::size_t>(y) * (stride + 1);
    const int filter = row[0];
    std::uint8_t* px = row + 1;
    for (std::size_t i = 0; i < stride; ++i) {
      // Left of the first pixel and above the first row count as 0.
      const int left = i >= static_cast<std::size_t>(channels) ? px[i - channels] : 0;
      const int up = previous ? previous[i] : 0;
      const int upLeft =
          previous && i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
      int add = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          add = left;
          break;
        case 2:
          add = up;
          break;
        case 3:
          // The average rounds down.
          add = (left + up) / 2;
          break;
        case 4:
          add = paeth(left, up, upLeft);
          break;
        default:
          return false;
      }
      // The sum wraps modulo 256, as the filters are defined.
      px[i] = static_cast<std::uint8_t>(px[i] + add);
    }
    // The row just restored is what the next row's filters read as "up".
    previous = px;
  }
  return true;
}

struct Header {
  int width = 0;
  int height = 0;
  int colourType = 0;
  int channels = 0;
  bool interlaced = false;
};

std::uint32_t pixelOf(const Header& header, const std::uint8_t* p,
                      const std::vector<std::uint32_t>& palette) {
  switch (header.colourType) {
    case 0:
      // Multiplying by 0x010101 copies the grey into red, green and blue: grey 0x40 becomes
      // 0xFF404040.
      return 0xFF000000u | (std::uint32_t{p[0]} * 0x010101u);
    case 2:
      return 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    case 3:
      // An index beyond the palette gives opaque black.
      return p[0] < palette.size() ? palette[p[0]] : 0xFF000000u;
    case 4:
      // Grey with alpha stores grey first, then alpha.
      return (std::uint32_t{p[1]} << 24) | (std::uint32_t{p[0]} * 0x010101u);
    default:
      // Colour type 6, RGBA, is the only type left once the header check has passed.
      return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
             (std::uint32_t{p[1]} << 8) | p[2];
  }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> inflateZlib(const std::uint8_t* data, std::size_t size,
                                                     std::size_t limit) {
  // The two-byte zlib header must name deflate in its low four bits, read as a 16-bit number must
  // divide by 31, and must not ask for a preset dictionary.
  if (size < 2 || (data[0] & 0x0F) != 8 || ((data[0] << 8) | data[1]) % 31 != 0 ||
      (data[1] & 0x20) != 0) {
    return std::nullopt;
  }
  // The deflate data follows the header; the output is returned once the block marked last ends,
  // and bytes after it are not read.
  BitReader in(data + 2, size - 2);
  std::vector<std::uint8_t> out;
  for (;;) {
    const int last = in.bits(1);
    const int type = in.bits(2);
    if (last < 0 || type < 0) return std::nullopt;
    // A stored block: a 16-bit length and its ones' complement, then that many bytes copied as
    // they are.
    if (type == 0) {
      in.alignToByte();
      const int length = in.bits(16);
      const int complement = in.bits(16);
      if (length < 0 || (length ^ 0xFFFF) != complement ||
          out.size() + static_cast<std::size_t>(length) > limit ||
          !in.copyBytes(static_cast<std::size_t>(length), out)) {
        return std::nullopt;
      }
    } else if (type == 1 || type == 2) {
      Huffman literals;
      Huffman distances;
      const bool built =
          type == 1 ? fixedCodes(literals, distances) : dynamicCodes(in, literals, distances);
      if (!built || !inflateBlock(in, literals, distances, out, limit)) return std::nullopt;
    } else {
      return std::nullopt;
    }
    // Every block appends to the same `out`, so back-references work across blocks.
    if (last) return out;
  }
}

std::optional<DecodedPicture> decodePng(const std::vector<std::uint8_t>& bytes) {
  // The file must open with the eight-byte PNG signature.
  static constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return std::nullopt;
  Header header;
  std::vector<std::uint8_t> compressed;
  std::vector<std::uint32_t> palette;
  bool seenHeader = false;
  std::size_t at = 8;
  // Each chunk is a 4-byte length, a 4-byte type, the body and a 4-byte checksum, hence 12 bytes
  // more than `length`; the checksum is skipped.
  while (at + 12 <= bytes.size()) {
    const std::uint32_t length = bigEndian32(&bytes[at]);
    // Written as a subtraction, which the loop condition keeps non-negative, so a huge length
    // cannot overflow `at + 12 + length`.
    if (length > bytes.size() - at - 12) return std::nullopt;
    const std::uint8_t* type = &bytes[at + 4];
    const std::uint8_t* body = &bytes[at + 8];
    // An IHDR shorter than 13 bytes is passed over like an unknown chunk.
    if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
      header.width = static_cast<int>(bigEndian32(body));
      header.height = static_cast<int>(bigEndian32(body + 4));
      const int depth = body[8];
      header.colourType = body[9];
      header.interlaced = body[12] == 1;
      // Channels per colour type: a palette picture has one byte per pixel, its index; types 1, 5
      // and above 6 get 0 and are rejected below.
      static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
      header.channels = header.colourType <= 6 ? kChannels[header.colourType] : 0;
      // Pictures up to 4096 pixels a side, 8 bits a channel.
      if (depth != 8 || header.channels == 0 || header.width <= 0 || header.height <= 0 ||
          header.width > 4096 || header.height > 4096 || body[10] != 0 || body[11] != 0 ||
          body[12] > 1) {
        return std::nullopt;
      }
      seenHeader = true;
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      palette.clear();
      // At most 256 entries; bytes past the last whole entry are ignored, and a later PLTE
      // replaces the palette.
      for (std::uint32_t i = 0; i + 3 <= length && palette.size() < 256; i += 3) {
        palette.push_back(0xFF000000u | (std::uint32_t{body[i]} << 16) |
                          (std::uint32_t{body[i + 1]} << 8) | body[i + 2]);
      }
    } else if (std::memcmp(type, "tRNS", 4) == 0 && header.colourType == 3) {
      // Only entries already read take an alpha, so a tRNS before the PLTE changes nothing.
      for (std::uint32_t i = 0; i < length && i < palette.size(); ++i) {
        palette[i] = (palette[i] & 0x00FFFFFFu) | (std::uint32_t{body[i]} << 24);
      }
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // The IDAT bodies join into one zlib stream.
      compressed.insert(compressed.end(), body, body + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at += 12 + length;
  }
  if (!seenHeader || (header.colourType == 3 && palette.empty())) return std::nullopt;

  // The seven passes of an interlaced picture, or the whole picture once.
  struct Pass {
    int x0, y0, dx, dy;
  };
  // Adam7's passes as start column, start row, column step and row step.
  static constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  static constexpr Pass kWhole[1] = {{0, 0, 1, 1}};
  const Pass* passes = header.interlaced ? kAdam7 : kWhole;
  const int passCount = header.interlaced ? 7 : 1;
  std::size_t expected = 0;
  for (int p = 0; p < passCount; ++p) {
    // w is the pass's columns rounded up: width 10 with start 4 and step 8 gives 13 / 8 = 1; width
    // 3 gives 0, and such an empty pass carries no bytes, not even filter bytes.
    const int w = (header.width - passes[p].x0 + passes[p].dx - 1) / passes[p].dx;
    const int h = (header.height - passes[p].y0 + passes[p].dy - 1) / passes[p].dy;
    if (w > 0 && h > 0) {
      // Each row of a pass holds one filter byte and w * channels bytes.
      expected += static_cast<std::size_t>(h) *
                  (static_cast<std::size_t>(w) * static_cast<std::size_t>(header.channels) + 1);
    }
  }
  // `expected` doubles as the limit, so a stream that would grow further fails early and a short
  // one fails the size check.
  auto raw = inflateZlib(compressed.data(), compressed.size(), expected);
  if (!raw || raw->size() != expected) return std::nullopt;

  DecodedPicture picture;
  picture.width = header.width;
  picture.height = header.height;
  picture.pixels.assign(
      static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height), 0);
  std::size_t offset = 0;
  for (int p = 0; p < passCount; ++p) {
    const Pass& pass = passes[p];
    const int w = (header.width - pass.x0 + pass.dx - 1) / pass.dx;
    const int h = (header.height - pass.y0 + pass.dy - 1) / pass.dy;
    if (w <= 0 || h <= 0) continue;
    // The passes lie one after another in the inflated data; `offset` is where this one starts.
    std::uint8_t* data = raw->data() + offset;
    if (!unfilter(data, w, h, header.channels)) return std::nullopt;
    const std::size_t stride =
        static_cast<std::size_t>(w) * static_cast<std::size_t>(header.channels) + 1;
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* row = data + static_cast<std::size_t>(y) * stride + 1;
      for (int x = 0; x < w; ++x) {
        // The pass's pixel goes back to its place in the whole picture; with kWhole this is just
        // row y, column x.
        const std::size_t target = static_cast<std::size_t>(pass.y0 + y * pass.dy) *
                                       static_cast<std::size_t>(header.width) +
                                   static_cast<std::size_t>(pass.x0 + x * pass.dx);
        picture.pixels[target] = pixelOf(header, row + x * header.channels, palette);
      }
    }
    offset += static_cast<std::size_t>(h) * stride;
  }
  return picture;
}

}  // namespace platform::web
