// SPDX-License-Identifier: MIT
// The ranking's statements, one text for both databases: $1... are bound
// values, NOW_MS the database's clock in milliseconds (one clock for every
// machine that claims work), SKIP_LOCKED PostgreSQL's way of letting many
// verifiers claim side by side.
#include <mutex>
#include <random>
#include <regex>

#include "sql_connection.h"

namespace ranking {
namespace {

using sql::Value;

// Each migration once, in order; version N is the N-th. A new one goes at
// the end, never in between.
const std::vector<std::vector<std::string>>& migrations() {
  // Built once on first call. Each inner list is one version's statements, run in order. Their
  // SERIAL_KEY and BLOB_TYPE words become each database's own through dialect. The partial index
  // uses the same WHERE as ranking, rankedOn and standing, so their board scans read only ranked
  // rows, already in score order.
  static const std::vector<std::vector<std::string>> all = {
      {
          "CREATE TABLE replays ("
          " seq SERIAL_KEY,"
          " id TEXT NOT NULL UNIQUE,"
          " game TEXT NOT NULL,"
          " bytes BLOB_TYPE NOT NULL,"
          " name TEXT NOT NULL,"
          " board TEXT NOT NULL,"
          " claimed TEXT NOT NULL,"
          " state TEXT NOT NULL DEFAULT 'queued',"
          " reason TEXT NOT NULL DEFAULT '',"
          " score BIGINT,"
          " frames BIGINT,"
          " hash TEXT NOT NULL DEFAULT '',"
          " submitted BIGINT NOT NULL,"
          " verified BIGINT,"
          " lease TEXT,"
          " lease_until BIGINT,"
          " attempts INTEGER NOT NULL DEFAULT 0,"
          " verdicts INTEGER NOT NULL DEFAULT 0,"
          " verifier TEXT NOT NULL DEFAULT '',"
          " play_ms BIGINT,"
          " removed TEXT NOT NULL DEFAULT '',"
          " removed_at BIGINT)",
          "CREATE INDEX replays_waiting ON replays (state, seq)",
          "CREATE INDEX replays_game ON replays (game, seq)",
          "CREATE INDEX replays_board ON replays (board, score DESC, seq)"
          " WHERE state = 'accepted' AND removed = ''",
      },
  };
  return all;
}

// Rewrites the shared statement text for one database by replacing each placeholder word with its
// SQLite or PostgreSQL form. The $n values are left for the connection. SKIP_LOCKED is matched
// together with its leading space, so on SQLite it disappears whole.
std::string dialect(std::string text, bool postgres) {
  struct Word {
    const char* word;
    const char* sqlite;
    const char* postgres;
  };
  static const Word kWords[] = {
      {"NOW_MS", "CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER)",
       "CAST(EXTRACT(EPOCH FROM clock_timestamp()) * 1000 AS BIGINT)"},
      {"SERIAL_KEY", "INTEGER PRIMARY KEY AUTOINCREMENT", "BIGSERIAL PRIMARY KEY"},
      {"BLOB_TYPE", "BLOB", "BYTEA"},
      {" SKIP_LOCKED", "", " FOR UPDATE SKIP LOCKED"},
  };
  for (const Word& word : kWords) {
    const std::string with = postgres ? word.postgres : word.sqlite;
    // The search resumes after the inserted text, so a replacement is never searched again. Every
    // occurrence is replaced, for example both NOW_MS in claim.
    for (std::size_t at = text.find(word.word); at != std::string::npos;
         at = text.find(word.word, at + with.size())) {
      text.replace(at, std::char_traits<char>::length(word.word), with);
    }
  }
  return text;
}

// A NULL column reads as 0. Text that is not a number makes std::stoll throw.
std::int64_t number(const std::optional<std::string>& text) { return text ? std::stoll(*text) : 0; }

// Keeps NULL apart from 0 for columns such as score and verified, which stay NULL until a verdict.
std::optional<std::int64_t> maybeNumber(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return std::stoll(*text);
}

// An empty optional becomes the variant's std::monostate, which the SQLite connection binds as SQL
// NULL.
Value orNull(const std::optional<std::int64_t>& value) {
  if (!value) return std::monostate{};
  return *value;
}

// Makes a lease token of 32 lowercase hex digits from two 64-bit draws. The generator is one
// static shared by every store in the process, so the mutex keeps concurrent claims from drawing
// at once. The text buffer holds the 32 digits plus the terminating zero.
std::string newLease() {
  static std::mutex mutex;
  static std::random_device device;
  static std::mt19937_64 generator(device());
  const std::lock_guard lock(mutex);
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(generator()),
                static_cast<unsigned long long>(generator()));
  return text;
}

// recordOf reads these columns by position, so the order here and the indices there must change
// together.
constexpr const char* kRecordColumns =
    "id, state, reason, name, board, claimed, score, frames, hash, submitted, verified, removed";

// Text columns read as empty when NULL. score, frames and verified stay nullopt until finish
// writes them.
ReplayRecord recordOf(const sql::Row& row) {
  ReplayRecord record;
  record.id = row[0].value_or("");
  record.state = row[1].value_or("");
  record.reason = row[2].value_or("");
  record.name = row[3].value_or("");
  record.board = row[4].value_or("");
  record.claimed = row[5].value_or("");
  record.score = maybeNumber(row[6]);
  record.frames = maybeNumber(row[7]);
  record.hash = row[8].value_or("");
  record.submitted = number(row[9]);
  record.verified = maybeNumber(row[10]);
  record.removed = row[11].value_or("");
  return record;
}

// A NULL bytes column becomes an empty vector.
Bytes bytesOf(const std::optional<std::string>& text) {
  if (!text) return {};
  return Bytes(text->begin(), text->end());
}

// Every public method locks mutex_ and then goes through run, so the one connection is used by one
// thread at a time. Methods named ...Locked expect the caller to already hold it.
class SqlStore final : public Store {
 public:
  // Migration runs before anything else, so every later statement finds the current schema.
  SqlStore(std::unique_ptr<sql::Connection> connection, bool verifier)
      : connection_(std::move(connection)), postgres_(connection_->postgres()) {
    migrate();
    // A verifier's commits need not wait for the disk: a verdict lost to a
    // crash of the database leaves its replay claimed, and the replay is
    // played again when the lease runs out. Submissions always wait.
    if (verifier && postgres_) run("SET synchronous_commit TO off");
  }

