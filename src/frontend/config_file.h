// SPDX-License-Identifier: MIT
// "cfm.txt": the player's settings, eight bytes read one at a time.
//
//   0    'f' full screen; anything else a window
//   1-5  joypad button letters of Shot, Barrier, C, Slow and Start
//   6    music level, 0-100 in steps of 5, as a byte
//   7    effect level, the same
//
// Joypad buttons are numbered 1 to 10 in the game and stored as the
// letters a b c x y z s r l m; each means a mask of joypad 1. Only the
// option scene writes the file. The bytes are kept as they are: a level of
// 10 is the byte 10, not a line break.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr const char* kConfigFile = "cfm.txt";

// The five functions a joypad button can be given.
inline constexpr int kPadFunctions = 5;
// The key configuration's rows, in screen order.
inline constexpr int ROW_SHOT = 0;
inline constexpr int ROW_SLOW = 1;
inline constexpr int ROW_BARRIER = 2;
inline constexpr int ROW_C = 3;
inline constexpr int ROW_START = 4;
// The file's order of the functions (Shot, Barrier, C, Slow, Start) as
// rows of the screen.
inline constexpr std::array<int, kPadFunctions> kRowOfFileFunction = {ROW_SHOT, ROW_BARRIER, ROW_C,
                                                                      ROW_SLOW, ROW_START};

// Button numbers by screen row, and by the file's order.
using PadButtons = std::array<int, kPadFunctions>;

// Numbers by screen row put in the file's order.
PadButtons inFileOrder(const PadButtons& padButtons);

// The letter of a button number 1-10, or 0 for another number.
char padButtonLetter(int number);
// The number 1-10 of a letter, or 0 for any other byte.
int padButtonOfLetter(int byte);
// The joypad mask of a button number 1-10, or 0 for another number.
int padMaskOfButton(int number);

// The file's bytes as read, nullopt when there is no file. Each reader
// below reads "cfm.txt" itself; its overload takes the bytes instead.
using ConfigBytes = std::optional<std::vector<std::uint8_t>>;

// Start-up: full screen only for a first byte 'f'; no file means a window.
bool configStartsWindowed();
bool configStartsWindowed(const ConfigBytes& file);

// The title's reading: the five button letters into the joypad bindings
// and the two levels into the volumes. A byte that is not a letter resets
// the bindings to their defaults and reading goes on; a file that ends
// among the letters resets them and stops.
void applyConfig();
void applyConfig(const ConfigBytes& file);

// The level of both volumes before the settings file is read.
inline constexpr int kDefaultVolumeLevel = 50;
// What the title does each time it is entered: both volumes to 50, then the
// settings file (a game started from the command line does it too).
void applyTitleSettings();

// The option scene's reading of the two levels: only when the first six
// bytes hold no zero, and each only when it is at most 100 and a multiple
// of 5; otherwise the levels keep their values.
void readConfigLevels(int& musicLevel, int& effectLevel);
void readConfigLevels(const ConfigBytes& file, int& musicLevel, int& effectLevel);

// The option scene's reading of the buttons: rows 1 to 5 unless the file
// gives a letter, then the same numbers in the file's order into
// `savedPadButtons`. Without a file `savedPadButtons` is left as it is.
void readConfigButtons(PadButtons& padButtons, PadButtons& savedPadButtons);
void readConfigButtons(const ConfigBytes& file, PadButtons& padButtons,
                       PadButtons& savedPadButtons);

// Binds the function of a screen row to joypad 1's button `number`; a
// number outside 1-10 changes nothing.
void bindPadButton(int row, int number);
// The same for all five functions, from numbers in the file's order.
void bindPadButtons(const PadButtons& savedPadButtons);

// Writes the whole file: the window mode, the letters of `savedPadButtons`
// (a number outside 1-10 writes no byte) and the two levels.
void writeConfig(int windowed, const PadButtons& savedPadButtons, int musicLevel, int effectLevel);
