// SPDX-License-Identifier: MIT
#include "player_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "submission.h"
#include "verdict.h"

namespace ranking {
namespace {

// An answer longer than this is not a verdict.
constexpr std::size_t kMaxAnswer = 4096;

// Loops because write may take fewer bytes than asked. A signal interruption retries, while an
// error or a zero-byte write returns false with the data possibly half sent.
bool writeAll(int fd, const void* data, std::size_t size) {
  const auto* at = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, at, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    at += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool readAll(int fd, void* data, std::size_t size) {
  auto* at = static_cast<std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t got = ::read(fd, at, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// One line of at most `most` characters, without its line break.
bool readLine(int fd, std::string& line, std::size_t most) {
  line.clear();
  char c = 0;
  // Reads byte by byte so nothing past the line break is consumed, and the replay bytes after a
  // request stay in the pipe for readAll. With most 64, a 65th character before the break returns
  // false.
  while (readAll(fd, &c, 1)) {
    if (c == '\n') return true;
    if (line.size() >= most) return false;
    line.push_back(c);
  }
  return false;
}

}  // namespace

std::string verdictLine(const Verdict& verdict) {
  nlohmann::json line = {{"accepted", verdict.accepted},
                         {"reason", verdict.reason},
                         {"score", nullptr},
                         {"frames", nullptr},
                         {"hash", verdict.hash}};
  if (verdict.score) line["score"] = *verdict.score;
  if (verdict.frames) line["frames"] = *verdict.frames;
  // Indent -1 dumps everything on one line, with newlines inside strings escaped, as the line
  // protocol needs. Invalid UTF-8 in reason or hash is replaced rather than thrown.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<Verdict> readVerdictLine(const std::string& text) {
  const auto line = nlohmann::json::parse(text, nullptr, false);
  if (!line.is_object()) return std::nullopt;
  const auto field = [&](const char* name) -> const nlohmann::json* {
    const auto found = line.find(name);
    return found == line.end() ? nullptr : &*found;
  };
  const auto* accepted = field("accepted");
  const auto* reason = field("reason");
  const auto* score = field("score");
  const auto* frames = field("frames");
  const auto* hash = field("hash");
  if (accepted == nullptr || !accepted->is_boolean() || reason == nullptr || !reason->is_string() ||
      hash == nullptr || !hash->is_string() || score == nullptr || frames == nullptr) {
    return std::nullopt;
  }
  const auto wholeOrNull = [](const nlohmann::json& value) {
    return value.is_null() || value.is_number_integer();
  };
  if (!wholeOrNull(*score) || !wholeOrNull(*frames)) return std::nullopt;
  Verdict verdict;
  verdict.accepted = accepted->get<bool>();
  verdict.reason = reason->get<std::string>();
  verdict.hash = hash->get<std::string>();
  if (!score->is_null()) verdict.score = score->get<std::int64_t>();
  if (!frames->is_null()) verdict.frames = frames->get<std::int64_t>();
  // An accepted verdict always has its score; a rejection always says why.
  if (verdict.accepted == verdict.reason.empty() && (!verdict.accepted || verdict.score)) {
    return verdict;
  }
  return std::nullopt;
}

int servePlayer(int in, int out) {
  std::string request;
  // Exits with 0 whenever readLine fails, which covers both end of input and a request line longer
  // than 64 characters.
  while (readLine(in, request, 64)) {
    unsigned long size = 0;
    long frames = 0;
    char extra = 0;
    // The trailing %c catches leftovers: "PLAY 10 5" converts two items and is served, while "PLAY
    // 10 5x" converts three and exits with 2. A size over kMaxReplayBytes or negative frames also
    // exits with 2, before anything is allocated.
    if (std::sscanf(request.c_str(), "PLAY %lu %ld%c", &size, &frames, &extra) != 2 ||
        size > kMaxReplayBytes || frames < 0) {
      return 2;
    }
    Bytes bytes(size);
    if (!readAll(in, bytes.data(), size)) return 2;
    const std::string answer = verdictLine(playAndJudge(bytes, frames)) + "\n";
    if (!writeAll(out, answer.data(), answer.size())) return 2;
  }
  return 0;
}

PlayerProcess::PlayerProcess(std::string program, std::chrono::milliseconds timeLimit)
    : program_(std::move(program)), timeLimit_(timeLimit) {}

PlayerProcess::~PlayerProcess() {
  if (pid_ > 0) end(true);
}

bool PlayerProcess::start(std::string& failure) {
  int down[2];
  int up[2];
  if (pipe2(down, O_CLOEXEC) != 0) {
    failure = std::string("no pipe: ") + std::strerror(errno);
    return false;
  }
  if (pipe2(up, O_CLOEXEC) != 0) {
    failure = std::string("no pipe: ") + std::strerror(errno);
    ::close(down[0]);
    ::close(down[1]);
    return false;
  }
  // Taken before fork so the child can tell, through getppid, that its parent died before
  // PR_SET_PDEATHSIG was set, when no signal would ever come.
  const pid_t parent = getpid();
  const char* argv[] = {program_.c_str(), "play", nullptr};
  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls until exec. The player dies with its
    // verifier, so a killed worker leaves no game running.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    // The copies on descriptors 0 and 1 lack close-on-exec, so only stdin and stdout survive
    // execv. close_range also closes the original pipe ends.
    dup2(down[0], 0);
    dup2(up[1], 1);
    close_range(3, ~0U, 0);
    execv(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  ::close(down[0]);
  ::close(up[1]);
  // The child's pipe ends are already closed in both outcomes. With no other holder of up[1], a
  // dead child shows as end of input on fromChild_.
  if (pid < 0) {
    failure = std::string("cannot start the player: ") + std::strerror(errno);
    ::close(down[1]);
    ::close(up[0]);
    return false;
  }
  pid_ = pid;
  toChild_ = down[1];
  fromChild_ = up[0];
  return true;
}

std::string PlayerProcess::end(bool kill) {
  if (pid_ <= 0) return "the player was not running";
  if (kill) ::kill(pid_, SIGKILL);
  ::close(toChild_);
  ::close(fromChild_);
  toChild_ = fromChild_ = -1;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  if (WIFSIGNALED(status)) {
    return std::string("the player stopped (") + strsignal(WTERMSIG(status)) + ")";
  }
  return "the player stopped (exit code " + std::to_string(WEXITSTATUS(status)) + ")";
}

PlayerProcess::Outcome PlayerProcess::play(const Bytes& bytes, long frameLimit,
                                           const std::atomic<bool>& stop) {
  Outcome outcome;
  // A player that answered stays running for the next replay. Every failure path ends it, so the
  // next call starts a fresh one.
  if (pid_ <= 0 && !start(outcome.failure)) return outcome;
  const std::string request =
      "PLAY " + std::to_string(bytes.size()) + " " + std::to_string(frameLimit) + "\n";
  if (!writeAll(toChild_, request.data(), request.size()) ||
      !writeAll(toChild_, bytes.data(), bytes.size())) {
    outcome.failure = end(true);
    return outcome;
  }
  const auto deadline = std::chrono::steady_clock::now() + timeLimit_;
  std::string answer;
  for (;;) {
    if (stop) {
      end(true);
      outcome.failure = "the verifier is stopping";
      outcome.stopped = true;
      return outcome;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      end(true);
      char limit[64];
      std::snprintf(limit, sizeof limit, "it plays longer than the time limit of %.1f s",
                    static_cast<double>(timeLimit_.count()) / 1000.0);
      outcome.failure = limit;
      return outcome;
    }
    pollfd ready{fromChild_, POLLIN, 0};
    // Each wait lasts at most 100 ms, so `stop` and the deadline are checked again at least that
    // often while the player stays silent.
    const int polled = poll(&ready, 1, static_cast<int>(std::min<long>(left.count(), 100)));
    if (polled < 0 && errno != EINTR) {
      outcome.failure = end(true);
      return outcome;
    }
    if (polled <= 0) continue;
    char chunk[512];
    const ssize_t got = ::read(fromChild_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    // End of input means the child closed its output or died, so it is reaped without a signal and
    // its own status is reported.
    if (got <= 0) {
      outcome.failure = end(false);
      return outcome;
    }
    answer.append(chunk, static_cast<std::size_t>(got));
    if (const auto newline = answer.find('\n'); newline != std::string::npos) {
      // One request, one answer: anything after it is a player gone wrong.
      outcome.verdict =
          newline + 1 == answer.size() ? readVerdictLine(answer.substr(0, newline)) : std::nullopt;
      if (!outcome.verdict) outcome.failure = "the player answered nonsense: " + end(true);
      return outcome;
    }
    // This is checked after each append, so the buffer may pass kMaxAnswer by up to one 512-byte
    // chunk before the player is killed.
    if (answer.size() > kMaxAnswer) {
      outcome.failure = "the player answered nonsense: " + end(true);
      return outcome;
    }
  }
}

}  // namespace ranking
