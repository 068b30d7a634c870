// SPDX-License-Identifier: MIT
// A 64-bit fingerprint of the whole game state, for replay checks: two runs
// of the same input bytes must give the same value on every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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

  std::uint64_t value() const { return value_; }

 private:
  static constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
  static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
  std::uint64_t value_ = kOffsetBasis;
};
