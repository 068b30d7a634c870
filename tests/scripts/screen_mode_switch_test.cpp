// SPDX-License-Identifier: MIT
// The whole program on the real SDL platform (offscreen display, dummy
// audio), with its picture and sound threads: the window mode is changed
// back and forth from the options fifty times, and after every return the
// title must be drawn again within a second. Watched frame by frame as the
// trace arrives, so a game that stops drawing fails the test instead of
// hanging it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/script_run.h"

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kCycles = 25;  // two changes of mode each
constexpr auto kTitleWithin = std::chrono::seconds(1);
// Longer than any frame can take, the change of mode included, even under
// ThreadSanitizer: a silence this long is a game that stopped.
constexpr auto kSilence = std::chrono::seconds(20);

// The title, the options, then back and forth: full screen, End, the options
// again (the title keeps the option item), a window, End, ...
std::string loopScript() {
  std::ostringstream keys;
  keys << "10 -\n1 DOWN\n1 -\n1 Z\n3 -\n";
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    keys << "1 Z\n3 -\n1 UP\n1 -\n1 Z\n3 -\n1 Z\n3 -\n";                // full screen, End, options
    keys << "1 RIGHT\n1 -\n1 Z\n3 -\n1 UP\n1 -\n1 Z\n3 -\n1 Z\n3 -\n";  // a window, End, options
  }
  return keys.str();
}

struct Frame {
  json trace;
  Clock::time_point arrived;
};

bool drawsTitle(const json& frame) {
  if (frame.value("scene", -1) != 0) return false;
  for (const json& text : frame.value("texts", json::array())) {
    if (!text.empty() && text[0] == "Ver 2.00") return true;
  }
  return false;
}

TEST(ScreenModeSwitch, FiftyChangesOfModeEachReturnToATitleDrawnWithinASecond) {
  const qmtest::GameFolderCopy folder;
  const qmtest::TempFolder files;
  const fs::path script = fs::path(files.path()) / "loop.keys";
  const fs::path errors = fs::path(files.path()) / "stderr";
  std::ofstream(script) << loopScript();

  int output[2];
  ASSERT_EQ(::pipe(output), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int errorFile = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(errorFile, STDERR_FILENO);
    ::close(output[0]);
    ::execl(QM_SCRIPT_TOOL, QM_SCRIPT_TOOL, script.c_str(), "--dir", folder.path().c_str(),
            "--trace", "--sdl", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(output[1]);

  std::vector<Frame> frames;
  json result;
  std::string pending;
  std::string hung;
  const Clock::time_point began = Clock::now();
  for (bool open = true; open;) {
    pollfd ready{output[0], POLLIN, 0};
    const int waited = ::poll(&ready, 1, static_cast<int>(kSilence / std::chrono::milliseconds(1)));
    if (waited == 0) {
      hung = "nothing for " + std::to_string(kSilence.count()) + " s after frame " +
             std::to_string(frames.size());
      ::kill(child, SIGKILL);
      break;
    }
    char buffer[65536];
    const ssize_t got = ::read(output[0], buffer, sizeof buffer);
    if (got <= 0) {
      open = false;
      continue;
    }
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      json line = json::parse(pending.substr(0, end), nullptr, false);
      pending.erase(0, end + 1);
      if (line.contains("result")) {
        result = line["result"];
      } else if (line.is_object()) {
        frames.push_back(Frame{std::move(line), Clock::now()});
      }
    }
  }
  ::close(output[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  std::ifstream errorText(errors);
  const std::string printed((std::istreambuf_iterator<char>(errorText)),
                            std::istreambuf_iterator<char>());
  ASSERT_EQ(hung, "") << "the game stopped drawing";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << result.dump() << "\n" << printed;
  EXPECT_EQ(printed, "");

  int returns = 0;
  double slowest = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    ASSERT_EQ(frames[i].trace.value("frame", -1), static_cast<long>(i) + 1);
    if (i == 0 || frames[i].trace["scene"] != 0 || frames[i - 1].trace["scene"] != 2) continue;
    ++returns;
    // Each return comes back in the other mode: full screen after odd ones.
    EXPECT_EQ(frames[i].trace["windowed"], returns % 2 == 1 ? 0 : 1) << "return " << returns;
    std::size_t drawn = i;
    while (drawn < frames.size() && !drawsTitle(frames[drawn].trace)) ++drawn;
    ASSERT_LT(drawn, frames.size()) << "return " << returns << ": the title is never drawn";
    const auto took = frames[drawn].arrived - frames[i - 1].arrived;
    slowest = std::max(slowest, std::chrono::duration<double>(took).count());
    EXPECT_LE(took, kTitleWithin) << "return " << returns << " (frame " << i + 1 << ")";
  }
  EXPECT_EQ(returns, 2 * kCycles);
  std::cout << returns << " changes of mode and returns to the title in " << seconds
            << " s, slowest title " << slowest * 1000 << " ms after End\n";
}

}  // namespace
