// SPDX-License-Identifier: MIT
// The picture decoder's thread against the game's own: whatever order the
// two meet in, a take or a finish returns. Each case runs under a time
// limit, so a wait without an end fails the test instead of hanging it.
#include "platform/sdl/picture_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace platform::sdl {
namespace {

constexpr auto kLimit = std::chrono::seconds(5);

// Holds the decoder's thread inside the decoding of chosen files until the
// test lets it go, and tells the test when it got there.
class Gate {
 public:
  explicit Gate(std::set<std::string> held) : held_(std::move(held)) {}

  // The decode function the decoder runs: a one-pixel picture, or nothing
  // for a file named "missing".
  SDL_Surface* decode(const std::string& file) {
    {
      std::unique_lock lock(mutex_);
      decoded_.push_back(file);
      changed_.notify_all();
      if (held_.count(file) != 0) changed_.wait(lock, [this] { return open_; });
    }
    if (file == "missing") return nullptr;
    return SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  }

  // Returns once the thread has begun to decode `file`; false after the
  // time limit.
  bool reached(const std::string& file) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kLimit, [this, &file] {
      for (const std::string& done : decoded_) {
        if (done == file) return true;
      }
      return false;
    });
  }

  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

  std::vector<std::string> decoded() {
    std::lock_guard lock(mutex_);
    return decoded_;
  }

 private:
  std::set<std::string> held_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> decoded_;
  bool open_ = false;
};

// The decoder and its gate live on the heap: when a call never returns,
// both are left to the blocked thread rather than destroyed under it.
struct Rig {
  explicit Rig(std::set<std::string> held = {})
      : gate(std::make_shared<Gate>(std::move(held))),
        decoder(std::make_shared<PictureDecoder>(
            [gate = gate](const std::string& file) { return gate->decode(file); })) {}

  std::shared_ptr<Gate> gate;
  std::shared_ptr<PictureDecoder> decoder;
};

// Runs `call` on a thread of its own; false when it has not returned within
// the time limit. The thread is then left behind, blocked, holding what the
// call captured.
bool returnsInTime(std::function<void()> call) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread([call = std::move(call), done] {
    call();
    done->set_value();
  }).detach();
  return finished.wait_for(kLimit) == std::future_status::ready;
}

// Takes `file`, within the time limit; whether a picture came back.
::testing::AssertionResult takesInTime(const std::shared_ptr<PictureDecoder>& decoder,
                                       const std::string& file, bool& picture) {
  auto result = std::make_shared<SDL_Surface*>(nullptr);
  if (!returnsInTime([decoder, file, result] { *result = decoder->take(file); })) {
    return ::testing::AssertionFailure() << "take(\"" << file << "\") still waits after 5 s";
  }
  picture = *result != nullptr;
  if (*result) SDL_FreeSurface(*result);
  return ::testing::AssertionSuccess();
}

TEST(PictureDecoderTest, AFileTheThreadSkippedAsTakenIsNeverWaitedFor) {
  // The thread is held on "a" while the game takes "b" and decodes it itself;
  // then the thread skips "b" as taken and ends. A later take of "b" (the
  // pictures loaded again after a screen-mode change) must not wait.
  Rig rig({"a"});
  rig.decoder->start({"a", "b"});
  ASSERT_TRUE(rig.gate->reached("a"));
  bool picture = true;
  ASSERT_TRUE(takesInTime(rig.decoder, "b", picture));
  EXPECT_FALSE(picture);
  rig.gate->open();
  EXPECT_TRUE(returnsInTime([decoder = rig.decoder] { decoder->finish(); }))
      << "finish() still waits after 5 s";
  ASSERT_TRUE(takesInTime(rig.decoder, "b", picture));
  EXPECT_FALSE(picture);
  EXPECT_EQ(rig.gate->decoded(), std::vector<std::string>{"a"});
}

TEST(PictureDecoderTest, EveryOrderingOfTakesAndStopsReturns) {
  {
    SCOPED_TRACE("a file asked for while the thread decodes it: the take waits for it");
    Rig rig({"a"});
    rig.decoder->start({"a"});
    ASSERT_TRUE(rig.gate->reached("a"));
    std::thread opener([gate = rig.gate] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      gate->open();
    });
    bool picture = false;
    EXPECT_TRUE(takesInTime(rig.decoder, "a", picture));
    EXPECT_TRUE(picture);
    opener.join();
  }
  {
    SCOPED_TRACE("a file asked for twice: the second take leaves it to the caller");
    Rig rig;
    rig.decoder->start({"a", "b"});
    rig.decoder->finish();
    bool picture = false;
    EXPECT_TRUE(takesInTime(rig.decoder, "a", picture));
    EXPECT_TRUE(picture);
    EXPECT_TRUE(takesInTime(rig.decoder, "a", picture));
    EXPECT_FALSE(picture);
  }
  {
    SCOPED_TRACE("a file that cannot be read, and one never listed");
    Rig rig;
    rig.decoder->start({"missing"});
    rig.decoder->finish();
    bool picture = true;
    EXPECT_TRUE(takesInTime(rig.decoder, "missing", picture));
    EXPECT_FALSE(picture);
    EXPECT_TRUE(takesInTime(rig.decoder, "unlisted", picture));
    EXPECT_FALSE(picture);
  }
  {
    SCOPED_TRACE("a stop while the game waits in a take");
    Rig rig({"a"});
    rig.decoder->start({"a", "b"});
    ASSERT_TRUE(rig.gate->reached("a"));
    auto took = std::make_shared<std::promise<void>>();
    std::thread taker([decoder = rig.decoder, took] {
      SDL_Surface* picture = decoder->take("a");
      if (picture) SDL_FreeSurface(picture);
      took->set_value();
    });
    std::thread opener([gate = rig.gate] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      gate->open();
    });
    EXPECT_TRUE(returnsInTime([decoder = rig.decoder] { decoder->stop(); }));
    EXPECT_EQ(took->get_future().wait_for(kLimit), std::future_status::ready);
    taker.join();
    opener.join();
  }
  {
    SCOPED_TRACE("a start again after a stop, with files taken before it");
    Rig rig;
    rig.decoder->start({"a", "b"});
    bool picture = false;
    EXPECT_TRUE(takesInTime(rig.decoder, "b", picture));
    rig.decoder->stop();
    rig.decoder->start({"a", "b"});
    EXPECT_TRUE(returnsInTime([decoder = rig.decoder] { decoder->finish(); }));
    EXPECT_TRUE(takesInTime(rig.decoder, "b", picture));
    EXPECT_TRUE(picture);
  }
}

}  // namespace
}  // namespace platform::sdl
