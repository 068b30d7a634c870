// SPDX-License-Identifier: MIT
// Small value types shared by every role of the platform layer.
#pragma once

#include <cstdint>

namespace platform {

// Handles are small ints, as the game has always used them: -1 means "none"
// and every operation given -1 quietly does nothing.
using ImageHandle = int;
using FontHandle = int;
using SoundHandle = int;
using FileHandle = int;

inline constexpr int kNoHandle = -1;

// The draw target that is the screen itself rather than an off-screen image.
inline constexpr ImageHandle kBackBuffer = -2;

// The logical screen every draw call is expressed in.
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};

// A colour as 0xRRGGBB, a key for caches of drawn text.
inline constexpr std::uint32_t packedRgb(Color color) {
  return (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
}

// The colour that undoes itself: 255 minus each channel.
inline constexpr Color inverted(Color color) {
  return Color{static_cast<std::uint8_t>(255 - color.r), static_cast<std::uint8_t>(255 - color.g),
               static_cast<std::uint8_t>(255 - color.b)};
}

enum class BlendMode {
  None,          // opaque copy (the picture's own alpha still applies)
  Alpha,         // alpha blend, param 0..255 is the opacity
  Add,           // additive, param 0..255 scales the source
  InvertedAlpha  // source colours inverted, then alpha blended by param
};

enum class FontType { Plain, Outlined };

// "Once" plays from the top and ends; "Loop" returns to the loop point.
enum class PlayMode { Once, Loop };

struct ImageSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

// A point on the local calendar, for the title's clock and replay dates.
struct CalendarTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

}  // namespace platform
