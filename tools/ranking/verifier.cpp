// SPDX-License-Identifier: MIT
#include "verifier.h"

#include <unistd.h>

#include <cstdio>
#include <thread>

namespace ranking {

// The buffer starts zeroed and gethostname may fill at most 255 bytes, so its last byte stays zero
// and the name ends even when a long host name is cut short; for example "box:4711:2" for the
// third verifier of process 4711.
std::string verifierName(int index) {
  char host[256] = "";
  gethostname(host, sizeof host - 1);
  return std::string(host) + ":" + std::to_string(getpid()) + ":" + std::to_string(index);
}

Verifier::Verifier(std::unique_ptr<Store> store, VerifierOptions options)
    : store_(std::move(store)),
      options_(std::move(options)),
      player_(options_.playerProgram, options_.timeLimit) {}

bool Verifier::verifyOne(const std::atomic<bool>& stop) {
  const auto job = store_->claim(options_.name, options_.leaseSeconds);
  if (!job) return false;
  const auto started = std::chrono::steady_clock::now();
  Verdict verdict;
  // The count includes this claim. With maxAttempts 3, claims 1 and 2 that fail to play are
  // released and claim 3 is rejected. A fourth claim comes only after a verifier died holding the
  // job, and that job is rejected here without being played.
  if (job->attempts > options_.maxAttempts) {
    // Its verifiers died while playing it, again and again.
    verdict.reason = "the replay could not be played: its verifier stopped " +
                     std::to_string(job->attempts - 1) + " times";
  } else {
    const auto outcome = player_.play(job->bytes, options_.frameLimit, stop);
    // A stop during play hands the job back for another verifier. It returns true because a job
    // was found, so run does not wait.
    if (outcome.stopped) {
      store_->release(*job);
      return true;
    }
    if (outcome.verdict) {
      verdict = *outcome.verdict;
    } else if (job->attempts < options_.maxAttempts) {
      std::fprintf(stderr, "quillmere-ranking: %s: %s; it will be played again\n", job->id.c_str(),
                   outcome.failure.c_str());
      store_->release(*job);
      return true;
    } else {
      verdict.reason = "the replay could not be played: " + outcome.failure;
    }
  }
  // The time recorded runs from the claim to here, so it includes playing and any rejection path.
  const auto played = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started);
  // Going by the message, a false result means another verifier holds the job now; this verdict is
  // only logged.
  if (!store_->finish(*job, verdict, options_.name, played.count())) {
    std::fprintf(stderr,
                 "quillmere-ranking: %s: another verifier took it over; its verdict counts\n",
                 job->id.c_str());
  }
  return true;
}

void Verifier::run(const std::atomic<bool>& stop) {
  while (!stop) {
    try {
      // Waits only when no job waited, for up to 500 ms, so a busy queue is drained without
      // pauses.
      if (!verifyOne(stop)) store_->waitForWork(std::chrono::milliseconds(500));
    } catch (const StoreError& error) {
      // The database is away (restarting, say): try again in a while.
      std::fprintf(stderr, "quillmere-ranking: %s\n", error.what());
      // One second in 100 ms slices, so a stop is seen within about 100 ms.
      for (int i = 0; i < 10 && !stop; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  }
}

}  // namespace ranking
