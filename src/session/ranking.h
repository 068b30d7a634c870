// SPDX-License-Identifier: MIT
// The ranking of the ten best scores in memory: what the title lists and
// what the side panel's high score starts from. Reading and writing
// "score.dat" is the front end's.
#pragma once

#include <set>
#include <string>

#include "assets/digit_string.h"

struct RankEntry {
  std::string name;  // eight characters when the name entry wrote it
  DigitString score{10};
};

// Lowest score first, compared digit by digit from the first, which is
// numeric order for ten digits with leading zeros.
struct RankOrder {
  bool operator()(const RankEntry& lower, const RankEntry& higher) const;
};

// A multiset inserts a new entry after the entries of equal score already
// there, so among equal scores the older one is listed (and dropped) first.
using Ranking = std::multiset<RankEntry, RankOrder>;

// Entries kept when the ranking is saved.
inline constexpr int kRankingSize = 10;

extern Ranking ranking;
// The name being entered: eight characters and a terminating zero. It
// keeps the last name entered, which the next name entry offers again.
extern char entryName[9];

// The best score of the ranking; all zeros while it is empty.
const DigitString& rankingBestScore();

// Tests: an empty ranking and the name of a first run ("________").
void resetRankingGlobals();
