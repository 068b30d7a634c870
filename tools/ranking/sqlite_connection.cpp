// SPDX-License-Identifier: MIT
// SQLite through its own library: the file in WAL mode, each statement
// prepared once and its values bound.
#include <sqlite3.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <regex>

#include "sql_connection.h"

namespace ranking::sql {
namespace {

// Work announced by a submission wakes the verifiers of this process (the
// only ones an SQLite file has).
struct Announcements {
  std::mutex mutex;
  std::condition_variable changed;
  // Only ever grows. Each connection compares it with its own seen_ to learn whether an
  // announcement came since its last wait.
  std::uint64_t count = 0;
};

// One Announcements per process, shared by every SqliteConnection whatever file it opened.
Announcements& announcements() {
  static Announcements shared;
  return shared;
}

class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(const std::string& path) {
    // NOMUTEX drops SQLite's own locking of the handle, so the connection must never be used from
    // two threads at once, which SqlStore's mutex_ ensures.
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // db_ can be null when SQLite could not allocate the handle; sqlite3_close accepts null.
      const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw StoreError("cannot open the SQLite file " + path + ": " + why);
    }
    // Waits up to 10 seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 10000);
    // WAL lets the page be read while a verdict is written; FULL makes each
    // commit reach the disk before the answer goes out.
    run("PRAGMA journal_mode=WAL", {});
    run("PRAGMA synchronous=FULL", {});
  }

  ~SqliteConnection() override {
    // Cached statements are finalized before the handle is closed.
    for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }

  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // A cached statement may still hold the last call's state and bindings, so it is reset and
  // cleared first. values[0] binds to $1. Every row is copied out before the final reset.
  Result run(const std::string& text, const std::vector<Value>& values) override {
    sqlite3_stmt* statement = prepare(text);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (std::size_t i = 0; i < values.size(); ++i)
      bind(statement, static_cast<int>(i + 1), values[i]);
    Result result;
    for (;;) {
      const int step = sqlite3_step(statement);
      if (step == SQLITE_DONE) break;
      // Any other code is an error, and the statement is reset so the cached copy stays usable.
      if (step != SQLITE_ROW) {
        const std::string why = sqlite3_errmsg(db_);
        sqlite3_reset(statement);
        throw StoreError("SQLite: " + why);
      }
      Row row;
      const int columns = sqlite3_column_count(statement);
      for (int c = 0; c < columns; ++c) row.push_back(column(statement, c));
      result.rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    // sqlite3_changes counts the rows changed by the latest INSERT, UPDATE or DELETE on this
    // handle.
    result.changed = sqlite3_changes(db_);
    return result;
  }

  bool postgres() const override { return false; }

  void notify() override {
    Announcements& shared = announcements();
    {
      const std::lock_guard lock(shared.mutex);
      shared.count += 1;
    }
    shared.changed.notify_all();
  }

  void waitForNotification(std::chrono::milliseconds timeout) override {
    Announcements& shared = announcements();
    std::unique_lock lock(shared.mutex);
    // An announcement made while no one was waiting is not lost: if the count moved since the last
    // wait, this returns at once.
    if (seen_ != shared.count) {
      seen_ = shared.count;
      return;
    }
    // The predicate ignores spurious wakeups. After a timeout, the count is taken as seen anyway.
    shared.changed.wait_for(lock, timeout, [&] { return seen_ != shared.count; });
    seen_ = shared.count;
  }

 private:
  // $1, $2... become SQLite's ?1, ?2...
  sqlite3_stmt* prepare(const std::string& text) {
    // Cached by the text before rewriting, so each distinct statement is prepared once per
    // connection.
    if (const auto found = statements_.find(text); found != statements_.end()) {
      return found->second;
    }
    static const std::regex placeholder(R"(\$([0-9]+))");
    // For example, "WHERE id = $1" becomes "WHERE id = ?1".
    const std::string sqliteText = std::regex_replace(text, placeholder, "?$1");
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sqliteText.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      throw StoreError("SQLite: " + std::string(sqlite3_errmsg(db_)));
    }
    statements_.emplace(text, statement);
    return statement;
  }

  void bind(sqlite3_stmt* statement, int index, const Value& value) {
    int status = SQLITE_OK;
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      status = sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      // SQLITE_TRANSIENT makes SQLite copy the bytes, so value need not outlive the bind.
      status = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    } else if (const auto* bytes = std::get_if<Bytes>(&value)) {
      // An empty blob is still a blob, never NULL.
      static const std::uint8_t kNothing = 0;
      // A null pointer would bind NULL, so an empty vector passes a dummy byte's address with size
      // 0.
      status = sqlite3_bind_blob64(statement, index, bytes->empty() ? &kNothing : bytes->data(),
                                   bytes->size(), SQLITE_TRANSIENT);
    } else {
      // std::monostate, as made by orNull, binds NULL.
      status = sqlite3_bind_null(statement, index);
    }
    if (status != SQLITE_OK) throw StoreError("SQLite: " + std::string(sqlite3_errmsg(db_)));
  }

  static std::optional<std::string> column(sqlite3_stmt* statement, int index) {
    // Integer and other non-blob values come back as text, so 42 arrives as "42", which number
    // parses.
    switch (sqlite3_column_type(statement, index)) {
      case SQLITE_NULL:
        return std::nullopt;
      case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(statement, index);
        const int size = sqlite3_column_bytes(statement, index);
        return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
      }
      default: {
        const unsigned char* text = sqlite3_column_text(statement, index);
        const int size = sqlite3_column_bytes(statement, index);
        return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
      }
    }
  }

  sqlite3* db_ = nullptr;
  // Keyed by the original $n text, not the rewritten one.
  std::map<std::string, sqlite3_stmt*> statements_;
  std::uint64_t seen_ = 0;
};

}  // namespace

std::unique_ptr<Connection> openSqlite(const std::string& path) {
  return std::make_unique<SqliteConnection>(path);
}

}  // namespace ranking::sql
