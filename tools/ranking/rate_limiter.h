// SPDX-License-Identifier: MIT
// Submissions per address: a bucket of `perMinute` tokens refilled evenly
// over a minute; an empty bucket answers how many seconds until the next.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace ranking {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // 0 submissions a minute means no limit.
  explicit RateLimiter(int perMinute, std::size_t maxAddresses = 100000);

  // nullopt when `address` may submit now (a token is taken), otherwise
  // the whole seconds to wait.
  std::optional<int> take(const std::string& address, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point updated;
  };

  int perMinute_;
  std::size_t maxAddresses_;
  std::mutex mutex_;
  std::map<std::string, Bucket> buckets_;
};

}  // namespace ranking
