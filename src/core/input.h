// SPDX-License-Identifier: MIT
// Keyboard and joypads folded into button words, and the replay byte.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/replay_tape.h"
#include "platform/input.h"

// Bits of the 14-bit button word.
inline constexpr int BTN_DOWN = 0x0001;
inline constexpr int BTN_LEFT = 0x0002;
inline constexpr int BTN_RIGHT = 0x0004;
inline constexpr int BTN_UP = 0x0008;
inline constexpr int BTN_SHOT = 0x0010;
inline constexpr int BTN_BARRIER = 0x0020;
inline constexpr int BTN_C = 0x0040;
inline constexpr int BTN_A = 0x0080;
inline constexpr int BTN_SLOW = 0x0100;
inline constexpr int BTN_Q = 0x0200;
inline constexpr int BTN_J = 0x0400;
inline constexpr int BTN_K = 0x0800;
inline constexpr int BTN_START = 0x1000;
inline constexpr int BTN_SPACE = 0x2000;

// Every button but J, K and Space: one of them held keeps the title's demo
// from starting, and ends a demo that runs.
inline constexpr int kButtonsWatchedByDemos = BTN_UP | BTN_DOWN | BTN_LEFT | BTN_RIGHT | BTN_SHOT |
                                              BTN_BARRIER | BTN_C | BTN_A | BTN_SLOW | BTN_Q |
                                              BTN_START;

// Bits of the replay byte recorded for every frame of play.
inline constexpr std::uint8_t REPLAY_UP = 0x01;
inline constexpr std::uint8_t REPLAY_DOWN = 0x02;
inline constexpr std::uint8_t REPLAY_LEFT = 0x04;
inline constexpr std::uint8_t REPLAY_RIGHT = 0x08;
inline constexpr std::uint8_t REPLAY_SHOT = 0x10;
inline constexpr std::uint8_t REPLAY_BARRIER = 0x20;
inline constexpr std::uint8_t REPLAY_SLOW = 0x80;
inline constexpr std::uint8_t REPLAY_END = 255;

// Keyboard scan codes the game knows by name.
inline constexpr int KEY_ESCAPE = 1;
inline constexpr int KEY_Q = 16;
inline constexpr int KEY_RETURN = 28;
inline constexpr int KEY_P = 25;  // fast-forward during replay playback
inline constexpr int KEY_A = 30;
inline constexpr int KEY_J = 36;
inline constexpr int KEY_K = 37;
inline constexpr int KEY_LSHIFT = 42;
inline constexpr int KEY_Z = 44;
inline constexpr int KEY_X = 45;
inline constexpr int KEY_C = 46;
inline constexpr int KEY_V = 47;
inline constexpr int KEY_SPACE = 57;
inline constexpr int KEY_NUMPAD8 = 72;
inline constexpr int KEY_NUMPAD4 = 75;
inline constexpr int KEY_NUMPAD6 = 77;
inline constexpr int KEY_NUMPAD1 = 79;
inline constexpr int KEY_NUMPAD2 = 80;
inline constexpr int KEY_NUMPAD3 = 81;
inline constexpr int KEY_UP = 200;
inline constexpr int KEY_LEFT = 203;
inline constexpr int KEY_RIGHT = 205;
inline constexpr int KEY_DOWN = 208;

inline constexpr int kButtonCount = 14;

struct PadBinding {
  int padMask = 0;   // 0 never fires
  int padIndex = 0;  // joypad padIndex + 1
};

struct BindingSet {
  std::array<PadBinding, kButtonCount> pad{};
  std::array<int, kButtonCount> keyCode{};  // 0 never fires
};

struct KeyBindings {
  std::array<BindingSet, 2> sets{};
};

// Bit of each binding-table entry in the button word (entry 0 is up).
inline constexpr std::array<int, kButtonCount> kButtonBitOfEntry = {
    BTN_UP, BTN_DOWN, BTN_LEFT, BTN_RIGHT, BTN_SHOT, BTN_BARRIER, BTN_C,
    BTN_A,  BTN_SLOW, BTN_Q,    BTN_START, BTN_J,    BTN_K,       BTN_SPACE};

// Set 0's keyboard keys by binding-table entry.
using KeyboardKeys = std::array<int, kButtonCount>;
inline constexpr KeyboardKeys kShippedKeyboardKeys = {
    KEY_UP, KEY_DOWN,   KEY_LEFT, KEY_RIGHT,  KEY_Z, KEY_X, KEY_C,
    KEY_A,  KEY_LSHIFT, KEY_Q,    KEY_ESCAPE, KEY_J, KEY_K, KEY_SPACE};

struct InputState {
  platform::KeyboardState keysPrev{};
  platform::KeyboardState keysNow{};
  std::array<int, platform::kPadCount> pads{};
  std::array<int, 2> buttonsPrev{};
  std::array<int, 2> buttonsNow{};
  KeyBindings keyBindings{};
  // The joypad words of the previous frame, and set 0's button words as
  // the keyboard alone makes them: the pad screen of the options tells a
  // joypad button from a key.
  std::array<int, platform::kPadCount> padsPrev{};
  int keyButtonsPrev = 0;
  int keyButtonsNow = 0;
};

extern InputState inputState;

// The keyboard keys of set 0: the shipped ones until the player's own
// (the keyboard file, the keyboard screen) replace them. Every reset of the
// bindings keeps them.
extern KeyboardKeys keyboardKeys;
// Keeps `keys` and binds them at once.
void setKeyboardKeys(const KeyboardKeys& keys);

// Both binding sets back to their defaults, everything else in them 0;
// set 0's keyboard keys are the player's (keyboardKeys).
void resetKeyBindings();
// The per-frame read of keyboard and joypads into the button words.
void readInput();
// True when the current word of `set` has any bit of mask and the previous
// word has none.
bool buttonPressed(int set, int mask);
// True when any one button of mask is newly pressed, whatever the others
// of the mask did in the previous frame ("BARRIER or START pressed").
bool anyButtonPressed(int set, int mask);

// A key (not a joypad button) of set 0 newly pressed, of any bit of mask.
bool keyboardButtonPressed(int mask);
// The bits of joypad `pad`'s word newly set this frame.
int padBitsPressed(int pad);
// Any key of the keyboard or any joypad button newly pressed ("any key").
bool anyKeyOrButtonPressed();

// Set 0's words, as almost every reader uses them.
inline int buttonsNow() { return inputState.buttonsNow[0]; }
inline int buttonsPrev() { return inputState.buttonsPrev[0]; }

// Tests: everything of this subsystem's input side back to program start.
void resetInputGlobals();
