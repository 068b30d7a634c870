// SPDX-License-Identifier: MIT
#include "frontend/replay_file.h"

#include <algorithm>
#include <cstdio>

#include "core/input.h"
#include "platform/platform.h"

std::optional<ReplayFile> parseReplayFile(const std::vector<std::uint8_t>& bytes,
                                          std::string* error) {
  // Stores the reason only when the caller passed a string, and always yields nullopt, so each
  // rejection below is a single return.
  auto fail = [error](const std::string& reason) -> std::optional<ReplayFile> {
    if (error != nullptr) *error = reason;
    return std::nullopt;
  };
  if (bytes.empty()) return fail("the file is empty");
  if (bytes.size() < static_cast<std::size_t>(kReplayHeaderSize)) {
    return fail("the file is shorter than the 22-byte replay header");
  }
  ReplayFile replay;
  std::size_t headerSize = kReplayHeaderSize;
  // Byte 20 picks the layout: the practice mark adds one header byte holding the section, so the
  // inputs begin at 23 instead of 22.
  if (bytes[20] == kPracticeReplayMark) {
    // The first size check only guarantees 22 bytes, so byte 22 may not exist until this one
    // passes.
    if (bytes.size() < static_cast<std::size_t>(kPracticeReplayHeaderSize)) {
      return fail("the file is shorter than the 23-byte header of a practice replay");
    }
    replay.practice = practiceSectionOfIndex(bytes[22]);
    if (!replay.practice) return fail("byte 22 names no practice section");
    headerSize = kPracticeReplayHeaderSize;
  } else if (bytes[20] != REPLAY_END) {
    return fail("byte 20 of the header is not the separator 255 (or 254, a practice)");
  }

  replay.name.assign(bytes.begin(), bytes.begin() + 8);
  for (int i = 0; i < 10; ++i) {
    // Subtracting the offset in uint8_t undoes the encoding: the digit '7' (55) is stored as 72,
    // and 72 - 17 gives 55 back.
    replay.score.push_back(
        static_cast<char>(static_cast<std::uint8_t>(bytes[8 + i] - kScoreByteOffset)));
  }
  replay.difficulty = bytes[21];
  // Takes everything after the header, including the end marker and any bytes that follow it.
  replay.inputs.assign(bytes.begin() + static_cast<std::ptrdiff_t>(headerSize), bytes.end());
  // A file cut short before its marker gets one appended, so playback always meets an end.
  if (std::find(replay.inputs.begin(), replay.inputs.end(), REPLAY_END) == replay.inputs.end()) {
    replay.inputs.push_back(REPLAY_END);
  }
  return replay;
}

// The parse error is not kept, so an unreadable file and a malformed one both give nullopt.
std::optional<ReplayFile> readReplayFile(const std::string& path) {
  const auto bytes = platform::files().readAll(path);
  if (!bytes) return std::nullopt;
  return parseReplayFile(*bytes);
}

std::vector<std::uint8_t> encodeReplayFile(const std::string& name, const std::string& score,
                                           int difficulty, const std::vector<std::uint8_t>& inputs,
                                           std::optional<PracticeSection> practice) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 8; ++i) {
    // Names shorter than 8 are padded with '_' and longer ones are cut at 8 bytes.
    bytes.push_back(static_cast<std::uint8_t>(i < static_cast<int>(name.size()) ? name[i] : '_'));
  }
  for (int i = 0; i < 12; ++i) {
    const std::uint8_t digit =
        i < 10 ? static_cast<std::uint8_t>(i < static_cast<int>(score.size()) ? score[i] : '0') : 0;
    bytes.push_back(static_cast<std::uint8_t>(digit + kScoreByteOffset));
  }
  // Marker, difficulty and section go in the order parseReplayFile reads them, at bytes 20, 21 and
  // 22.
  bytes.push_back(practice ? kPracticeReplayMark : REPLAY_END);
  bytes.push_back(static_cast<std::uint8_t>(difficulty));
  if (practice) bytes.push_back(static_cast<std::uint8_t>(practiceSectionIndex(*practice)));
  bytes.insert(bytes.end(), inputs.begin(), inputs.end());
  // Callers pass the inputs without the marker; it is added here exactly once.
  bytes.push_back(REPLAY_END);
  return bytes;
}
