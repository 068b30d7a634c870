// SPDX-License-Identifier: MIT
#include "verdict.h"

#include "core/session_globals.h"
#include "frontend/clear_tally.h"
#include "submission.h"

namespace ranking {
namespace {

std::int64_t valueOf(const std::string& digits) {
  std::int64_t value = 0;
  for (char c : digits) value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  return value;
}

}  // namespace

std::int64_t reachedScore(const ReplayRunResult& result) {
  if (result.phase != phaseCode(GamePhase::Clear)) return valueOf(result.score);
  DigitString atClear;
  setDigits(0, atClear);
  for (int i = 0; i < atClear.length && i < static_cast<int>(result.score.size()); ++i) {
    atClear.digits[i] = result.score[static_cast<std::size_t>(i)];
  }
  return valueOf(talliedScore(atClear, result.lives).str());
}

bool endsItsGame(const ReplayFile& file, const ReplayRunResult& result) {
  // The clear, or the last life lost: the game saves its replay without the
  // frame that opens the game over (playback meets the end marker there,
  // with no life left), a replay kept to that frame reaches the continue
  // menu, which playback never passes. A practice of the first half also
  // ends at the hand-over.
  if (result.phase == phaseCode(GamePhase::ContinueMenu) ||
      result.phase == phaseCode(GamePhase::Clear) || result.lives <= 0) {
    return true;
  }
  return file.practice.has_value() && result.sectionEnded;
}

Verdict judge(const ReplayFile& file, const ReplayRunResult& result) {
  Verdict verdict;
  verdict.score = reachedScore(result);
  verdict.frames = result.frames;
  verdict.hash = hashText(result.hash);
  const std::int64_t claimed = valueOf(file.score);
  if (!endsItsGame(file, result)) {
    verdict.reason = file.practice ? "the replay does not reach its section's end"
                                   : "the replay does not end its game";
  } else if (*verdict.score != claimed) {
    verdict.reason = "the replay reaches " + groupedScore(*verdict.score) + ", not the " +
                     groupedScore(claimed) + " it claims";
  } else {
    verdict.accepted = true;
  }
  return verdict;
}

Verdict playAndJudge(const Bytes& bytes, long frameLimit) {
  const Reading reading = readSubmission(bytes);
  if (!reading.file) {
    Verdict verdict;
    verdict.reason = reading.error;
    return verdict;
  }
  ReplayRunOptions options;
  options.maxFrames = frameLimit;
  return judge(*reading.file, runReplay(*reading.file, options));
}

}  // namespace ranking
