// "score.dat": the ranking read from any bytes holds at most ten entries,
// and writing it and reading it back gives the same ranking.
#include <cstdlib>

#include "frontend/ranking.h"
#include "fuzz_folder.h"

namespace {

std::vector<std::string> listed() {
  std::vector<std::string> lines;
  for (const RankEntry& entry : ranking) lines.push_back(entry.name + ' ' + entry.score.str());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qmfuzz::headless();
  loadRanking(qmfuzz::bytesOf(data, size));
  if (ranking.size() > static_cast<std::size_t>(kRankingSize)) std::abort();
  const auto first = listed();
  rankingBestScore();
  loadRanking(encodeRanking());
  if (listed() != first) std::abort();
  return 0;
}