  // ON CONFLICT DO NOTHING leaves an existing row untouched, so changed is 1 for a new id and 0
  // for a repeat. The record read back is the stored one in either case, and a repeat's record may
  // already be verified or removed.
  std::pair<bool, ReplayRecord> submit(const NewReplay& replay) override {
    const std::lock_guard lock(mutex_);
    const auto inserted =
        run("INSERT INTO replays (id, game, bytes, name, board, claimed, submitted)"
            " VALUES ($1, $2, $3, $4, $5, $6, NOW_MS) ON CONFLICT (id) DO NOTHING",
            {replay.id, replay.game, replay.bytes, replay.name, replay.board, replay.claimed});
    auto record = recordLocked(replay.id);
    if (!record) throw StoreError("a replay kept and then not found: " + replay.id);
    return {inserted.changed > 0, *record};
  }

  std::optional<ReplayRecord> replay(const std::string& id) override {
    const std::lock_guard lock(mutex_);
    return recordLocked(id);
  }

  std::optional<Bytes> replayBytes(const std::string& id) override {
    const std::lock_guard lock(mutex_);
    const auto result = run("SELECT bytes FROM replays WHERE id = $1", {id});
    // nullopt only for an unknown id.
    if (result.rows.empty()) return std::nullopt;
    return bytesOf(result.rows[0][0]);
  }

