// The replay file: a small header and one input byte per recorded frame.
//
//   0   8  player name, no terminator
//   8  12  score text (10 digits, 0, 0), each byte plus kScoreByteOffset
//  20   1  255
//  21   1  difficulty code (4 Easy, 5 Normal, 6 Hard, 7 Maniacs)
//  22   n  input bytes (never with bit 0x40, so never 255)
//  22+n 1  255, the end marker
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr int kReplayHeaderSize = 22;
// Attract demos "data\demo1.rpy" to "data\demo4.rpy".
inline constexpr int kDemoCount = 4;
inline constexpr std::uint8_t kScoreByteOffset = 17;

struct ReplayFile {
  std::string name;   // 8 characters
  std::string score;  // the 10 digits
  int difficulty = 5;
  // The input bytes followed by the end marker, as playback reads them.
  std::vector<std::uint8_t> inputs;
};

// nullopt (with the reason in `error`) when the header is incomplete or its
// separator is missing. A file that stops before its end marker ends where
// the file ends, as if the marker were there.
std::optional<ReplayFile> parseReplayFile(const std::vector<std::uint8_t>& bytes,
                                          std::string* error = nullptr);

// The bytes of a replay file; `inputs` without the end marker.
std::vector<std::uint8_t> encodeReplayFile(const std::string& name, const std::string& score,
                                           int difficulty, const std::vector<std::uint8_t>& inputs);

// The difficulty code written into replay files: 4 for a game started from
// the title, or the code of the demo being played.
extern int difficultyByte;
// The replay slot being played back (1-10); 0 on the title screen.
extern int replaySlot;

// Reads demo `index` (0-3) into replayBytes and difficultyByte; false, with
// nothing changed, when the file is missing or is not a replay.
bool loadDemo(int index);

// Tests: both globals back to 0.
void resetReplayFileGlobals();
