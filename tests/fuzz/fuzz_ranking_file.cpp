// SPDX-License-Identifier: MIT
// "score.dat": the ranking read from any bytes writes back as a file of
// lines that read whole, and reading that file gives the same ranking.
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
  const auto first = listed();
  rankingBestScore();
  const std::vector<std::uint8_t> written = encodeRanking();
  std::size_t lineLength = 0;
  for (const std::uint8_t byte : written) {
    if (byte == 0) std::abort();
    lineLength = byte == '\n' ? 0 : lineLength + 1;
    if (lineLength > 29) std::abort();
  }
  loadRanking(written);
  if (listed() != first) std::abort();
  return 0;
}
