// SPDX-License-Identifier: MIT
// Presses and releases one key through the X server's test extension, as a
// keyboard would, from a thread of its own at uneven intervals, noting
// when each event was sent.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class KeySender {
 public:
  // `clock` gives the time in microseconds on the clock presents are
  // stamped with.
  explicit KeySender(std::function<std::int64_t()> clock) : clock_(std::move(clock)) {}
  ~KeySender();
  KeySender(const KeySender&) = delete;
  KeySender& operator=(const KeySender&) = delete;

  // Connects to the display and starts sending the M key, which the game
  // reads but binds to nothing. An error text when it cannot.
  std::optional<std::string> start();
  void stop();

  // The send time of the latest press (or release) sent so far; earlier
  // events are forgotten, whether the game saw them or not.
  std::optional<std::int64_t> takeLatest(bool press);

 private:
  void run();

  std::function<std::int64_t()> clock_;
  void* display_ = nullptr;
  unsigned keycode_ = 0;
  std::thread thread_;
  std::atomic<bool> running_ = false;
  std::mutex mutex_;
  struct Sent {
    bool press = false;
    std::int64_t time = 0;
  };
  std::deque<Sent> sent_;
};
