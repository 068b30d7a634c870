// SPDX-License-Identifier: MIT
// The verifier's reading: the input as a submitted replay file (read,
// played for a few hundred frames and judged) and as a player's answer
// line. A verdict never accepts a score other than the one the game
// reached, and an answer that reads writes back the same.
#include <cstdlib>

#include "fuzz_folder.h"
#include "player_process.h"
#include "submission.h"
#include "verdict.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qmfuzz::headless();
  const auto bytes = qmfuzz::bytesOf(data, size);
  const auto reading = ranking::readSubmission(bytes);
  if (reading.replay.has_value() == !reading.error.empty()) std::abort();
  const ranking::Verdict verdict = ranking::playAndJudge(bytes, 300);
  if (verdict.accepted &&
      (!reading.replay || !verdict.reason.empty() || !verdict.score ||
       std::to_string(*verdict.score) != std::to_string(std::stoll(reading.replay->claimed)))) {
    std::abort();
  }

  const std::string line(reinterpret_cast<const char*>(data), size);
  if (const auto answer = ranking::readVerdictLine(line)) {
    const auto again = ranking::readVerdictLine(ranking::verdictLine(*answer));
    if (!again || again->accepted != answer->accepted || again->reason != answer->reason ||
        again->score != answer->score || again->frames != answer->frames ||
        again->hash != answer->hash) {
      std::abort();
    }
  }
  return 0;
}