  std::vector<RankingEntry> ranking(const std::string& board, int limit,
                                    std::int64_t offset) override {
    const std::lock_guard lock(mutex_);
    // Orders by score and then seq, the same tie rule standing counts by, so ranks shown here
    // agree with it.
    const auto result =
        run("SELECT name, score, frames, id, verified FROM replays"
            " WHERE board = $1 AND state = 'accepted' AND removed = ''"
            " ORDER BY score DESC, seq LIMIT $2 OFFSET $3",
            {board, std::int64_t{limit}, offset});
    std::vector<RankingEntry> entries;
    for (const auto& row : result.rows) {
      RankingEntry entry;
      // Rank comes from position, not from the database. With offset 20, the third row returned is
      // rank 23, and equal scores still get distinct ranks.
      entry.rank = offset + static_cast<std::int64_t>(entries.size()) + 1;
      entry.name = row[0].value_or("");
      entry.score = number(row[1]);
      entry.frames = number(row[2]);
      entry.id = row[3].value_or("");
      entry.verified = number(row[4]);
      entries.push_back(std::move(entry));
    }
    return entries;
  }

  std::int64_t rankedOn(const std::string& board) override {
    const std::lock_guard lock(mutex_);
    // COUNT(*) always yields one row, so the at(0) calls find it. An unknown board counts 0.
    return number(run("SELECT COUNT(*) FROM replays"
                      " WHERE board = $1 AND state = 'accepted' AND removed = ''",
                      {board})
                      .rows.at(0)
                      .at(0));
  }

  std::optional<Standing> standing(const std::string& id) override {
    const std::lock_guard lock(mutex_);
    // Better scores, and equal ones sent earlier, stand above it.
    const auto result =
        run("SELECT (SELECT COUNT(*) FROM replays o WHERE o.board = r.board"
            "  AND o.state = 'accepted' AND o.removed = ''"
            "  AND (o.score > r.score OR (o.score = r.score AND o.seq < r.seq))),"
            " (SELECT COUNT(*) FROM replays o WHERE o.board = r.board"
            "  AND o.state = 'accepted' AND o.removed = '')"
            " FROM replays r WHERE r.id = $1 AND r.state = 'accepted' AND r.removed = ''",
            {id});
    // There is no row when the id is unknown, not accepted, or removed. Otherwise the first count
    // is the replays above it and the second is the board's total. With 4 above among 10, the
    // result is rank 5 of 10.
    if (result.rows.empty()) return std::nullopt;
    return Standing{number(result.rows[0][0]) + 1, number(result.rows[0][1])};
  }

  // Claims one row in a single UPDATE. The subquery picks the lowest seq that is queued, or
  // verifying with a lapsed lease, and that has no earlier row of the same game still queued or
  // verifying. A game's copies are thus verified one after another in submission order, which
  // finish's copy check relies on.
  std::optional<Job> claim(const std::string& verifier, int leaseSeconds) override {
    const std::lock_guard lock(mutex_);
    Job job;
    // The token is written into the row, and only a finish or release carrying it can change the
    // row afterwards.
    job.lease = newLease();
    // lease_until is in the database's milliseconds, so leaseSeconds 30 sets it 30000 ms after
    // NOW_MS. attempts rises on every claim, including a reclaim after a lapsed lease, and
    // RETURNING gives the raised value.
    const auto result =
        run("UPDATE replays SET state = 'verifying', lease = $1, lease_until = NOW_MS + $2,"
            " attempts = attempts + 1, verifier = $3"
            " WHERE seq = (SELECT r.seq FROM replays r"
            "  WHERE (r.state = 'queued' OR (r.state = 'verifying' AND r.lease_until < NOW_MS))"
            "  AND NOT EXISTS (SELECT 1 FROM replays e WHERE e.game = r.game AND e.seq < r.seq"
            "   AND e.state IN ('queued', 'verifying'))"
            "  ORDER BY r.seq LIMIT 1 SKIP_LOCKED)"
            " RETURNING id, bytes, attempts",
            {job.lease, std::int64_t{leaseSeconds} * 1000, verifier});
    // No row means nothing is claimable right now.
    if (result.rows.empty()) return std::nullopt;
    job.id = result.rows[0][0].value_or("");
    job.bytes = bytesOf(result.rows[0][1]);
    job.attempts = static_cast<int>(number(result.rows[0][2]));
    return job;
  }

