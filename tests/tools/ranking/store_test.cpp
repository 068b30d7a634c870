// SPDX-License-Identifier: MIT
// The ranking's database on SQLite and on a real PostgreSQL 15: one record
// per file, claims that exclude each other and run out, a verdict written
// once, copies of a game ranked once, the ranking's order, moderation and
// the schema's migrations. The same tests run on both.
#include "store.h"

#include <gtest/gtest.h>

#include <thread>

#include "ranking_fixtures.h"
#include "sql_connection.h"

namespace {

using ranking::NewReplay;
using ranking::Store;
using ranking::Verdict;

// The id is the tag padded with '0' to 32 characters, so "aa" gives "aa" followed by 30 zeros,
// whatever the game; tests therefore use replayOf(tag, "").id to name a record. The tag must be at
// most 32 characters.
NewReplay replayOf(const std::string& tag, const std::string& game,
                   const std::string& board = "game") {
  NewReplay replay;
  replay.id = tag + std::string(32 - tag.size(), '0');
  replay.game = game;
  // The last byte comes from the tag, so files with different tags have different contents.
  replay.bytes = {0, 1, 2, 255, 0, static_cast<std::uint8_t>(tag[0])};
  replay.name = "NAME_" + tag;
  replay.board = board;
  replay.claimed = "0000000100";
  return replay;
}

// frames and hash are fixed, so ranking tests can check frames == 1000 on any accepted entry.
Verdict accepted(std::int64_t score) {
  Verdict verdict;
  verdict.accepted = true;
  verdict.score = score;
  verdict.frames = 1000;
  verdict.hash = "0123456789abcdef";
  return verdict;
}

// Sets only a reason and a score; score 5 shows that a rejected replay never reaches the ranking,
// whatever its score.
Verdict rejected(const std::string& why) {
  Verdict verdict;
  verdict.reason = why;
  verdict.score = 5;
  return verdict;
}

class StoreTest : public ::testing::TestWithParam<std::string> {
 protected:
  // Each test gets its own new database, so tests never see each other's replays or claims.
  StoreTest() : url(rankingtest::newDatabase(GetParam())), store(ranking::openStore(url)) {}

  // Submits, claims and decides one replay.
  void decide(const NewReplay& replay, const Verdict& verdict) {
    // The claim must hand out this very replay, so callers use decide only once every earlier
    // submission has been decided; an ASSERT failure returns from this helper only, not from the
    // test.
    store->submit(replay);
    const auto job = store->claim("v", 60);
    ASSERT_TRUE(job);
    ASSERT_EQ(job->id, replay.id);
    ASSERT_TRUE(store->finish(*job, verdict, "v", 1));
  }

  std::string url;
  std::unique_ptr<Store> store;
};

TEST_P(StoreTest, KeepsOneRecordPerFile) {
  const NewReplay replay = replayOf("aa", "g1");
  const auto [created, record] = store->submit(replay);
  EXPECT_TRUE(created);
  EXPECT_EQ(record.state, "queued");
  EXPECT_EQ(record.name, "NAME_aa");
  EXPECT_EQ(record.claimed, "0000000100");
  EXPECT_GT(record.submitted, 1700000000000);

  // Sending the same bytes again creates nothing and returns the record already there, with its
  // first submission time.
  const auto [again, same] = store->submit(replay);
  EXPECT_FALSE(again);
  EXPECT_EQ(same.submitted, record.submitted);
  EXPECT_EQ(store->replayBytes(replay.id), replay.bytes);
  EXPECT_FALSE(store->replay("ff" + std::string(30, '0')));
  EXPECT_EQ(store->audit().size(), 1u);
}

TEST_P(StoreTest, ClaimsExcludeEachOtherAndRunOut) {
  store->submit(replayOf("aa", "g1"));
  store->submit(replayOf("bb", "g2"));
  // One-second leases, handed out in submission order: v1 gets aa and v2 gets bb.
  const auto first = store->claim("v1", 1);
  const auto second = store->claim("v2", 1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->id, replayOf("aa", "g1").id);
  EXPECT_EQ(second->id, replayOf("bb", "g2").id);
  EXPECT_EQ(first->bytes, replayOf("aa", "g1").bytes);
  EXPECT_FALSE(store->claim("v3", 1)) << "both are claimed";

  // v1 dies: its lease runs out and v3 takes the replay over; v1's late
  // verdict does not count, v3's counts once.
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  // After 1.3 s both leases have run out; v3 gets aa first, and its attempts counter shows the
  // second claim.
  const auto takeover = store->claim("v3", 60);
  ASSERT_TRUE(takeover);
  EXPECT_EQ(takeover->id, first->id);
  EXPECT_EQ(takeover->attempts, 2);
  // The job v1 holds is stale, so its verdict is refused; only the current claim can write a
  // verdict, and only once.
  EXPECT_FALSE(store->finish(*first, accepted(10), "v1", 1));
  EXPECT_TRUE(store->finish(*takeover, accepted(10), "v3", 1));
  EXPECT_FALSE(store->finish(*takeover, rejected("again"), "v3", 1));
  EXPECT_EQ(store->replay(first->id)->state, "accepted");

  // A stopping verifier hands its replay back.
  const auto other = store->claim("v4", 60);
  ASSERT_TRUE(other);
  store->release(*other);
  EXPECT_EQ(store->replay(other->id)->state, "queued");
  const auto back = store->claim("v5", 60);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->id, other->id);

  for (const auto& row : store->audit()) EXPECT_LE(row.verdicts, 1) << row.id;
}

