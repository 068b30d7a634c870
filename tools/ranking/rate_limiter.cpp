// SPDX-License-Identifier: MIT
#include "rate_limiter.h"

#include <cmath>

namespace ranking {

RateLimiter::RateLimiter(int perMinute, std::size_t maxAddresses)
    : perMinute_(perMinute), maxAddresses_(maxAddresses) {}

std::optional<int> RateLimiter::take(const std::string& address, Clock::time_point now) {
  // With perMinute 6 the refill is 0.1 tokens a second. A new address starts full at 6, and once
  // those are spent the answer is ceil((1 - tokens) / 0.1), which is 10 seconds from empty.
  if (perMinute_ <= 0) return std::nullopt;
  const double perSecond = perMinute_ / 60.0;
  const std::lock_guard lock(mutex_);
  // Eviction runs only when the map is full and the address is new. If every bucket still holds a
  // partly spent count, the caller is told to wait 60 seconds.
  if (buckets_.size() >= maxAddresses_ && buckets_.find(address) == buckets_.end()) {
    // Full buckets tell nothing: forget them so the map stays bounded.
    for (auto it = buckets_.begin(); it != buckets_.end();) {
      const double seconds = std::chrono::duration<double>(now - it->second.updated).count();
      it = it->second.tokens + seconds * perSecond >= perMinute_ ? buckets_.erase(it) : ++it;
    }
    if (buckets_.size() >= maxAddresses_) return 60;
  }
  auto [found, added] = buckets_.try_emplace(address, Bucket{static_cast<double>(perMinute_), now});
  Bucket& bucket = found->second;
  const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
  bucket.tokens = std::min<double>(perMinute_, bucket.tokens + seconds * perSecond);
  bucket.updated = now;
  if (bucket.tokens >= 1.0) {
    bucket.tokens -= 1.0;
    return std::nullopt;
  }
  return static_cast<int>(std::ceil((1.0 - bucket.tokens) / perSecond));
}

}  // namespace ranking
