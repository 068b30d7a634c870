// SPDX-License-Identifier: MIT
// quillmere-startup-time: how long the real game takes from process start
// to the first frame of its first scene; kAbout below says how.
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "app/scene_runner.h"
#include "common/arguments.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// Passed to tools::Arguments in main together with the usage line.
constexpr const char* kAbout =
    "Runs the real game's start-up on the SDL platform, with every catalogue asset loaded, "
    "lets the first scene present its first frame, then closes the window and prints how "
    "long that took: from main(), from the kernel's record of the process start, and the "
    "processor time used by then (what the start-up costs when the machine is busy with "
    "other work and the wall-clock figures stretch). With no display, set "
    "SDL_VIDEODRIVER=offscreen.\n"
    "Exit codes: 0 done, 1 the game did not reach its first frame, 2 bad arguments or a game "
    "folder it cannot enter.";

// Seconds since boot at which the kernel started this process (field 22 of
// /proc/self/stat, in clock ticks), and the same clock now.
std::optional<double> secondsSinceProcessStart() {
  // Reads the whole file. The process name in field 2 is in parentheses and may itself contain
  // spaces or ')', so parsing starts after the last ')'.
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  // close + 2 skips the ')' and the space after it, so the first field read is the state, field 3.
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  // Fields from the state (3rd) on; starttime is the 22nd.
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    // Fields 3 to 21 are skipped. If the text runs out before field 22, the loop ends and the
    // result is empty.
    if (i < 22) continue;
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    // starttime counts clock ticks since boot, like CLOCK_BOOTTIME. Dividing by the tick rate
    // gives seconds, e.g. 250 ticks at 100 ticks/s is 2.5 s.
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 - started;
  }
  return std::nullopt;
}

// Processor time of all threads so far: what the start-up costs when the
// machine is busy with other work and the wall-clock figures stretch.
double processorSecondsSoFar() {
  timespec used{};
  // A failing clock gives 0.0, which main prints as it is.
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return 0.0;
  return static_cast<double>(used.tv_sec) + used.tv_nsec / 1e9;
}

// The SDL system role, except that the second presented frame (the first
// after the loading picture) is timed and then closes the window.
class FirstFrameTimer : public platform::System {
 public:
  // Every call is forwarded to inner except processMessages and present. inner and sdl are held by
  // reference and must outlive the timer.
  FirstFrameTimer(platform::System& inner, platform::sdl::SdlPlatform& sdl, std::string screenshot)
      : inner_(inner), sdl_(sdl), screenshot_(std::move(screenshot)) {}

  bool start(const platform::DisplaySettings& settings) override { return inner_.start(settings); }
  void shutdown() override { inner_.shutdown(); }
  // Once the timed frame has been shown it returns false without polling the inner role. Before
  // that, the inner role's answer passes through.
  bool processMessages() override { return !firstFrameShown() && inner_.processMessages(); }
  void present() override {
    Clock::duration saving{};
    // The screenshot is taken on the second call, before the inner present. Its duration is
    // measured so it can be taken out of both wall-clock figures.
    if (presents_ == 1 && !screenshot_.empty()) {
      const Clock::time_point before = Clock::now();
      if (!sdl_.saveScreenshot(screenshot_)) std::fprintf(stderr, "could not save the frame\n");
      saving = Clock::now() - before;
    }
    inner_.present();
    // The first present is the loading picture, so timing happens on the second. Later presents
    // only increase the count.
    if (++presents_ == 2) {
      fromMain = Clock::now() - mainStarted - saving;
      fromProcessStart = secondsSinceProcessStart();
      if (fromProcessStart) *fromProcessStart -= std::chrono::duration<double>(saving).count();
      // Processor time is read as it is, without the saving time taken out.
      processorSeconds = processorSecondsSoFar();
    }
  }
  bool windowed() const override { return inner_.windowed(); }
  void setWindowed(bool windowed) override { inner_.setWindowed(windowed); }
  std::int64_t microseconds() override { return inner_.microseconds(); }
  platform::CalendarTime localTime() override { return inner_.localTime(); }
  void debugLog(const std::string& line) override { inner_.debugLog(line); }

  bool firstFrameShown() const { return presents_ >= 2; }

  // Public results that main reads after runGame. mainStarted defaults to construction time, but
  // main overwrites it with the time taken at its first line.
  Clock::time_point mainStarted = Clock::now();
  Clock::duration fromMain{};
  std::optional<double> fromProcessStart;
  double processorSeconds = 0.0;

 private:
  platform::System& inner_;
  platform::sdl::SdlPlatform& sdl_;
  std::string screenshot_;
  int presents_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // Taken first, so argument parsing, chdir and platform setup all count toward the figure
  // measured from main().
  const Clock::time_point mainStarted = Clock::now();
  std::optional<std::string> folderGiven;
  std::optional<std::string> screenshotGiven;
  tools::Arguments arguments("quillmere-startup-time", {"[GAME_FOLDER [SCREENSHOT.png]]"}, kAbout);
  arguments.positional(
      {.name = "GAME_FOLDER", .help = "the game folder to start in (the build's game folder)"},
      folderGiven);
  arguments.positional({.name = "SCREENSHOT.png",
                        .help = "also save the first frame as a picture (its saving is not "
                                "counted)"},
                       screenshotGiven);
  // A code returned by parse ends the program with that code.
  if (const auto code = arguments.parse(argc, argv)) return *code;
  // Without GAME_FOLDER, the QM_GAME_DIR macro gives the folder.
  const std::string folder = folderGiven.value_or(QM_GAME_DIR);
  std::string screenshot = screenshotGiven.value_or("");
  // A relative screenshot path is made absolute against the starting folder, because the chdir
  // below changes what it would mean. If getcwd fails, the path stays relative.
  if (!screenshot.empty() && screenshot[0] != '/') {
    char here[4096];
    if (getcwd(here, sizeof here)) screenshot = std::string(here) + "/" + screenshot;
  }
  // Failing to enter the folder gives exit code 2, as kAbout states.
  if (chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "cannot enter the game folder %s\n", folder.c_str());
    return 2;
  }

  platform::sdl::SdlPlatform sdl;
  platform::Platform roles = sdl.roles();
  // The timer wraps the SDL platform's own system role and replaces it in roles before install, so
  // the game's system calls pass through it. It stays alive until uninstall.
  FirstFrameTimer timer(*roles.system, sdl, screenshot);
  timer.mainStarted = mainStarted;
  roles.system = &timer;
  platform::install(roles);
  const int result = runGame();
  platform::uninstall();

  // A nonzero result, or a run that ended before the second present, both give exit code 1.
  if (result != 0 || !timer.firstFrameShown()) {
    std::fprintf(stderr, "the game did not reach its first frame (exit code %d)\n", result);
    return 1;
  }
  const double fromMain = std::chrono::duration<double>(timer.fromMain).count();
  std::printf("first frame of the first scene: %.3f s after main()\n", fromMain);
  // The kernel figure is printed only when /proc/self/stat was read and parsed.
  if (timer.fromProcessStart) {
    std::printf(
        "first frame of the first scene: %.3f s after process start (kernel clock, %ld ticks/s)\n",
        *timer.fromProcessStart, sysconf(_SC_CLK_TCK));
  }
  std::printf("processor time used by then: %.3f s\n", timer.processorSeconds);
  return 0;
}
