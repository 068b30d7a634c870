// SPDX-License-Identifier: MIT
#include "frontend/config_file.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "assets/catalogue.h"
#include "core/input.h"
#include "frontend/saved_file.h"
#include "platform/platform.h"

namespace {

// A button's letter in the file and its joypad 1 mask; a button's number is its place in
// kPadButtons plus one.
struct PadButton {
  char letter;
  int mask;
};

// Button numbers 1 to 10.
constexpr PadButton kPadButtons[] = {{'a', 0x0010}, {'b', 0x0020}, {'c', 0x0040}, {'x', 0x0080},
                                     {'y', 0x0100}, {'z', 0x0200}, {'s', 0x1000}, {'r', 0x0800},
                                     {'l', 0x0400}, {'m', 0x2000}};
constexpr int kButtonNumbers = 10;

// Binding-table entries of the screen rows Shot, Slow, Barrier, C, Start.
constexpr std::array<int, kPadFunctions> kEntryOfRow = {4, 8, 5, 6, 10};

// Byte offsets in cfm.txt. The five letters fill offsets 1 to 5, one per function in the file's
// order.
constexpr int kWindowModeByte = 0;
constexpr int kFirstLetterByte = 1;
constexpr int kMusicByte = 6;
constexpr int kEffectByte = 7;
constexpr int kEndOfFile = -1;

// The file read one byte at a time, as the game always has: -1 at the end.
int byteAt(const std::vector<std::uint8_t>& bytes, int index) {
  // Any index outside the vector, a negative one included, reads as -1, so a short file reads like
  // one that ended early.
  return index >= 0 && index < static_cast<int>(bytes.size())
             ? bytes[static_cast<std::size_t>(index)]
             : kEndOfFile;
}

ConfigBytes readConfigFile() { return platform::files().readAll(kConfigFile); }

// A level byte counts when it is 0 to 100 in steps of 5.
bool isLevel(int byte) { return byte >= 0 && byte <= 100 && byte % 5 == 0; }

// The row picks an entry of binding set 0 through kEntryOfRow. For example, row ROW_BARRIER (2)
// writes entry 5. The row must be 0 to 4, since nothing checks it.
void setPadMask(int row, int mask) {
  inputState.keyBindings.sets[0]
      .pad[static_cast<std::size_t>(kEntryOfRow[static_cast<std::size_t>(row)])]
      .padMask = mask;
}

}  // namespace

// Entry f of the result is the number at screen row kRowOfFileFunction[f]. For example, rows
// {1,2,3,4,5} give {1,3,4,2,5} in file order.
PadButtons inFileOrder(const PadButtons& padButtons) {
  PadButtons ordered{};
  for (std::size_t function = 0; function < ordered.size(); ++function) {
    ordered[function] = padButtons[static_cast<std::size_t>(kRowOfFileFunction[function])];
  }
  return ordered;
}

char padButtonLetter(int number) {
  return number >= 1 && number <= kButtonNumbers ? kPadButtons[number - 1].letter : '\0';
}

// A linear search of the table. Both -1 and any byte that is not one of the ten lower-case letters
// give 0.
int padButtonOfLetter(int byte) {
  for (int number = 1; number <= kButtonNumbers; ++number) {
    if (kPadButtons[number - 1].letter == byte) return number;
  }
  return 0;
}

int padMaskOfButton(int number) {
  return number >= 1 && number <= kButtonNumbers ? kPadButtons[number - 1].mask : 0;
}

bool configStartsWindowed() { return configStartsWindowed(readConfigFile()); }

bool configStartsWindowed(const ConfigBytes& file) {
  // An empty file reads -1 at byte 0, so it starts in a window too.
  return !file || byteAt(*file, kWindowModeByte) != 'f';
}

void applyConfig() { applyConfig(readConfigFile()); }

