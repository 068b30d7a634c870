// SPDX-License-Identifier: MIT
// The replay file: a small header and one input byte per recorded frame.
//
//   0   8  player name, no terminator
//   8  12  score text (10 digits, 0, 0), each byte plus kScoreByteOffset
//  20   1  255
//  21   1  difficulty code (4 Easy, 5 Normal, 6 Hard, 7 Maniacs)
//  22   n  input bytes (never with bit 0x40, so never 255)
//  22+n 1  255, the end marker
//
// A practice replay marks byte 20 with 254 instead (so a build that knows
// no practice refuses it rather than playing it from the stage's start) and
// puts its section (0-4) before the inputs:
//
//  20   1  254
//  21   1  difficulty code
//  22   1  the section practised (core/practice.h)
//  23   n  input bytes, then 255
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_setup.h"
#include "core/practice.h"

inline constexpr int kReplayHeaderSize = 22;
inline constexpr int kPracticeReplayHeaderSize = 23;
inline constexpr std::uint8_t kPracticeReplayMark = 254;
// Replay slots 1..10 in the "replay" folder.
inline constexpr int kReplaySlots = 10;
inline constexpr std::uint8_t kScoreByteOffset = 17;

struct ReplayFile {
  std::string name;   // 8 characters
  std::string score;  // the 10 digits
  int difficulty = 5;
  // The section of a practice replay.
  std::optional<PracticeSection> practice;
  // The input bytes followed by the end marker, as playback reads them.
  std::vector<std::uint8_t> inputs;
};

// nullopt (with the reason in `error`) when the header is incomplete, its
// separator is missing or a practice names no section we know. A file that stops before its end
// marker ends where the file ends, as if the marker were there.
std::optional<ReplayFile> parseReplayFile(const std::vector<std::uint8_t>& bytes,
                                          std::string* error = nullptr);

// A replay file read through the game's file layer and parsed as above;
// nullopt when it cannot be read or is not a replay file.
std::optional<ReplayFile> readReplayFile(const std::string& path);

// The bytes of a replay file; `inputs` without the end marker.
std::vector<std::uint8_t> encodeReplayFile(const std::string& name, const std::string& score,
                                           int difficulty, const std::vector<std::uint8_t>& inputs,
                                           std::optional<PracticeSection> practice = std::nullopt);

// Every game started from the title, and every practice, is written "Easy"
// (gameSetup.difficultyByte).
inline constexpr int kDifficultyOfNewGame = 4;
