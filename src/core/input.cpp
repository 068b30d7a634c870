// SPDX-License-Identifier: MIT
#include "core/input.h"

#include "platform/globals_reset.h"
#include "platform/platform.h"

namespace {

// Built at compile time so kDefaultKeyBindings is a constant. Set 0 binds all fourteen entries;
// set 1 binds only entries 0 to 5 (up, down, left, right, shot, barrier).
constexpr KeyBindings makeDefaultKeyBindings() {
  KeyBindings bindings{};
  // Set 0: the arrows and letters, and joypad 1 with the same bit as the
  // button word.
  for (int k = 0; k < kButtonCount; ++k) {
    const auto entry = static_cast<std::size_t>(k);
    bindings.sets[0].keyCode[entry] = kShippedKeyboardKeys[entry];
    // Joypad 1 (padIndex 0) fires an entry when the pad word has the very bit that entry sets in
    // the button word.
    bindings.sets[0].pad[entry] = PadBinding{kButtonBitOfEntry[entry], 0};
  }
  // Set 1: the numeric keypad and joypad 2, for the first six buttons only.
  constexpr std::array<int, 6> kKeypad = {KEY_NUMPAD8, KEY_NUMPAD2, KEY_NUMPAD4,
                                          KEY_NUMPAD6, KEY_NUMPAD1, KEY_NUMPAD3};
  // Each mask is the button-word bit of its entry (0x0008 is BTN_UP for entry 0), so joypad 2
  // reports these six buttons the same way joypad 1 does.
  constexpr std::array<int, 6> kPadMasks = {0x0008, 0x0001, 0x0002, 0x0004, 0x0010, 0x0020};
  for (std::size_t entry = 0; entry < kButtonCount; ++entry) {
    const bool bound = entry < kKeypad.size();
    bindings.sets[1].keyCode[entry] = bound ? kKeypad[entry] : 0;
    // Entries 6 and later get key 0 and mask 0, which never fire.
    bindings.sets[1].pad[entry] = PadBinding{bound ? kPadMasks[entry] : 0, 1};
  }
  return bindings;
}

constexpr KeyBindings kDefaultKeyBindings = makeDefaultKeyBindings();

// Code 0 means unbound, and codes outside the keyboard state are ignored. A key counts only when
// its state byte is exactly 1.
int keyboardWord(const BindingSet& set, const platform::KeyboardState& keys) {
  int word = 0;
  for (std::size_t k = 0; k < kButtonCount; ++k) {
    const int code = set.keyCode[k];
    if (code > 0 && code < static_cast<int>(keys.size()) &&
        keys[static_cast<std::size_t>(code)] == 1) {
      word |= kButtonBitOfEntry[k];
    }
  }
  return word;
}

int joypadWord(const BindingSet& set, const std::array<int, platform::kPadCount>& pads) {
  int word = 0;
  for (std::size_t k = 0; k < kButtonCount; ++k) {
    const PadBinding& binding = set.pad[k];
    // A pad index outside the platform's pads leaves that entry silent instead of reading past the
    // array.
    if (binding.padIndex < 0 || binding.padIndex >= platform::kPadCount) continue;
    if (pads[static_cast<std::size_t>(binding.padIndex)] & binding.padMask) {
      word |= kButtonBitOfEntry[k];
    }
  }
  return word;
}

}  // namespace

// The bindings hold their defaults before the first instruction runs.
InputState inputState{{}, {}, {}, {}, {}, kDefaultKeyBindings, {}, 0, 0};
KeyboardKeys keyboardKeys = kShippedKeyboardKeys;

ReplayTape replayTape;

void resetKeyBindings() {
  inputState.keyBindings = kDefaultKeyBindings;
  inputState.keyBindings.sets[0].keyCode = keyboardKeys;
}

void setKeyboardKeys(const KeyboardKeys& keys) {
  keyboardKeys = keys;
  inputState.keyBindings.sets[0].keyCode = keys;
}

// Must run once per frame before any pressed query. The previous words are copied first, so the
// edge tests compare this frame with the last read.
void readInput() {
  inputState.keysPrev = inputState.keysNow;
  inputState.buttonsPrev = inputState.buttonsNow;
  // Cleared because the loop below ORs into it; without this, a held button would never be
  // released.
  inputState.buttonsNow = {};
  inputState.padsPrev = inputState.pads;
  inputState.keyButtonsPrev = inputState.keyButtonsNow;
  platform::Input& input = platform::input();
  for (int pad = 0; pad < platform::kPadCount; ++pad) {
    inputState.pads[static_cast<std::size_t>(pad)] = input.joypadWord(pad);
  }
  input.readKeyboard(inputState.keysNow);
  for (std::size_t set = 0; set < inputState.buttonsNow.size(); ++set) {
    const BindingSet& bindings = inputState.keyBindings.sets[set];
    inputState.buttonsNow[set] |= keyboardWord(bindings, inputState.keysNow);
    inputState.buttonsNow[set] |= joypadWord(bindings, inputState.pads);
  }
  // Set 0's keys alone, without joypads, for keyboardButtonPressed.
  inputState.keyButtonsNow = keyboardWord(inputState.keyBindings.sets[0], inputState.keysNow);
}

bool buttonPressed(int set, int mask) {
  if (set < 0 || set >= static_cast<int>(inputState.buttonsNow.size())) return false;
  const auto index = static_cast<std::size_t>(set);
  // Example: with mask SHOT|BARRIER, a previous word of SHOT and a current word of SHOT|BARRIER,
  // this gives false because a bit of the mask was already held, while anyButtonPressed gives
  // true.
  return (inputState.buttonsNow[index] & mask) != 0 && (inputState.buttonsPrev[index] & mask) == 0;
}

bool anyButtonPressed(int set, int mask) {
  if (set < 0 || set >= static_cast<int>(inputState.buttonsNow.size())) return false;
  const auto index = static_cast<std::size_t>(set);
  return (inputState.buttonsNow[index] & ~inputState.buttonsPrev[index] & mask) != 0;
}

bool keyboardButtonPressed(int mask) {
  return (inputState.keyButtonsNow & ~inputState.keyButtonsPrev & mask) != 0;
}

int padBitsPressed(int pad) {
  if (pad < 0 || pad >= platform::kPadCount) return 0;
  const auto index = static_cast<std::size_t>(pad);
  return inputState.pads[index] & ~inputState.padsPrev[index];
}

bool anyKeyOrButtonPressed() {
  for (std::size_t code = 0; code < inputState.keysNow.size(); ++code) {
    // Every scan code counts, bound or not.
    if (inputState.keysNow[code] == 1 && inputState.keysPrev[code] == 0) return true;
  }
  for (int pad = 0; pad < platform::kPadCount; ++pad) {
    if (padBitsPressed(pad) != 0) return true;
  }
  return false;
}

// Same values as inputState's initializer, so a test starts from program-start input.
void resetInputGlobals() {
  inputState = InputState{{}, {}, {}, {}, {}, kDefaultKeyBindings, {}, 0, 0};
  keyboardKeys = kShippedKeyboardKeys;
  replayTape = {};
}

namespace {
[[maybe_unused]] const bool kGlobalsRegistered = registerGlobalsReset(resetInputGlobals);
}  // namespace