void applyConfig(const ConfigBytes& file) {
  if (!file) return;
  // An empty file binds nothing and reads -1 for both levels, which isLevel rejects, so it changes
  // nothing.
  if (byteAt(*file, kWindowModeByte) != kEndOfFile) {
    for (int function = 0; function < kPadFunctions; ++function) {
      const int byte = byteAt(*file, kFirstLetterByte + function);
      // Take a four-byte file: it binds letters 1 to 3, then this reset undoes them and returns
      // before the levels are read.
      if (byte == kEndOfFile) {
        resetKeyBindings();
        return;
      }
      const int number = padButtonOfLetter(byte);
      if (number == 0) {
        // Undoes the letters before it too; the letters after it still apply.
        resetKeyBindings();
      } else {
        bindPadButton(kRowOfFileFunction[static_cast<std::size_t>(function)], number);
      }
    }
  }
  // This is reached only when all five letter bytes exist. A rejected level byte leaves that
  // volume as it was.
  if (isLevel(byteAt(*file, kMusicByte))) setMusicVolume(byteAt(*file, kMusicByte));
  if (isLevel(byteAt(*file, kEffectByte))) setEffectVolume(byteAt(*file, kEffectByte));
}

void readConfigLevels(int& musicLevel, int& effectLevel) {
  readConfigLevels(readConfigFile(), musicLevel, effectLevel);
}

void readConfigLevels(const ConfigBytes& file, int& musicLevel, int& effectLevel) {
  if (!file) return;
  // A zero anywhere in the first six bytes, the mode byte included, leaves both levels untouched.
  // Bytes past the end read -1, not zero.
  for (int index = 0; index < kMusicByte; ++index) {
    if (byteAt(*file, index) == 0) return;
  }
  if (isLevel(byteAt(*file, kMusicByte))) musicLevel = byteAt(*file, kMusicByte);
  if (isLevel(byteAt(*file, kEffectByte))) effectLevel = byteAt(*file, kEffectByte);
}

void readConfigButtons(PadButtons& padButtons, PadButtons& savedPadButtons) {
  readConfigButtons(readConfigFile(), padButtons, savedPadButtons);
}

void readConfigButtons(const ConfigBytes& file, PadButtons& padButtons,
                       PadButtons& savedPadButtons) {
  // The defaults are set on every call, even when there is no file. Take a file whose first letter
  // is 'b' and whose other letters are missing: the rows become {2,2,3,4,5}, so two functions may
  // share a button.
  padButtons = {1, 2, 3, 4, 5};
  if (!file) return;
  for (int function = 0; function < kPadFunctions; ++function) {
    const int number = padButtonOfLetter(byteAt(*file, kFirstLetterByte + function));
    if (number != 0) padButtons[static_cast<std::size_t>(kRowOfFileFunction[function])] = number;
  }
  savedPadButtons = inFileOrder(padButtons);
}

void bindPadButton(int row, int number) {
  // A number of 0 or one out of range gives mask 0, which the if skips, so the old mask stays.
  if (const int mask = padMaskOfButton(number)) setPadMask(row, mask);
}

void bindPadButtons(const PadButtons& savedPadButtons) {
  for (std::size_t function = 0; function < savedPadButtons.size(); ++function) {
    bindPadButton(kRowOfFileFunction[function], savedPadButtons[function]);
  }
}

void writeConfig(int windowed, const PadButtons& savedPadButtons, int musicLevel, int effectLevel) {
  std::vector<std::uint8_t> bytes;
  // Any non-zero `windowed` writes 'w', which start-up treats as a window.
  bytes.push_back(windowed == 0 ? 'f' : 'w');
  // A number outside 1 to 10 writes no byte, so every later byte moves forward one place. With one
  // such number, the levels land at offsets 5 and 6.
  for (const int number : savedPadButtons) {
    if (const char letter = padButtonLetter(number))
      bytes.push_back(static_cast<std::uint8_t>(letter));
  }
  // The cast keeps the low eight bits, so only levels 0 to 255 are stored as given.
  bytes.push_back(static_cast<std::uint8_t>(musicLevel));
  bytes.push_back(static_cast<std::uint8_t>(effectLevel));
  saveGameFile(kConfigFile, bytes, "the settings last only until the title is shown again");
}

void applyTitleSettings() {
  // The defaults go first, so a missing file or a rejected level byte leaves both volumes at 50.
  setMusicVolume(kDefaultVolumeLevel);
  setEffectVolume(kDefaultVolumeLevel);
  applyConfig();
}
