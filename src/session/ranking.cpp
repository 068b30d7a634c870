// SPDX-License-Identifier: MIT
#include "session/ranking.h"

#include <cstring>

#include "platform/globals_reset.h"

Ranking ranking;
char entryName[9] = "________";

// The comparison is plain strcmp on the digit text: "0000001200" sorts below "0000005000" because
// the first differing digit decides.
bool RankOrder::operator()(const RankEntry& lower, const RankEntry& higher) const {
  return std::strcmp(lower.score.digits, higher.score.digits) < 0;
}

const DigitString& rankingBestScore() {
  static const DigitString kNoScore(10);
  // The set ascends, so its last entry holds the best score.
  return ranking.empty() ? kNoScore : ranking.rbegin()->score;
}

void resetRankingGlobals() {
  ranking.clear();
  // The name goes back to eight underscores, as on a first run.
  std::strcpy(entryName, "________");
}

namespace {
[[maybe_unused]] const bool kGlobalsRegistered = registerGlobalsReset(resetRankingGlobals);
}  // namespace