  // Only a row still verifying under this job's lease is written. A verifier whose lease lapsed
  // and was reclaimed therefore changes nothing and gets false.
  bool finish(const Job& job, const Verdict& verdict, const std::string& verifier,
              std::int64_t playMilliseconds) override {
    const std::lock_guard lock(mutex_);
    // The earliest accepted replay of the same game, if any, decides that
    // this one is a copy; earlier copies are always decided by now (claim).
    static const std::string kEarlier =
        "(SELECT e.id FROM replays e WHERE e.game = replays.game AND e.seq < replays.seq"
        " AND e.state = 'accepted' ORDER BY e.seq LIMIT 1)";
    // The earlier-copy subquery appears three times. An accepted verdict with no earlier accepted
    // copy makes the row accepted. With an earlier accepted copy, the row is rejected with a
    // reason naming that copy's id. A rejected verdict keeps the verifier's reason from $4. Score,
    // frames and hash are stored in every case, and the lease is cleared so the row cannot be
    // claimed again.
    const auto result = run(
        "UPDATE replays SET"
        " state = CASE WHEN $3 = 1 AND " +
            kEarlier +
            " IS NULL THEN 'accepted' ELSE 'rejected' END,"
            " reason = CASE WHEN $3 = 1 AND " +
            kEarlier +
            " IS NOT NULL"
            "  THEN 'the same game as replay ' || " +
            kEarlier +
            " || ', sent earlier' ELSE $4 END,"
            " score = $5, frames = $6, hash = $7, verified = NOW_MS, verifier = $8, play_ms = $9,"
            " verdicts = verdicts + 1, lease = NULL, lease_until = NULL"
            " WHERE id = $1 AND lease = $2 AND state = 'verifying'",
        {job.id, job.lease, std::int64_t{verdict.accepted ? 1 : 0}, verdict.reason,
         orNull(verdict.score), orNull(verdict.frames), verdict.hash, verifier, playMilliseconds});
    return result.changed > 0;
  }

  // Puts the row back to queued only while this job still holds it, and attempts keeps the count
  // claim raised. After a lapsed and reclaimed lease this changes nothing.
  void release(const Job& job) override {
    const std::lock_guard lock(mutex_);
    run("UPDATE replays SET state = 'queued', lease = NULL, lease_until = NULL"
        " WHERE id = $1 AND lease = $2 AND state = 'verifying'",
        {job.id, job.lease});
  }

  // Ranking queries skip rows whose removed is non-empty, so an empty why leaves the row ranked.
  // Returns false when no row has this id.
  bool remove(const std::string& id, const std::string& why) override {
    const std::lock_guard lock(mutex_);
    return run("UPDATE replays SET removed = $2, removed_at = NOW_MS WHERE id = $1", {id, why})
               .changed > 0;
  }

  // Only StoreError counts as unhealthy; any other exception passes to the caller.
  bool healthy() override {
    const std::lock_guard lock(mutex_);
    try {
      return run("SELECT 1").rows.size() == 1;
    } catch (const StoreError&) {
      return false;
    }
  }

  void announceWork() override {
    const std::lock_guard lock(mutex_);
    connection_->notify();
  }

  // The wait happens with mutex_ held, so other calls on this store block until it returns.
  void waitForWork(std::chrono::milliseconds timeout) override {
    const std::lock_guard lock(mutex_);
    connection_->waitForNotification(timeout);
  }

