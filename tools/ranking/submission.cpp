// SPDX-License-Identifier: MIT
#include "submission.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

#include "core/input.h"
#include "core/practice.h"

namespace ranking {

// Built once: "game" first, then each practice section's board in index order.
const std::vector<std::string>& boardNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all{"game"};
    for (int index = 0; index < kPracticeSections; ++index) {
      all.push_back(boardOf(practiceSectionOfIndex(index)));
    }
    return all;
  }();
  return names;
}

std::string boardOf(const std::optional<PracticeSection>& practice) {
  // No section means the whole-game board.
  if (!practice) return "game";
  return std::string("practice-") + practiceSectionName(*practice);
}

bool isBoard(const std::string& name) {
  const auto& names = boardNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Keeps the first 16 of SHA-256's 32 bytes, high nibble first, so a byte 0xa7 gives "a7". An empty
// input passes a non-null pointer with size 0.
std::string digestId(const std::uint8_t* data, std::size_t size) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  static const std::uint8_t kNothing = 0;
  if (EVP_Digest(size == 0 ? &kNothing : data, size, digest.data(), &length, EVP_sha256(),
                 nullptr) != 1) {
    throw StoreError("SHA-256 is not available");
  }
  static const char kHex[] = "0123456789abcdef";
  std::string id;
  for (unsigned int i = 0; i < 16; ++i) {
    id.push_back(kHex[digest[i] >> 4]);
    id.push_back(kHex[digest[i] & 15]);
  }
  return id;
}

bool isReplayId(const std::string& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string shownName(const std::string& header) {
  std::string name;
  // A zero byte becomes a space and so is trimmed when trailing. Where char is signed, bytes from
  // 0x80 up fail the printable test and become '?'.
  for (char c : header) name.push_back(c >= 0x20 && c < 0x7F ? c : (c == '\0' ? ' ' : '?'));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

std::string groupedScore(std::int64_t score) {
  std::string digits = std::to_string(score < 0 ? -score : score);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit that has a multiple of three digits left. 1234500 gets commas
    // before its 2nd and 5th digits, giving 1,234,500.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return score < 0 ? "-" + grouped : grouped;
}

Reading readSubmission(const Bytes& bytes) {
  Reading reading;
  // The size limit is checked before any parsing.
  if (bytes.size() > kMaxReplayBytes) {
    reading.error = "not a replay file: it is larger than 256 KiB";
    return reading;
  }
  std::string why;
  auto file = parseReplayFile(bytes, &why);
  if (!file) {
    reading.error = "not a replay file: " + why;
    return reading;
  }
  if (!std::all_of(file->score.begin(), file->score.end(),
                   [](char c) { return c >= '0' && c <= '9'; })) {
    reading.error = "not a replay file: the score in its header is not ten digits";
    return reading;
  }
  NewReplay replay;
  replay.id = digestId(bytes.data(), bytes.size());
  // The game is the section and the inputs up to the end marker: the same
  // play under another name or claim, or with bytes after its end, is the
  // same game.
  Bytes game{file->practice ? static_cast<std::uint8_t>(practiceSectionIndex(*file->practice))
                            : std::uint8_t{REPLAY_END}};
  // The game digest covers one leading byte, the section index or REPLAY_END for a whole game,
  // then the inputs before the first REPLAY_END, or all of them when none is present.
  const auto end = std::find(file->inputs.begin(), file->inputs.end(), REPLAY_END);
  game.insert(game.end(), file->inputs.begin(), end);
  replay.game = digestId(game.data(), game.size());
  replay.bytes = bytes;
  replay.name = shownName(file->name);
  replay.board = boardOf(file->practice);
  replay.claimed = file->score;
  reading.replay = std::move(replay);
  reading.file = std::move(file);
  return reading;
}

}  // namespace ranking
