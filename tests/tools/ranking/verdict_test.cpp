// SPDX-License-Identifier: MIT
// The ranking's judgement of replay files, played in-process on the game's
// own step: what ends a game, the score the game reached (a clear's tally
// included) against the one the header claims, and what is not a replay.
#include "verdict.h"

#include <gtest/gtest.h>

#include "frontend/replay_file.h"
#include "ranking_fixtures.h"
#include "submission.h"
#include "support/session_fixture.h"

namespace {

using rankingtest::goldenReplay;
using rankingtest::withClaim;

// The recorded golden games as a practice of the first half: a practice
// starts as a new game does, so the same inputs play the same game.
ranking::Bytes asPractice(const ranking::Bytes& whole, PracticeSection section,
                          std::size_t most = 1000000) {
  const auto replay = parseReplayFile(whole);
  std::vector<std::uint8_t> inputs(replay->inputs.begin(), replay->inputs.end() - 1);
  inputs.resize(std::min(inputs.size(), most));
  return encodeReplayFile(replay->name, replay->score, replay->difficulty, inputs, section);
}

// The game saves a lost game without the byte of the frame that opens the
// game over; the bot's recording keeps it.
ranking::Bytes withoutLastInput(ranking::Bytes bytes) {
  bytes.erase(bytes.end() - 2);
  return bytes;
}

struct Case {
  const char* what;
  ranking::Bytes bytes;
  bool accepted;
  std::string reason;
  std::int64_t score;
  std::int64_t frames;
  std::string hash;
};

class VerdictTest : public SessionTest {
 protected:
  VerdictTest() : SessionTest(false, QM_GAME_DIR) {}
};

TEST_F(VerdictTest, AcceptsExactlyTheGamesThatEndWithTheScoreTheyClaim) {
  const auto lose = goldenReplay("bot-lose.rpy");
  const auto boss = goldenReplay("bot-boss.rpy");
  const auto midboss = goldenReplay("bot-midboss.rpy");
  const std::vector<Case> cases = {
      {"a game over claiming its score", lose, true, "", 38002, 648, "2bc0f540a1d67bfa"},
      {"a game over as the game saves it", withoutLastInput(lose), true, "", 38002, 648, ""},
      {"a forged score", withClaim(lose, "0009999999"), false,
       "the replay reaches 38,002, not the 9,999,999 it claims", 38002, 648, "2bc0f540a1d67bfa"},
      // The clear's tally adds 1,500,000 for each of the three lives left,
      // which the bot's header leaves out and a game's saved replay has.
      {"a clear without its tally", boss, false,
       "the replay reaches 18,296,660, not the 13,796,660 it claims", 18296660, 19123,
       "af47c2a346486118"},
      {"a clear with its tally", withClaim(boss, "0018296660"), true, "", 18296660, 19123,
       "af47c2a346486118"},
      {"a game cut off before its end", goldenReplay("bot-first-half.rpy"), false,
       "the replay does not end its game", 5140400, 3441, "8be31377b6c30d6c"},
      {"a practice of the first half to the mid-boss's defeat",
       asPractice(midboss, PracticeSection::FirstHalf), true, "", 5227050, 6487, ""},
      {"a practice of the boss that stops early", asPractice(lose, PracticeSection::Boss, 100),
       false, "the replay does not reach its section's end", -1, 101, ""},
      // A game over ends a practice too, with the score it had.
      {"a practice of the boss to its game over",
       withClaim(asPractice(lose, PracticeSection::Boss), "0000000402"), true, "", 402, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ranking::Verdict verdict = ranking::playAndJudge(c.bytes);
    EXPECT_EQ(verdict.accepted, c.accepted);
    EXPECT_EQ(verdict.reason, c.reason);
    if (c.score >= 0) {
      EXPECT_EQ(verdict.score, c.score);
    }
    if (c.frames >= 0) {
      EXPECT_EQ(verdict.frames, c.frames);
    }
    if (!c.hash.empty()) {
      EXPECT_EQ(verdict.hash, c.hash);
    }
  }
}

TEST_F(VerdictTest, NamesWhatIsNotAReplay) {
  auto letters = goldenReplay("bot-lose.rpy");
  letters[12] = 'x';
  const std::vector<std::pair<ranking::Bytes, std::string>> cases = {
      {{}, "not a replay file: the file is empty"},
      {{'h', 'e', 'l', 'l', 'o'},
       "not a replay file: the file is shorter than the 22-byte replay header"},
      {letters, "not a replay file: the score in its header is not ten digits"},
      {ranking::Bytes(ranking::kMaxReplayBytes + 1, 0),
       "not a replay file: it is larger than 256 KiB"},
  };
  for (const auto& [bytes, reason] : cases) {
    SCOPED_TRACE(reason);
    EXPECT_EQ(ranking::readSubmission(bytes).error, reason);
    const auto verdict = ranking::playAndJudge(bytes);
    EXPECT_FALSE(verdict.accepted);
    EXPECT_EQ(verdict.reason, reason);
  }
}

TEST_F(VerdictTest, ReadsTheBoardTheNameAndTheGame) {
  const auto lose = goldenReplay("bot-lose.rpy");
  const auto whole = ranking::readSubmission(lose);
  ASSERT_TRUE(whole.replay);
  EXPECT_EQ(whole.replay->board, "game");
  EXPECT_EQ(whole.replay->name, "QMBOT___");
  EXPECT_EQ(whole.replay->claimed, "0000038002");
  EXPECT_TRUE(ranking::isReplayId(whole.replay->id));

  const auto renamed =
      ranking::readSubmission(rankingtest::withName(lose, std::string("<b>\"&\x01\0\0", 8)));
  EXPECT_EQ(renamed.replay->name, "<b>\"&?") << "unprintable bytes shown as ?, the end cut";
  EXPECT_NE(renamed.replay->id, whole.replay->id);
  EXPECT_EQ(renamed.replay->game, whole.replay->game) << "the same play is the same game";

  const auto practice = ranking::readSubmission(asPractice(lose, PracticeSection::ToyBoxes));
  EXPECT_EQ(practice.replay->board, "practice-toys");
  EXPECT_NE(practice.replay->game, whole.replay->game);
}

}  // namespace