  // One row per replay in submission order, with nullable columns kept as nullopt.
  std::vector<AuditRow> audit() override {
    const std::lock_guard lock(mutex_);
    const auto result =
        run("SELECT id, state, reason, board, score, verdicts, attempts, verifier, play_ms, frames,"
            " submitted, verified FROM replays ORDER BY seq");
    std::vector<AuditRow> rows;
    for (const auto& row : result.rows) {
      AuditRow audit;
      audit.id = row[0].value_or("");
      audit.state = row[1].value_or("");
      audit.reason = row[2].value_or("");
      audit.board = row[3].value_or("");
      audit.score = maybeNumber(row[4]);
      audit.verdicts = static_cast<int>(number(row[5]));
      audit.attempts = static_cast<int>(number(row[6]));
      audit.verifier = row[7].value_or("");
      audit.playMilliseconds = maybeNumber(row[8]);
      audit.frames = maybeNumber(row[9]);
      audit.submitted = number(row[10]);
      audit.verified = maybeNumber(row[11]);
      rows.push_back(std::move(audit));
    }
    return rows;
  }

  int schemaVersion() override {
    const std::lock_guard lock(mutex_);
    return versionLocked();
  }

 private:
  // Every statement passes through dialect before reaching the connection, so callers write
  // NOW_MS, SKIP_LOCKED and the type words once for both databases.
  sql::Result run(const std::string& statement, const std::vector<Value>& values = {}) {
    return connection_->run(dialect(statement, postgres_), values);
  }

  // The caller holds mutex_.
  std::optional<ReplayRecord> recordLocked(const std::string& id) {
    const auto result =
        run("SELECT " + std::string(kRecordColumns) + " FROM replays WHERE id = $1", {id});
    if (result.rows.empty()) return std::nullopt;
    return recordOf(result.rows[0]);
  }

  // COALESCE makes an empty schema_version read as version 0, as on a fresh database.
  int versionLocked() {
    const auto result = run("SELECT COALESCE(MAX(version), 0) FROM schema_version");
    return static_cast<int>(number(result.rows.at(0).at(0)));
  }

  // In one transaction, so that two servers started together on one
  // database apply each migration once (PostgreSQL: an advisory lock;
  // SQLite: the write lock taken at BEGIN IMMEDIATE).
  void migrate() {
    const std::lock_guard lock(mutex_);
    run(postgres_ ? "BEGIN" : "BEGIN IMMEDIATE");
    try {
      // The advisory lock is held until COMMIT or ROLLBACK ends the transaction.
      if (postgres_) run("SELECT pg_advisory_xact_lock(7253001)");
      run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
      const int current = versionLocked();
      const auto& all = migrations();
      // A database migrated past this program's list is refused rather than used.
      if (current > static_cast<int>(all.size())) {
        throw StoreError("the database's schema (version " + std::to_string(current) +
                         ") is newer than this program's (" + std::to_string(all.size()) + ")");
      }
      // Versions count from 1. With current 0 and one migration, the loop runs migrations()[0] and
      // records 1. With current equal to the list size, it runs nothing.
      for (std::size_t version = static_cast<std::size_t>(current); version < all.size();
           ++version) {
        for (const std::string& statement : all[version]) run(statement);
        run("INSERT INTO schema_version (version) VALUES ($1)",
            {static_cast<std::int64_t>(version + 1)});
      }
      run("COMMIT");
    } catch (...) {
      try {
        run("ROLLBACK");
      } catch (const StoreError&) {
        // The connection is gone: the transaction went with it.
      }
      throw;
    }
  }

  // Serializes all use of connection_ across threads.
  std::mutex mutex_;
  std::unique_ptr<sql::Connection> connection_;
  // Fixed at construction; selects the dialect for every statement.
  bool postgres_;
};

}  // namespace

bool isPostgresUrl(const std::string& url) {
  // rfind from position 0 tests only for the prefix.
  return url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Store> openStore(const std::string& url, bool verifier) {
  if (isPostgresUrl(url)) return std::make_unique<SqlStore>(sql::openPostgres(url), verifier);
  // "sqlite:ranking.db" opens ranking.db; anything else is taken as a path as it stands.
  const std::string path = url.rfind("sqlite:", 0) == 0 ? url.substr(7) : url;
  return std::make_unique<SqlStore>(sql::openSqlite(path), verifier);
}

}  // namespace ranking
