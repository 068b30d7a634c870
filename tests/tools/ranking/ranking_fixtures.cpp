// SPDX-License-Identifier: MIT
#include "ranking_fixtures.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "frontend/replay_file.h"
#include "support/command.h"

namespace rankingtest {
namespace {

// The folder of the PostgreSQL 15 programs; initdb, pg_ctl and psql are each run from it, so all
// three must be installed there.
const std::string kPostgresBin = "/usr/lib/postgresql/15/bin/";

// Wraps text in single quotes for the shell and turns each ' into '\'' (close, escaped quote,
// reopen), so a path with spaces or quotes reaches the command as one word; e.g. it's becomes
// 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The cluster of this test program: initdb, pg_ctl start on a free port,
// and pg_ctl stop when the program ends. As root, everything runs as the
// user postgres (initdb refuses root).
class Cluster {
 public:
  // The steps must run in this order: the folder has to belong to postgres before initdb writes
  // into it, and the port is chosen before pg_ctl is told it; any failing step throws, so no
  // half-built cluster is kept.
  Cluster() {
    folder_ = temporaryFolder();
    const bool root = geteuid() == 0;
    if (root) {
      const passwd* user = getpwnam("postgres");
      if (user == nullptr)
        throw std::runtime_error("no user postgres: is postgresql-15 installed?");
      if (chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
        throw std::runtime_error("cannot give " + folder_ + " to postgres");
      }
      // When not root this prefix stays empty, and run() then passes every command on unchanged.
      as_ = "runuser -u postgres -- ";
    }
    port_ = freePort();
    // Trust authentication lets psql and the returned URLs connect as postgres with no password;
    // initdb's own output goes to initdb.log, while run() attaches only the server log to its
    // error.
    run(kPostgresBin + "initdb -D " + quoted(folder_ + "/data") +
        " -A trust -U postgres -E UTF8 --no-sync > " + quoted(folder_ + "/initdb.log") + " 2>&1");
    // -k puts the Unix socket in the test folder, and -w with -t 60 makes pg_ctl return only once
    // the server accepts connections, so newDatabase can connect straight away.
    run(kPostgresBin + "pg_ctl -D " + quoted(folder_ + "/data") + " -o " +
        quoted("-p " + std::to_string(port_) + " -k " + folder_ +
               " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200") +
        " -l " + quoted(folder_ + "/log") + " -w -t 60 start > /dev/null");
  }

