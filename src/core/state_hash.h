// SPDX-License-Identifier: MIT
// A 64-bit fingerprint of the whole game state, for replay checks: two runs
// of the same input bytes must give the same value on every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "assets/digit_string.h"
#include "core/struct_fields.h"

// FNV-1a over the bytes of each field. Doubles are taken by their bit
// pattern, so -0.0 and 0.0 or two NaNs differ as the simulation sees them.
class StateHasher {
 public:
  void addBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      value_ ^= bytes[i];
      value_ *= kPrime;
    }
  }
  void add(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    add(bits);
  }
  void add(std::uint64_t v) { addBytes(&v, sizeof v); }
  void add(std::uint32_t v) { addBytes(&v, sizeof v); }
  void add(int v) { add(static_cast<std::uint32_t>(v)); }
  void add(bool v) { add(static_cast<std::uint32_t>(v ? 1 : 0)); }
  void add(std::string_view text) {
    add(static_cast<std::uint64_t>(text.size()));
    addBytes(text.data(), text.size());
  }
  // Keeps the kind of an object in the fingerprint (a tag per class).
  void addTag(std::string_view tag) { add(tag); }
  // A replay's bytes.
  void add(const std::vector<std::uint8_t>& bytes) {
    add(static_cast<std::uint64_t>(bytes.size()));
    addBytes(bytes.data(), bytes.size());
  }
  void add(std::uint8_t v) { add(static_cast<std::uint32_t>(v)); }
  // A score: its digits.
  void add(const DigitString& digits) {
    add(std::string_view(digits.digits, static_cast<std::size_t>(digits.length)));
  }
  // A phase or any other code: its number.
  template <typename Enum>
  requires std::is_enum_v<Enum>
  void add(Enum code) { add(static_cast<int>(code)); }
  // Every field of a plain state struct, in the order it declares them.
  template <typename Struct>
  void addFields(const Struct& state) {
    forEachField(state, [this](const auto& field) { add(field); });
  }

  std::uint64_t value() const { return value_; }

  // Also what the drawers keep from picture to picture: the checks that
  // drawing changes nothing set it; the game's fingerprint leaves drawers
  // out, as nothing of the game reads them.
  bool withDrawers = false;

 private:
  static constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
  static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
  std::uint64_t value_ = kOffsetBasis;
};
