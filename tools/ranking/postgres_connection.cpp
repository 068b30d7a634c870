// SPDX-License-Identifier: MIT
// PostgreSQL through libpq: every value sent apart from the statement's
// text (PQexecParams), a lost connection made again once, and LISTEN /
// NOTIFY to wake the verifiers of every machine when a replay arrives.
#include <libpq-fe.h>
#include <poll.h>

#include <cstdlib>

#include "sql_connection.h"

namespace ranking::sql {
namespace {

constexpr const char* kChannel = "quillmere_ranking";

class PostgresConnection final : public Connection {
 public:
  // PQconnectdb can return an object for a failed connection, so the status is checked and the
  // object released before throwing. A null result is reported as out of memory.
  explicit PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
      const std::string why = conn_ != nullptr ? PQerrorMessage(conn_) : "out of memory";
      PQfinish(conn_);
      throw StoreError("cannot reach PostgreSQL: " + trimmed(why));
    }
    quiet();
  }

  ~PostgresConnection() override { PQfinish(conn_); }
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  Result run(const std::string& text, const std::vector<Value>& values) override {
    // A server restarted under us: one new connection, then the statement
    // again (every statement of the ranking may run twice harmlessly).
    for (int attempt = 0;; ++attempt) {
      // The connection is checked before each attempt, so one lost since an earlier call is reset
      // before the statement runs.
      if (PQstatus(conn_) != CONNECTION_OK) reconnect();
      PGresult* answer = execute(text, values);
      const ExecStatusType status = PQresultStatus(answer);
      if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        Result result = read(answer);
        PQclear(answer);
        return result;
      }
      const std::string why = trimmed(PQresultErrorMessage(answer));
      PQclear(answer);
      // Retries only on the first attempt, and only when the failure left the connection broken. A
      // lost connection runs the statement once more after reconnect, while an SQL error on a
      // healthy connection, or a second failure, throws.
      if (attempt == 0 && PQstatus(conn_) != CONNECTION_OK) continue;
      throw StoreError("PostgreSQL: " + why);
    }
  }

  bool postgres() const override { return true; }

  // The payload is empty because listeners only need to wake, not learn what arrived.
  void notify() override { run("SELECT pg_notify('" + std::string(kChannel) + "', '')", {}); }

  void waitForNotification(std::chrono::milliseconds timeout) override {
    // LISTEN is issued lazily, and again after reconnect clears listening_, since the reset
    // session no longer listens.
    if (!listening_) {
      run("LISTEN " + std::string(kChannel), {});
      listening_ = true;
    }
    // Notifications already buffered return at once, without waiting.
    if (drainNotifications()) return;
    pollfd socket{PQsocket(conn_), POLLIN, 0};
    if (socket.fd < 0) return;
    // Returns after the timeout or on any input, whether or not that input carried a notification;
    // nothing tells the caller which.
    if (poll(&socket, 1, static_cast<int>(timeout.count())) > 0) {
      PQconsumeInput(conn_);
      drainNotifications();
    }
  }

 private:
  static std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }

  // No NOTICE lines on standard error for "already exists" and the like.
  void quiet() {
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
  }

  void reconnect() {
    PQreset(conn_);
    listening_ = false;
    if (PQstatus(conn_) != CONNECTION_OK) {
      throw StoreError("cannot reach PostgreSQL: " + trimmed(PQerrorMessage(conn_)));
    }
    quiet();
  }

  bool drainNotifications() {
    bool any = false;
    PQconsumeInput(conn_);
    while (PGnotify* note = PQnotifies(conn_)) {
      PQfreemem(note);
      any = true;
    }
    return any;
  }

  PGresult* execute(const std::string& text, const std::vector<Value>& values) {
    std::vector<std::string> texts(values.size());
    std::vector<const char*> pointers(values.size(), nullptr);
    std::vector<int> lengths(values.size(), 0);
    std::vector<int> formats(values.size(), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
      // Integers go as decimal text kept alive in `texts`, and strings point into `values`. A
      // monostate leaves its pointer null, which libpq sends as SQL NULL.
      if (const auto* number = std::get_if<std::int64_t>(&values[i])) {
        texts[i] = std::to_string(*number);
        pointers[i] = texts[i].c_str();
      } else if (const auto* string = std::get_if<std::string>(&values[i])) {
        pointers[i] = string->c_str();
      } else if (const auto* bytes = std::get_if<Bytes>(&values[i])) {
        // Bytes go as they are (binary format), never as text.
        static const char kNothing = 0;
        // An empty blob still needs a non-null pointer, since null would send NULL instead of zero
        // bytes.
        pointers[i] = bytes->empty() ? &kNothing : reinterpret_cast<const char*>(bytes->data());
        lengths[i] = static_cast<int>(bytes->size());
        formats[i] = 1;
      }
    }
    // Null parameter types let the server infer each type from the statement. Result format 0 asks
    // for text, which read decodes.
    return PQexecParams(conn_, text.c_str(), static_cast<int>(values.size()), nullptr,
                        pointers.data(), lengths.data(), formats.data(), 0);
  }

  static Result read(PGresult* answer) {
    Result result;
    const int rows = PQntuples(answer);
    const int columns = PQnfields(answer);
    constexpr Oid kByteaType = 17;
    for (int r = 0; r < rows; ++r) {
      Row row;
      for (int c = 0; c < columns; ++c) {
        if (PQgetisnull(answer, r, c)) {
          row.emplace_back(std::nullopt);
          continue;
        }
        const char* value = PQgetvalue(answer, r, c);
        // In text results a bytea column arrives escaped, so it is unescaped into raw bytes. Other
        // types are copied as text with their exact length.
        if (PQftype(answer, c) == kByteaType) {
          std::size_t size = 0;
          unsigned char* bytes =
              PQunescapeBytea(reinterpret_cast<const unsigned char*>(value), &size);
          if (bytes == nullptr) throw StoreError("PostgreSQL: a blob that cannot be read");
          row.emplace_back(std::string(reinterpret_cast<const char*>(bytes), size));
          PQfreemem(bytes);
        } else {
          row.emplace_back(std::string(value, static_cast<std::size_t>(PQgetlength(answer, r, c))));
        }
      }
      result.rows.push_back(std::move(row));
    }
    const char* changed = PQcmdTuples(answer);
    // PQcmdTuples gives an empty string for commands that report no count, which becomes 0.
    result.changed = changed != nullptr && *changed != '\0' ? std::atoll(changed) : 0;
    return result;
  }

  PGconn* conn_;
  bool listening_ = false;
};

}  // namespace

std::unique_ptr<Connection> openPostgres(const std::string& url) {
  return std::make_unique<PostgresConnection>(url);
}

}  // namespace ranking::sql
