// SPDX-License-Identifier: MIT
// One connection to the database, SQLite or PostgreSQL, seen the same way:
// a statement with $1, $2... and its values bound to them (never pasted
// into the text), rows back as text (a blob as its raw bytes).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "store.h"

namespace ranking::sql {

using Value = std::variant<std::monostate, std::int64_t, std::string, Bytes>;
using Row = std::vector<std::optional<std::string>>;

struct Result {
  std::vector<Row> rows;
  std::int64_t changed = 0;  // rows inserted, updated or deleted
};

class Connection {
 public:
  virtual ~Connection() = default;
  // One statement; throws StoreError.
  virtual Result run(const std::string& statement, const std::vector<Value>& values = {}) = 0;
  virtual bool postgres() const = 0;
  // PostgreSQL's notifications across processes; SQLite's stay in this one.
  virtual void notify() = 0;
  virtual void waitForNotification(std::chrono::milliseconds timeout) = 0;
};

std::unique_ptr<Connection> openSqlite(const std::string& path);
std::unique_ptr<Connection> openPostgres(const std::string& url);

}  // namespace ranking::sql
