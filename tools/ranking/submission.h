// SPDX-License-Identifier: MIT
// What the ranking reads of a replay file before anything plays it: its id
// (from the bytes), its game (from the inputs), the board it is for (a
// whole game or a practised section), the name and the score it claims.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "frontend/replay_file.h"
#include "store.h"

namespace ranking {

// Replays bigger than this are refused unread (a whole game is about 20 KiB).
inline constexpr std::size_t kMaxReplayBytes = 256 * 1024;

// The boards: "game" and one per practised section.
const std::vector<std::string>& boardNames();
std::string boardOf(const std::optional<PracticeSection>& practice);
bool isBoard(const std::string& name);

// 32 lower-case hex digits of the SHA-256 of `bytes`.
std::string digestId(const std::uint8_t* data, std::size_t size);
// True for text shaped like an id.
bool isReplayId(const std::string& text);

// The replay as the ranking keeps it, or why the bytes are not a replay
// ("not a replay file: ...").
struct Reading {
  std::optional<NewReplay> replay;
  std::optional<ReplayFile> file;
  std::string error;
};
Reading readSubmission(const Bytes& bytes);

// The name as shown: the header's eight characters, any byte that is not
// printable ASCII as '?', trailing blanks and zero bytes cut.
std::string shownName(const std::string& header);

// "1,234,500".
std::string groupedScore(std::int64_t score);

}  // namespace ranking