TEST_P(StoreTest, RanksAGameOnceUnderTheEarliestReplay) {
  // Two files of one game (another name): the later waits for the
  // earlier's verdict and is then rejected as a copy.
  const NewReplay original = replayOf("aa", "g1");
  const NewReplay copy = replayOf("bb", "g1");
  store->submit(original);
  store->submit(copy);
  const auto job = store->claim("v", 60);
  ASSERT_TRUE(job);
  EXPECT_EQ(job->id, original.id);
  // The copy cannot be claimed while the same game's earlier replay has no verdict.
  EXPECT_FALSE(store->claim("v", 60)) << "the copy waits for the original's verdict";
  ASSERT_TRUE(store->finish(*job, accepted(700), "v", 1));
  const auto copyJob = store->claim("v", 60);
  ASSERT_TRUE(copyJob);
  // finish still succeeds, but the store records the copy as rejected, because an earlier replay
  // of g1 was accepted.
  ASSERT_TRUE(store->finish(*copyJob, accepted(700), "v", 1));
  const auto record = store->replay(copy.id);
  EXPECT_EQ(record->state, "rejected");
  EXPECT_EQ(record->reason, "the same game as replay " + original.id + ", sent earlier");

  // An earlier copy that was rejected (a forged score) takes nothing away.
  decide(replayOf("cc", "g2"), rejected("forged"));
  decide(replayOf("dd", "g2"), accepted(300));
  EXPECT_EQ(store->replay(replayOf("dd", "g2").id)->state, "accepted");
  // The ranking holds aa for g1 and dd for g2; the rejected cc and the copy bb are left out.
  EXPECT_EQ(store->ranking("game", 10, 0).size(), 2u);
}

TEST_P(StoreTest, RankingIsBestFirstTiesToTheEarlierAndModerated) {
  decide(replayOf("aa", "g1"), accepted(500));
  decide(replayOf("bb", "g2"), accepted(700));
  decide(replayOf("cc", "g3"), accepted(500));
  decide(replayOf("dd", "g4"), accepted(100));
  decide(replayOf("ee", "g5", "practice-boss"), accepted(900));
  decide(replayOf("ff", "g6"), rejected("the replay does not end its game"));

  // Expected order: bb 700, then aa and cc at 500 with aa first as it was sent earlier, then dd
  // 100; ee is on another board and ff was rejected.
  const auto all = store->ranking("game", 10, 0);
  ASSERT_EQ(all.size(), 4u);
  const std::vector<std::string> order{"bb", "aa", "cc", "dd"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(all[i].id, replayOf(order[i], "").id) << i;
    EXPECT_EQ(all[i].rank, static_cast<std::int64_t>(i + 1));
  }
  EXPECT_EQ(all[0].score, 700);
  EXPECT_EQ(all[0].name, "NAME_bb");
  EXPECT_EQ(all[0].frames, 1000);

  // Limit 2 from offset 1 gives aa and cc, and the ranks count from the top of the whole ranking,
  // not from the page.
  const auto page = store->ranking("game", 2, 1);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0].id, replayOf("aa", "").id);
  EXPECT_EQ(page[0].rank, 2);
  EXPECT_EQ(store->ranking("practice-boss", 10, 0).size(), 1u);
  const auto standing = store->standing(replayOf("cc", "").id);
  ASSERT_TRUE(standing);
  EXPECT_EQ(standing->rank, 3) << "behind the better one and the equal one sent earlier";
  EXPECT_EQ(standing->total, 4);
  EXPECT_FALSE(store->standing(replayOf("ff", "").id)) << "rejected: not on the ranking";

  EXPECT_TRUE(store->remove(replayOf("bb", "").id, "cheating, shown on video"));
  EXPECT_FALSE(store->remove("00" + std::string(30, 'f'), "nobody"));
  EXPECT_EQ(store->ranking("game", 10, 0).front().id, replayOf("aa", "").id);
  const auto removed = store->replay(replayOf("bb", "").id);
  EXPECT_EQ(removed->removed, "cheating, shown on video");
  EXPECT_EQ(removed->state, "accepted") << "the verdict stays as it was written";
  EXPECT_FALSE(store->standing(replayOf("bb", "").id));
  // With bb removed, aa, cc and dd remain on the board.
  EXPECT_EQ(store->rankedOn("game"), 3);
}

TEST_P(StoreTest, MigratesOnceAndRefusesANewerSchema) {
  EXPECT_EQ(store->schemaVersion(), 1);
  store->submit(replayOf("aa", "g1"));
  store.reset();
  store = ranking::openStore(url);
  EXPECT_EQ(store->schemaVersion(), 1);
  EXPECT_EQ(store->audit().size(), 1u) << "opening again keeps what is there";
  store.reset();

  // Strips the seven-character "sqlite:" prefix, because openSqlite takes a plain file path.
  const std::string path = url.rfind("sqlite:", 0) == 0 ? url.substr(7) : url;
  auto connection =
      GetParam() == "postgresql" ? ranking::sql::openPostgres(url) : ranking::sql::openSqlite(path);
  // Writes a schema version higher than the program's own directly, so that opening the store must
  // refuse it with a StoreError naming it newer.
  connection->run("INSERT INTO schema_version (version) VALUES (99)");
  connection.reset();
  try {
    ranking::openStore(url);
    FAIL() << "a schema newer than the program's was used";
  } catch (const ranking::StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("newer"), std::string::npos) << error.what();
  }
}

// Each StoreTest runs twice, once on SQLite and once on the shared PostgreSQL cluster, and
// databaseKind names the two cases.
INSTANTIATE_TEST_SUITE_P(Both, StoreTest, ::testing::Values("sqlite", "postgresql"),
                         rankingtest::databaseKind);

}  // namespace
