// SPDX-License-Identifier: MIT
// Key scripts: which keys are held in which frames of a scripted run.
//
//   # comment          (a '#' starts a comment anywhere on a line)
//   30 -               nothing held for 30 frames
//   1 Z                Z held for one frame
//   12 UP+SHIFT+Z      three keys held together
//   5 PAD:0x0010       joypad 1's word, as the platform delivers it
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

struct KeyStretch {
  long frames = 0;
  std::vector<int> scanCodes;  // keyboard keys held, by scan code
  int padWord = 0;             // bits of joypad 1's word held
};

struct KeyScript {
  std::vector<KeyStretch> stretches;
  // Frames in all stretches together.
  long length() const;
};

// The script, or nullopt with "line N: what is wrong" in `error`.
std::optional<KeyScript> parseKeyScript(std::istream& in, std::string& error);

// The scan code of a key name of the scripts ("ESC", "SHIFT", ...), or
// nullopt for a name the scripts do not know.
std::optional<int> scanCodeOfKey(const std::string& name);
