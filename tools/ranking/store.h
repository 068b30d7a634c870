// SPDX-License-Identifier: MIT
// Where the ranking keeps everything: each replay as sent, its state
// (queued, verifying, accepted, rejected) and its verdict. The same schema
// on SQLite (a file, the default) and on PostgreSQL (any number of servers
// and workers on one database), made and upgraded by the program itself.
//
// Work is handed out with leases: a verifier claims a replay for a time,
// and only the holder of the lease may write its verdict, once. A verifier
// that dies leaves the replay to the next one when its lease runs out.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ranking {

using Bytes = std::vector<std::uint8_t>;

// The database could not be reached or refused a statement.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kQueued = "queued";
inline constexpr const char* kVerifying = "verifying";
inline constexpr const char* kAccepted = "accepted";
inline constexpr const char* kRejected = "rejected";

// A replay as it arrives, read and checked (submission.h).
struct NewReplay {
  std::string id;
  // The game it plays: the same inputs under another name are the same game.
  std::string game;
  Bytes bytes;
  std::string name;
  std::string board;
  std::string claimed;  // the header's ten digits
};

struct ReplayRecord {
  std::string id;
  std::string state;
  std::string reason;
  std::string name;
  std::string board;
  std::string claimed;
  std::optional<std::int64_t> score;
  std::optional<std::int64_t> frames;
  std::string hash;
  std::int64_t submitted = 0;  // milliseconds since 1970, the database's clock
  std::optional<std::int64_t> verified;
  // Why a moderator took it off the ranking; empty while it is on.
  std::string removed;
};

struct RankingEntry {
  std::int64_t rank = 0;
  std::string name;
  std::int64_t score = 0;
  std::int64_t frames = 0;
  std::string id;
  std::int64_t verified = 0;
};

// Where an accepted replay stands on its board: rank (1 the best) of total.
struct Standing {
  std::int64_t rank = 0;
  std::int64_t total = 0;
};

// A replay claimed by a verifier until `lease` runs out.
struct Job {
  std::string id;
  Bytes bytes;
  std::string lease;  // the claim's own token: only it may write the verdict
  int attempts = 0;   // claims so far, this one included
};

struct Verdict {
  bool accepted = false;
  std::string reason;  // empty when accepted
  std::optional<std::int64_t> score;
  std::optional<std::int64_t> frames;
  std::string hash;
};

// Everything about one replay the load and fault runs check.
struct AuditRow {
  std::string id;
  std::string state;
  std::string reason;
  std::string board;
  std::optional<std::int64_t> score;
  int verdicts = 0;  // verdicts written: 1 once decided, never more
  int attempts = 0;
  std::string verifier;
  std::optional<std::int64_t> playMilliseconds;
  std::optional<std::int64_t> frames;
  std::int64_t submitted = 0;
  std::optional<std::int64_t> verified;
};

class Store {
 public:
  virtual ~Store() = default;

  // Keeps a new replay queued; the same id again changes nothing. Returns
  // whether it was new, and the record as it stands.
  virtual std::pair<bool, ReplayRecord> submit(const NewReplay& replay) = 0;
  virtual std::optional<ReplayRecord> replay(const std::string& id) = 0;
  virtual std::optional<Bytes> replayBytes(const std::string& id) = 0;
  // Accepted replays on the ranking, best first, ties to the earlier
  // submission.
  virtual std::vector<RankingEntry> ranking(const std::string& board, int limit,
                                            std::int64_t offset) = 0;
  // Entries on a board's ranking.
  virtual std::int64_t rankedOn(const std::string& board) = 0;
  // Where the replay stands; nullopt unless it is on the ranking.
  virtual std::optional<Standing> standing(const std::string& id) = 0;

  // The oldest replay waiting (or whose lease ran out), claimed for
  // `leaseSeconds`; a replay waits while an earlier copy of its game is
  // undecided, so the earlier one is the one ranked.
  virtual std::optional<Job> claim(const std::string& verifier, int leaseSeconds) = 0;
  // Writes the verdict if the lease is still the job's; false when another
  // verifier has taken the replay since (its verdict will count, not this
  // one). An accepted game already accepted under an earlier replay is
  // rejected as the same game.
  virtual bool finish(const Job& job, const Verdict& verdict, const std::string& verifier,
                      std::int64_t playMilliseconds) = 0;
  // The job goes back to the queue (the verifier is stopping).
  virtual void release(const Job& job) = 0;

  // Takes an entry off the ranking, keeping it and saying why; false for an
  // unknown id.
  virtual bool remove(const std::string& id, const std::string& why) = 0;
  virtual bool healthy() = 0;

  // Wakes the verifiers waiting in waitForWork (any process, on PostgreSQL).
  virtual void announceWork() = 0;
  // Waits until work is announced or `timeout` passes.
  virtual void waitForWork(std::chrono::milliseconds timeout) = 0;

  virtual std::vector<AuditRow> audit() = 0;
  virtual int schemaVersion() = 0;
};

// "postgresql://..." (or "postgres://...") opens PostgreSQL, "sqlite:FILE"
// or a plain path an SQLite file; the schema is made or upgraded first.
// A verifier's store does not wait for the disk at each verdict. Throws
// StoreError.
std::unique_ptr<Store> openStore(const std::string& url, bool verifier = false);

// True for a PostgreSQL address.
bool isPostgresUrl(const std::string& url);

}  // namespace ranking
