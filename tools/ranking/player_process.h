// SPDX-License-Identifier: MIT
// The verifier's player: a child process that plays replays one after
// another and answers each with its verdict. The game keeps its state in
// globals, one game per process, so each verifier needs a process of its
// own anyway; kept apart, a replay that crashes or hangs the game takes
// down only its player, which is killed at the time limit and started
// again, never the server or the worker. A player plays many replays, so
// starting it costs nothing per replay.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

#include "store.h"

namespace ranking {

// The child's side: reads "PLAY SIZE FRAMES\n" and SIZE bytes from `in`,
// writes one JSON line with the verdict to `out`, until `in` ends. A
// platform must be installed. Returns the exit code.
int servePlayer(int in, int out);

// The verdict as one JSON line, and back (nullopt for anything else: the
// answer of a player gone wrong).
std::string verdictLine(const Verdict& verdict);
std::optional<Verdict> readVerdictLine(const std::string& line);

class PlayerProcess {
 public:
  // `program` is run as `program play`.
  PlayerProcess(std::string program, std::chrono::milliseconds timeLimit);
  ~PlayerProcess();
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  struct Outcome {
    std::optional<Verdict> verdict;
    // Why there is none: the time limit, the player's end, a stop.
    std::string failure;
    bool stopped = false;
  };
  // Plays on the player (started when none runs); gives up at the time
  // limit or when `stop` becomes true, killing the player.
  Outcome play(const Bytes& bytes, long frameLimit, const std::atomic<bool>& stop);

  pid_t pid() const { return pid_; }

 private:
  bool start(std::string& failure);
  // Kills the player and says how it ended.
  std::string end(bool kill);

  std::string program_;
  std::chrono::milliseconds timeLimit_;
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
};

}  // namespace ranking
