// SPDX-License-Identifier: MIT
#include "frontend/ranking.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/session_globals.h"
#include "frontend/saved_file.h"
#include "platform/platform.h"

namespace {

// A line longer than this cannot be read whole, and reading ends there.
constexpr std::size_t kLongestLine = 29;
constexpr std::size_t kScoreDigits = 10;
// The longest name whose line (name, blank, ten digits) reads back whole.
constexpr std::size_t kLongestName = kLongestLine - 1 - kScoreDigits;

// 1 to 7: names ('A'-'Z', '_'), digits and the blank stay printable and
// never become a line break or a zero byte.
int shiftAt(std::size_t position) { return 1 + static_cast<int>((position * 3) % 7); }

// What formatted reading skips between a word and a number.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void insertDefaultRanking() {
  for (int score = 10000; score <= 100000; score += 10000) {
    char text[32];
    std::snprintf(text, sizeof text, "K_TESSOR %010d", score);
    if (auto entry = parseRankLine(text)) ranking.insert(*entry);
  }
}

}  // namespace

std::string shiftRankLine(std::string text) {
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(text[i] + shiftAt(i));
  return text;
}

std::string unshiftRankLine(std::string line) {
  for (std::size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char>(line[i] - shiftAt(i));
  return line;
}

std::optional<RankEntry> parseRankLine(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && isSpace(text[at])) ++at;
  const std::size_t nameStart = at;
  while (at < text.size() && !isSpace(text[at])) ++at;
  RankEntry entry;
  entry.name = text.substr(nameStart, at - nameStart);
  // The name is written back as it is read: only printable characters,
  // which the shift never turns into a line break or a zero byte, and no
  // more than a line that reads back whole can hold.
  if (entry.name.empty() || entry.name.size() > kLongestName) return std::nullopt;
  for (const char c : entry.name) {
    if (std::isgraph(static_cast<unsigned char>(c)) == 0) return std::nullopt;
  }
  while (at < text.size() && isSpace(text[at])) ++at;
  if (at < text.size() && text[at] == '+') ++at;
  const std::size_t digitsStart = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) ++at;
  // The number is read as digits, so it has no 32-bit limit: up to ten
  // significant ones. Whatever follows it is ignored.
  std::string digits = text.substr(digitsStart, at - digitsStart);
  if (digits.empty()) return std::nullopt;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.size() > kScoreDigits) return std::nullopt;
  digits.insert(0, kScoreDigits - digits.size(), '0');
  std::copy(digits.begin(), digits.end(), entry.score.digits);
  return entry;
}

void loadRanking() { loadRanking(platform::files().readAll(kRankingFile)); }

void loadRanking(const std::optional<std::vector<std::uint8_t>>& file) {
  ranking.clear();
  if (!file) {
    insertDefaultRanking();
    return;
  }
  std::size_t start = 0;
  while (start < file->size()) {
    std::size_t end = start;
    while (end < file->size() && (*file)[end] != '\n') ++end;
    std::string line(file->begin() + static_cast<long>(start),
                     file->begin() + static_cast<long>(end));
    start = end + 1;
    // Read as a text file: a line written with CR LF ends at the CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLongestLine) break;
    if (line.empty()) continue;
    // A line that is not a name and a number is skipped.
    if (auto entry = parseRankLine(unshiftRankLine(line))) ranking.insert(*entry);
  }
  // Every entry is kept, more than ten too: the next save keeps the best.
}

std::vector<std::uint8_t> encodeRanking() {
  std::vector<std::uint8_t> bytes;
  for (const RankEntry& kept : ranking) {
    const std::string line = shiftRankLine(kept.name + ' ' + kept.score.str());
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back('\n');
  }
  return bytes;
}

void saveRanking() {
  RankEntry entry;
  entry.name = std::string(entryName, strnlen(entryName, sizeof entryName));
  entry.score = sessionState.scoreDigits;
  ranking.insert(entry);
  // Of equal lowest scores the older entry goes.
  while (ranking.size() > static_cast<std::size_t>(kRankingSize)) ranking.erase(ranking.begin());
  saveGameFile(kRankingFile, encodeRanking(), "the ranking is kept only until the game ends");
}
