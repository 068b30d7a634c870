// SPDX-License-Identifier: MIT
#include "platform/headless/image_header.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace platform::headless {
namespace {

// Closes the file when a FilePtr goes out of scope, on every return path of readImageSize.
struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, CloseFile>;

// Bytes 0x01 0x40 give 320.
int bigEndian16(const std::uint8_t* bytes) { return (bytes[0] << 8) | bytes[1]; }

long long bigEndian32(const std::uint8_t* bytes) {
  // The first byte is widened before its shift so values of 0x80 and above do not overflow int;
  // 0x80000000 becomes 2147483648, which validSize then rejects.
  return (static_cast<long long>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
}

std::optional<ImageSize> validSize(long long width, long long height) {
  // Rejects zero, negative, and any side above 1 << 20 (1048576), so the casts to int cannot
  // overflow.
  if (width <= 0 || height <= 0 || width > 1 << 20 || height > 1 << 20) return std::nullopt;
  return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

// Signature, then the IHDR chunk: length, "IHDR", width, height.
std::optional<ImageSize> pngSize(std::FILE* file) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 8 signature bytes, a 4-byte chunk length (not checked), the 4-byte chunk type, then 4-byte
  // width and height.
  std::uint8_t header[24];
  if (std::fread(header, 1, sizeof header, file) != sizeof header) return std::nullopt;
  for (int i = 0; i < 8; ++i) {
    if (header[i] != kSignature[i]) return std::nullopt;
  }
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
    return std::nullopt;
  }
  return validSize(bigEndian32(header + 16), bigEndian32(header + 20));
}

// Start-of-frame markers carry the size; DHT (C4), JPG (C8) and DAC (CC)
// share the range but are not frames.
bool isStartOfFrame(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments after SOI up to the first start-of-frame.
std::optional<ImageSize> jpegSize(std::FILE* file) {
  std::uint8_t soi[2];
  if (std::fread(soi, 1, 2, file) != 2 || soi[0] != 0xFF || soi[1] != 0xD8) return std::nullopt;
  for (;;) {
    // Every segment must begin with 0xFF; any other byte ends the search with no size.
    int byte = std::fgetc(file);
    if (byte != 0xFF) return std::nullopt;
    while (byte == 0xFF) byte = std::fgetc(file);  // fill bytes
    if (byte == EOF) return std::nullopt;
    const int marker = byte;
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;           // end or scan: no frame
    // Marker 0x01 and the restart markers 0xD0 to 0xD7 carry no length field, so the loop moves
    // straight on to the next marker.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    std::uint8_t lengthBytes[2];
    if (std::fread(lengthBytes, 1, 2, file) != 2) return std::nullopt;
    const int length = bigEndian16(lengthBytes);
    // The length counts its own two bytes, so anything below 2 cannot be a segment.
    if (length < 2) return std::nullopt;
    if (isStartOfFrame(marker)) {
      std::uint8_t frame[5];  // precision, height, width
      // The frame payload needs 2 length bytes plus 5 more, hence the minimum of 7.
      if (length < 7 || std::fread(frame, 1, 5, file) != 5) return std::nullopt;
      // Height comes before width in the segment, so the width is read at offset 3 and the height
      // at offset 1.
      return validSize(bigEndian16(frame + 3), bigEndian16(frame + 1));
    }
    // Skips the rest of the segment; its two length bytes are already read.
    if (std::fseek(file, length - 2, SEEK_CUR) != 0) return std::nullopt;
  }
}

}  // namespace

std::optional<ImageSize> readImageSize(const std::string& filePath) {
  FilePtr file(std::fopen(filePath.c_str(), "rb"));
  if (!file) return std::nullopt;
  return readImageSize(file.get());
}

std::optional<ImageSize> readImageSize(std::FILE* file) {
  // Rewinds so any earlier read position does not matter, then rewinds again after peeking so each
  // parser starts at the signature.
  if (std::fseek(file, 0, SEEK_SET) != 0) return std::nullopt;
  const int first = std::fgetc(file);
  if (first == EOF || std::fseek(file, 0, SEEK_SET) != 0) return std::nullopt;
  // A first byte of 0x89 picks the PNG reader and 0xFF the JPEG reader; any other byte gives
  // nullopt.
  if (first == 0x89) return pngSize(file);
  if (first == 0xFF) return jpegSize(file);
  return std::nullopt;
}

}  // namespace platform::headless
