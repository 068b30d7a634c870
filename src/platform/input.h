// SPDX-License-Identifier: MIT
// Keyboard and joypads, as raw states read once per frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// Keyboard bytes are indexed by the classic PC scan codes the key bindings
// use (1 Escape, 44 Z, 200 Up, ...), 1 while the key is down.
using KeyboardState = std::array<std::uint8_t, 256>;

// Joypad word bits: directions, then buttons from 0x0010 upward (button n,
// counted from 1, is 0x0010 << (n - 1)).
inline constexpr int kPadDown = 0x0001;
inline constexpr int kPadLeft = 0x0002;
inline constexpr int kPadRight = 0x0004;
inline constexpr int kPadUp = 0x0008;
inline constexpr int kPadCount = 4;

class Input {
 public:
  virtual ~Input() = default;

  virtual void readKeyboard(KeyboardState& keys) = 0;
  // pad is 0..3; an absent or unplugged joypad reads 0.
  virtual int joypadWord(int pad) = 0;
  // The key of a scan code by the name the player sees ("Left Shift"), as
  // SDL names it (platform/key_names.h); "" for a code no key has.
  virtual std::string keyName(int code) const = 0;
};

}  // namespace platform