  // Calls std::system directly rather than run(), so a failed stop cannot throw from the
  // destructor; folder removal errors are likewise ignored through the error_code.
  ~Cluster() {
    std::system((as_ + kPostgresBin + "pg_ctl -D " + quoted(folder_ + "/data") +
                 " -m fast -w stop > /dev/null 2>&1")
                    .c_str());
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string newDatabase() {
    const std::string name = "t" + std::to_string(++databases_);
    run(kPostgresBin + "psql -q -h 127.0.0.1 -p " + std::to_string(port_) +
        " -U postgres -d postgres -c " + quoted("CREATE DATABASE " + name) + " > /dev/null");
    return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/" + name;
  }

 private:
  void run(const std::string& command) {
    // Adds the runuser prefix unless the command already starts with it; with as_ empty, rfind("",
    // 0) is 0, so the command runs as given.
    const std::string line = command.rfind(as_, 0) == 0 ? command : as_ + command;
    if (std::system(line.c_str()) != 0) {
      std::string log;
      // The server log written by pg_ctl -l goes into the exception; if it does not exist yet, the
      // message simply has no log text.
      std::ifstream in(folder_ + "/log");
      log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      throw std::runtime_error("PostgreSQL: " + line + " failed\n" + log);
    }
  }

  std::string folder_;
  std::string as_;
  unsigned short port_ = 0;
  int databases_ = 0;
};

// Started on the first call, so a program whose tests use only SQLite never starts PostgreSQL. The
// Cluster's constructor calls temporaryFolder, so the Folders static finishes construction first
// and is destroyed last, after pg_ctl stop has run.
Cluster& cluster() {
  static Cluster shared;
  return shared;
}

// The test's folders, removed when the program ends.
struct Folders {
  ~Folders() {
    for (const auto& folder : made) {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  }
  std::vector<std::string> made;
};

Folders& folders() {
  static Folders all;
  return all;
}

}  // namespace

std::string temporaryFolder() {
  // mkdtemp replaces the trailing XXXXXX in place and creates the folder with mode 0700; the chmod
  // to 0755 lets the postgres user, under runuser, enter it.
  std::string pattern = (std::filesystem::temp_directory_path() / "qm-ranking-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  chmod(pattern.c_str(), 0755);
  folders().made.push_back(pattern);
  return pattern;
}

std::string newPostgresDatabase() { return cluster().newDatabase(); }

std::string newSqliteDatabase() { return "sqlite:" + temporaryFolder() + "/ranking.sqlite"; }

// Any kind other than "postgresql" gives SQLite.
std::string newDatabase(const std::string& kind) {
  return kind == "postgresql" ? newPostgresDatabase() : newSqliteDatabase();
}

// Binding to port 0 lets the kernel choose an unused loopback port, which getsockname then
// reports; the socket is closed before returning, so the port is free only at that moment.
unsigned short freePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("no free port");
  }
  const unsigned short port = ntohs(address.sin_port);
  close(fd);
  return port;
}

// A missing file and an empty file both read no bytes, and both throw.
ranking::Bytes goldenReplay(const std::string& file) {
  std::ifstream in(std::string(QM_TEST_DATA_DIR) + "/replays/" + file, std::ios::binary);
  ranking::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.empty()) throw std::runtime_error("no golden replay " + file);
  return bytes;
}

// Overwrites header bytes 8 to 17 with each digit plus kScoreByteOffset; digits needs at least ten
// characters and bytes at least 18.
ranking::Bytes withClaim(ranking::Bytes bytes, const std::string& digits) {
  for (std::size_t i = 0; i < 10; ++i) {
    bytes[8 + i] = static_cast<std::uint8_t>(digits[i] + kScoreByteOffset);
  }
  return bytes;
}

// The name fills the first eight bytes; eight is copied byte for byte, embedded NULs included.
ranking::Bytes withName(ranking::Bytes bytes, const std::string& eight) {
  for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(eight[i]);
  return bytes;
}

RankingProcess::RankingProcess(const std::vector<std::string>& arguments,
                               const std::string& folder) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  std::vector<std::string> words{QM_RANKING_TOOL};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers stay valid while words lives; argv is built before fork, so the child only has
  // to chdir, dup2 and exec.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // 127 is the exit status the child gives for a failed chdir or exec.
    if (chdir(folder.c_str()) != 0) _exit(127);
    // dup2 leaves close-on-exec unset on fd 1, so stdout is the only pipe end that survives execv.
    dup2(out[1], 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // With the parent's write end closed, the child's exit makes read return 0 and ends the loop
  // instead of blocking.
  close(out[1]);
  // The first line, within 30 s.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Reads one byte at a time so nothing past the first newline is taken, and recomputes poll's
  // timeout from the time left on each pass.
  while (firstLine_.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{out[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char c = 0;
    if (read(out[0], &c, 1) != 1) break;
    firstLine_.push_back(c);
  }
  close(out[0]);
  // Because the constructor throws here, the destructor will not run, so the child has to be
  // killed right here.
  if (firstLine_.find('\n') == std::string::npos) {
    stop(SIGKILL);
    throw std::runtime_error("quillmere-ranking printed no first line: " + firstLine_);
  }
  const auto at = firstLine_.find("http://");
  if (at != std::string::npos) {
    const auto colon = firstLine_.find(':', at + 7);
    port_ = static_cast<unsigned short>(std::atoi(firstLine_.c_str() + colon + 1));
  }
}

// Does nothing if stop() has already run, because stop sets pid_ to -1.
RankingProcess::~RankingProcess() {
  if (pid_ > 0) stop(SIGTERM);
}

// Polls waitpid every 20 ms; after 20 s it sends SIGKILL and waits without a limit. It returns -1
// if the process was already stopped.
int RankingProcess::stop(int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  pid_ = -1;
  return status;
}

}  // namespace rankingtest
