// SPDX-License-Identifier: MIT
// What the ranking's tests start for real: a PostgreSQL 15 cluster of
// Debian's in a temporary folder on a free loopback port (one per test
// program, stopped at its end), the ranking's program as a process, and
// replay files to send.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "store.h"

namespace rankingtest {

// A fresh database on the shared cluster (started on first use):
// "postgresql://postgres@127.0.0.1:PORT/NAME".
std::string newPostgresDatabase();
// A fresh SQLite file in a temporary folder: "sqlite:PATH".
std::string newSqliteDatabase();
// The URL of a new database of the kind named ("sqlite", "postgresql").
std::string newDatabase(const std::string& kind);

// The kind as the name of a test's case ("sqlite", "postgresql").
inline std::string databaseKind(const ::testing::TestParamInfo<std::string>& parameter) {
  return parameter.param;
}

// A free port on 127.0.0.1 (bound and let go).
unsigned short freePort();

// A replay of tests/data/replays, and the same with its header's score
// replaced (ten digits).
ranking::Bytes goldenReplay(const std::string& file);
ranking::Bytes withClaim(ranking::Bytes bytes, const std::string& digits);
ranking::Bytes withName(ranking::Bytes bytes, const std::string& eight);

// quillmere-ranking ARGS... in `folder`, until stopped. Waits for the first
// line it prints (serve: "... listening on http://HOST:PORT ...").
class RankingProcess {
 public:
  RankingProcess(const std::vector<std::string>& arguments, const std::string& folder);
  ~RankingProcess();
  RankingProcess(const RankingProcess&) = delete;
  RankingProcess& operator=(const RankingProcess&) = delete;

  unsigned short port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::string& firstLine() const { return firstLine_; }
  // Sends `signal` and waits for the end (SIGKILL after 20 s); the exit
  // status as waitpid gives it.
  int stop(int signal);

 private:
  pid_t pid_ = -1;
  unsigned short port_ = 0;
  std::string firstLine_;
};

// A folder that goes with the test.
std::string temporaryFolder();

}  // namespace rankingtest
