// SPDX-License-Identifier: MIT
// A verifier: claims the oldest waiting replay, plays it on its player
// (player_process.h) and writes the verdict, again and again. Any number
// run side by side, in one process or on many machines (PostgreSQL).
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "player_process.h"
#include "store.h"

namespace ranking {

struct VerifierOptions {
  // Names the verifier in the database and the log.
  std::string name;
  // The program run as `PROGRAM play` for the player.
  std::string playerProgram;
  std::chrono::milliseconds timeLimit{30000};
  long frameLimit = 300000;
  // The claim lasts this long; a verifier killed mid-replay leaves it to the
  // next one then. Longer than the time limit, so a live verifier's claim
  // never runs out.
  int leaseSeconds = 60;
  // A replay whose player died or ran out of time this many times is
  // rejected; fewer tries are repeated (a verifier killed from outside
  // looks the same).
  int maxAttempts = 3;
};

class Verifier {
 public:
  Verifier(std::unique_ptr<Store> store, VerifierOptions options);

  // Until `stop`: a replay that is being played when it comes goes back to
  // the queue.
  void run(const std::atomic<bool>& stop);
  // One replay, if any waits; false when none did.
  bool verifyOne(const std::atomic<bool>& stop);

 private:
  std::unique_ptr<Store> store_;
  VerifierOptions options_;
  PlayerProcess player_;
};

// "host:pid:index", unique among the verifiers of one database.
std::string verifierName(int index);

}  // namespace ranking
