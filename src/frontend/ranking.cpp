#include "frontend/ranking.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frontend/saved_file.h"
#include "platform/platform.h"

namespace {

// The longest line an entry can take (the file's lines are 19 characters:
// eight for the name, a blank and ten digits).
constexpr std::size_t kLongestLine = 29;
constexpr int kScoreDigits = 10;

// 1 to 7: names ('A'-'Z', '_'), digits and the blank stay printable and
// never become a line break or a zero byte.
int shiftAt(std::size_t position) { return 1 + static_cast<int>((position * 3) % 7); }

bool isBlank(char c) { return c == ' ' || c == '\t'; }
// A name is printed on the title: visible ASCII characters only, which also
// keeps a rewritten line free of line breaks and zero bytes.
bool isNameCharacter(char c) { return std::isgraph(static_cast<unsigned char>(c)) != 0; }

void insertDefaultRanking() {
  for (int score = 10000; score <= 100000; score += 10000) {
    char text[32];
    std::snprintf(text, sizeof text, "K_TESSOR %010d", score);
    if (auto entry = parseRankLine(text)) ranking.insert(*entry);
  }
}

// Of equal lowest scores the older entry goes.
void keepTenBest() {
  while (ranking.size() > static_cast<std::size_t>(kRankingSize)) ranking.erase(ranking.begin());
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
  while (at < text.size() && isBlank(text[at])) ++at;
  const std::size_t nameStart = at;
  while (at < text.size() && isNameCharacter(text[at])) ++at;
  if (at == nameStart || at == text.size() || !isBlank(text[at])) return std::nullopt;
  RankEntry entry;
  entry.name = text.substr(nameStart, at - nameStart);
  while (at < text.size() && isBlank(text[at])) ++at;
  // Ten digits read as digits: no score is too large, none is undefined.
  if (text.size() - at != kScoreDigits) return std::nullopt;
  for (int i = 0; i < kScoreDigits; ++i) {
    const char digit = text[at + static_cast<std::size_t>(i)];
    if (!std::isdigit(static_cast<unsigned char>(digit))) return std::nullopt;
    entry.score.digits[i] = digit;
  }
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
    const std::string line(file->begin() + static_cast<long>(start),
                           file->begin() + static_cast<long>(end));
    start = end + 1;
    // A damaged line costs only itself: the lines around it still load.
    if (line.empty() || line.size() > kLongestLine) continue;
    if (auto entry = parseRankLine(unshiftRankLine(line))) ranking.insert(*entry);
  }
  // A file grown past ten lines (by hand or by damage) shows only its best.
  keepTenBest();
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
  entry.score = scoreDigits;
  ranking.insert(entry);
  keepTenBest();
  saveGameFile(kRankingFile, encodeRanking(), "the ranking is kept only until the game ends");
}
