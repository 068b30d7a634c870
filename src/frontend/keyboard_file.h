// SPDX-License-Identifier: MIT
// "keys.txt": the keyboard keys the player chose on the keyboard screen, in
// the save folder beside "cfm.txt" (which keeps its eight bytes). One line
// per action, the action's name, '=' and the key as SDL names it:
//
//   # Quillmere keyboard keys: ACTION=KEY, each key as SDL names it
//   shot=Z
//   slow=Left Shift
//
// What cannot be read keeps the shipped key: no file, a line that is not
// ACTION=KEY, an unknown action or key name, an action named twice (the
// first line counts) or a key already given to an action on an earlier
// line. Every action ends with a key of its own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/input.h"

inline constexpr const char* kKeyboardFile = "keys.txt";

struct KeyboardAction {
  int entry;             // in the binding table (core/input.h)
  const char* fileName;  // before '=' in the file
  const char* label;     // on the keyboard screen
};

// The actions in the keyboard screen's order: the eight of play, then the
// other buttons a key can give.
inline constexpr int kKeyboardActions = kButtonCount;
extern const std::array<KeyboardAction, kKeyboardActions> kKeyboardActionList;

// The keys a file's bytes give (nullopt: no file).
KeyboardKeys parseKeyboardFile(const std::optional<std::vector<std::uint8_t>>& file);
// The bytes of the file for `keys`, every action on a line of its own.
std::vector<std::uint8_t> keyboardFileBytes(const KeyboardKeys& keys);

// Reads the file and binds its keys; false when there is no file.
bool loadKeyboardKeys();
// Writes the file through a temporary one; false when it cannot be written.
bool saveKeyboardKeys(const KeyboardKeys& keys);
