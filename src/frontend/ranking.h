// SPDX-License-Identifier: MIT
// "score.dat": the ranking as text, one entry per line, lowest score first,
// at most ten lines. A line is the name, a blank and the score's ten digits
// (leading zeros included), every character shifted up by an amount that
// depends only on its place in the line, so the file does not read as
// plain text; the line breaks are not shifted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/ranking.h"

inline constexpr const char* kRankingFile = "score.dat";

// Reads "score.dat" into the ranking at start-up. Without a file, the ten
// default entries of "K_TESSOR" (10000 to 100000); an empty file gives an
// empty ranking. Each line is a name and a number (what follows the number
// is ignored); a line that is not is skipped, and a line longer than 29
// characters ends the reading. Every entry read is kept, more than ten
// too, until the next save keeps the ten best.
void loadRanking();
// The same from the file's bytes (nullopt: no file).
void loadRanking(const std::optional<std::vector<std::uint8_t>>& file);
// The file's bytes for the ranking in memory.
std::vector<std::uint8_t> encodeRanking();

// Enters `entryName` with the score, keeps the ten best (of equal lowest
// scores the older goes) and rewrites the file, also when the new score
// did not make the ten. A file that cannot be written leaves the ranking
// in memory.
void saveRanking();

// A line's text shifted for the file, and back.
std::string shiftRankLine(std::string text);
std::string unshiftRankLine(std::string line);

// The entry of an unshifted line: a name (printable, no blanks, at most 18
// characters, so its line reads back whole), blanks and a number of at
// most ten significant digits, anything after it ignored; nullopt when the
// line is not that.
std::optional<RankEntry> parseRankLine(const std::string& text);
