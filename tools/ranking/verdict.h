// SPDX-License-Identifier: MIT
// The ranking's judgement of a replay: played on the game's own step by the
// game's own replay runner, headless, it must end its game as a saved
// replay does (the game over or the clear; a practice, its section's end)
// with the score its header claims. The score ranked is always the one the
// game reached.
#pragma once

#include <string>

#include "app/replay_runner.h"
#include "store.h"

namespace ranking {

// More frames than any replay of 256 KiB can hold: a replay playing past it
// never ends its game.
inline constexpr long kFrameLimit = 300000;

// The verdict on what playing `file` gave.
Verdict judge(const ReplayFile& file, const ReplayRunResult& result);

// Reads and plays `bytes` (a platform must be installed) with at most
// `frameLimit` frames.
Verdict playAndJudge(const Bytes& bytes, long frameLimit = kFrameLimit);

// The score a played game ends at, as the game saves it: at the clear, with
// the tally's bonus.
std::int64_t reachedScore(const ReplayRunResult& result);

// True when playback stopped where a saved replay's game ends.
bool endsItsGame(const ReplayFile& file, const ReplayRunResult& result);

}  // namespace ranking
