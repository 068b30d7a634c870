// SPDX-License-Identifier: MIT
// quillmere-frametime: the work of every frame of a replay on the real SDL
// platform, or the latency from a key to the screen; kAbout below says how.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bosses/boss.h"
#include "bosses/boss_middle.h"
#include "common/arguments.h"
#include "core/input.h"
#include "enemies/stage1l.h"
#include "frame_stats.h"
#include "key_sender.h"
#include "scenes/sc_game.h"
#include "sdl_replay.h"
#include "timed_roles.h"

namespace {

// The M key in the game's own key numbering.
constexpr int kLatencyKey = 50;
// At the game's 60 frames a second this is the minute that kAbout speaks of.
constexpr long kLatencyFrames = 3600;
// These frames run before any key is sent and are not part of the measured count.
constexpr long kLatencyWarmUpFrames = 120;

constexpr const char* kAbout =
    "Plays a replay through the real game scene on the real SDL platform without waiting "
    "between frames, and prints the work of every frame in milliseconds, as p50 / p99 / max "
    "for the whole game and its stretches (first half, mid-boss, second half, boss): update "
    "(input and the game's step), draw (up to the present), present (the picture scaled into "
    "the window and shown), their sum, the processor time the game's thread spent (on a busy "
    "machine the work takes longer than that), the frames over 16.7 ms and the pictures "
    "drawn. The last line is one JSON object with the work of the whole game, the mid-boss and "
    "the boss. The figures are the machine's, not a test: run it on a quiet machine.\n"
    "\n"
    "--latency plays at the game's own pace instead and presses a key (M, bound to nothing) "
    "through the X server at uneven intervals for a minute: the time from sending each key "
    "event to the end of the present of the first frame that read it, p50 / p99 / max, then "
    "one JSON line. Needs an X display (xvfb-run).\n"
    "\n"
    "Runs from the game folder this program lives in. Exit codes: 0 done, 2 bad arguments, "
    "file or platform.";

// What the command line asks for.
struct Request {
  std::string replay;
  platform::sdl::SdlOptions options;
  // An empty path means no CSV is written.
  std::string csv;
  // When unset, the work run plays the whole replay and the latency run uses kLatencyFrames.
  std::optional<long> frames;
  bool latency = false;
};

// Binds each option to its field of the request, and the parse then fills them in.
void declare(tools::Arguments& arguments, Request& request) {
  arguments.positional({.name = "REPLAY", .needs = "replay file", .help = "the replay file"},
                       request.replay);
  arguments.text({.name = "--renderer",
                  .value = "NAME",
                  .needs = "a render driver",
                  .help = "another SDL render driver (software, opengl)"},
                 request.options.renderer);
  arguments.custom({.name = "--size",
                    .value = "WxH",
                    .needs = "a size as WIDTHxHEIGHT",
                    .help = "another window size (an X screen must hold it)"},
                   [&request](const std::string& value, std::string&) {
                     int width = 0, height = 0;
                     char end = 0;
                     // The trailing %c makes sscanf return 3 when anything follows the height, so
                     // only a bare WxH gives 2. For example, 640x480 passes, while 640x480p (3
                     // fields), 640 (1 field) and 0x480 (not positive) are refused.
                     if (std::sscanf(value.c_str(), "%dx%d%c", &width, &height, &end) != 2 ||
                         width <= 0 || height <= 0) {
                       return false;
                     }
                     request.options.windowWidth = width;
                     request.options.windowHeight = height;
                     return true;
                   });
  arguments.text(
      {.name = "--csv", .value = "FILE", .needs = "a file", .help = "write every frame to FILE"},
      request.csv);
  arguments.number({.name = "--frames",
                    .value = "N",
                    .help = "stop after N frames (with --latency: N frames of keys, 3600)"},
                   request.frames, 1);
  arguments.flag({.name = "--latency", .help = "measure the latency from a key to the screen"},
                 request.latency);
}

// Returns true when any object in the list is of type Kind or derives from it.
template <typename Kind>
bool present(ObjectList& list) {
  for (STGObject* object : list) {
    if (dynamic_cast<Kind*>(object) != nullptr) return true;
  }
  return false;
}

// The checks run in order and the first match wins. A Boss in the enemy list outranks a
// BossMiddle, and either one outranks the stage, which marks the second half when it is a STAGE1L;
// anything else counts as the first half.
Stretch stretchOf(scGame& game) {
  Gamemain& session = game.session;
  if (present<Boss>(session.enemyList)) return Stretch::Boss;
  if (present<BossMiddle>(session.enemyList)) return Stretch::MidBoss;
  if (dynamic_cast<STAGE1L*>(session.stage.get()) != nullptr) return Stretch::SecondHalf;
  return Stretch::FirstHalf;
}

// Nanoseconds of processor time of this thread.
std::int64_t threadClock() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  // Seconds and nanoseconds are joined into one count, and measureWork divides the difference of
  // two readings by 1e6 to get milliseconds.
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double millis(FrameClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

std::string sizeText(platform::sdl::SdlPlatform& sdl) {
  const platform::ImageSize size = sdl.outputSize();
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

void printRow(const char* name, const StretchSummary& s) {
  auto part = [](const Summary& summary) {
    char text[32];
    std::snprintf(text, sizeof text, " %5.2f %5.2f %6.2f ", summary.p50, summary.p99, summary.max);
    return std::string(text);
  };
  // The frame count comes from the work summary, which holds the same count as every other column;
  // for draws only the p50 and the max are shown.
  std::printf("%-12s %6zu %s%s%s%s%s %5d  %4.0f %4.0f\n", name, s.work.frames,
              part(s.update).c_str(), part(s.draw).c_str(), part(s.present).c_str(),
              part(s.work).c_str(), part(s.cpu).c_str(), s.work.over16, s.draws.p50, s.draws.max);
}

int measureWork(const tools::Arguments& arguments, const Request& request,
                const ReplayFile& replay) {
  platform::sdl::SdlOptions options = request.options;
  // Unpaced, each step runs as soon as the previous one ends, so the work of a frame is not hidden
  // by waiting.
  options.paced = false;
  SdlReplay player(options);
  TimedSystem system(*player.roles().system, [&player] { player.sdl().finishDrawing(); });
  MarkingGraphics graphics(*player.roles().graphics);
  // The roles are swapped before start, so the game makes every system and graphics call through
  // the wrappers. TimedSystem calls finishDrawing before each present so that queued rendering
  // counts as drawing.
  player.roles().system = &system;
  player.roles().graphics = &graphics;
  // The frame-rate meter is drawn as in the game.
  player.countRate = true;
  if (!player.start(replay)) return arguments.fail("the platform could not start");

  std::vector<FrameTimes> frames;
  std::vector<Stretch> stretches;
  for (;;) {
    // The check comes before the step, so --frames N gives exactly N frames unless the replay ends
    // sooner.
    if (request.frames && player.frames() >= *request.frames) break;
    // Clearing the stamps each frame keeps a frame without a present or a draw from reusing the
    // previous frame's times.
    system.presentStarted.reset();
    system.presentEnded.reset();
    graphics.reset();
    const std::int64_t cpuStarted = threadClock();
    const FrameClock::time_point started = FrameClock::now();
    if (!player.step()) break;
    const FrameClock::time_point ended = FrameClock::now();
    // The missing stamps fall back to the end of the frame. A frame with no present and no drawing
    // gives update = work, with draw 0 and present 0. A frame with a present but no drawing gives
    // draw 0.
    const FrameClock::time_point presentStarted = system.presentStarted.value_or(ended);
    const FrameClock::time_point presentEnded = system.presentEnded.value_or(ended);
    const FrameClock::time_point drawStarted = graphics.firstCall.value_or(presentStarted);
    FrameTimes times;
    times.updateMs = millis(drawStarted - started);
    times.drawMs = millis(presentStarted - drawStarted);
    times.presentMs = millis(presentEnded - presentStarted);
    times.workMs = millis(ended - started);
    times.cpuMs = static_cast<double>(threadClock() - cpuStarted) / 1e6;
    times.draws = graphics.draws;
    frames.push_back(times);
    // The stretch is read after the step, so each frame is labelled by the state its update left
    // behind.
    stretches.push_back(stretchOf(player.game()));
  }

  const std::string renderer = player.sdl().rendererName();
  const std::string size = sizeText(player.sdl());
  if (!request.csv.empty()) {
    std::ofstream csv(request.csv);
    csv << "frame,stretch,update_ms,draw_ms,present_ms,work_ms,cpu_ms,draws\n";
    // There is one row per frame, numbered from 0 and with the same index in frames and stretches.
    for (std::size_t i = 0; i < frames.size(); ++i) {
      char line[160];
      std::snprintf(line, sizeof line, "%zu,%s,%.3f,%.3f,%.3f,%.3f,%.3f,%d\n", i,
                    stretchName(stretches[i]), frames[i].updateMs, frames[i].drawMs,
                    frames[i].presentMs, frames[i].workMs, frames[i].cpuMs, frames[i].draws);
      csv << line;
    }
    // A failed write is only reported and does not change the exit code.
    if (!csv) std::fprintf(stderr, "quillmere-frametime: cannot write %s\n", request.csv.c_str());
  }

  std::printf("%s: %zu frames, renderer %s, window %s (milliseconds)\n", request.replay.c_str(),
              frames.size(), renderer.c_str(), size.c_str());
  std::printf("%-12s %6s  %-18s  %-18s  %-18s  %-18s  %5s  %-9s\n", "stretch", "frames",
              "update p50/p99/max", "draw p50/p99/max", "present p50/p99/max", "work p50/p99/max",
              ">16.7", "draws p50/max");
  const StretchSummary whole = summarizeFrames(frames);
  printRow("whole game", whole);
  std::vector<StretchSummary> parts;
  // kStretches follows the order of the enum, so parts can be indexed by an enumerator cast to
  // int. A stretch with no frames gives a row of zeros.
  for (const Stretch stretch : kStretches) {
    std::vector<FrameTimes> part;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (stretches[i] == stretch) part.push_back(frames[i]);
    }
    parts.push_back(summarizeFrames(part));
    printRow(stretchName(stretch), parts.back());
  }
  std::printf("%s\n", frametimeJson(renderer, size, whole.work,
                                    parts[static_cast<int>(Stretch::MidBoss)].work,
                                    parts[static_cast<int>(Stretch::Boss)].work)
                          .c_str());
  return 0;
}

int measureLatency(const tools::Arguments& arguments, const Request& request,
                   const ReplayFile& replay) {
  // This run keeps the options as given, pacing included, so frames come at the game's own rate.
  SdlReplay player(request.options);
  player.countRate = true;
  if (!player.start(replay)) return arguments.fail("the platform could not start");
  // The first frames upload every picture; keys are pressed once the game
  // runs at its pace.
  while (player.frames() < kLatencyWarmUpFrames && player.step()) {
  }
  platform::System& system = platform::system();
  // The sender stamps its events on the same clock as lastFlipMicros, so the two times can be
  // subtracted.
  KeySender sender([&system] { return system.microseconds(); });
  if (const auto error = sender.start()) return arguments.fail(*error);

  const long limit = request.frames.value_or(kLatencyFrames);
  std::vector<double> latencies;
  bool keyDown = false;
  // The limit counts the warm-up frames too, so at most limit frames are measured after them.
  while (player.frames() < kLatencyWarmUpFrames + limit && player.step()) {
    const bool down = inputState.keysNow[kLatencyKey] != 0;
    // Only a change in the key state the game read counts, and each change is matched to the
    // latest sent event of the same kind.
    if (down == keyDown) continue;
    keyDown = down;
    if (const auto sent = sender.takeLatest(down)) {
      // Both times are in microseconds, so dividing by 1000 gives milliseconds. For example, a key
      // sent at 1,000,000 µs whose frame's flip ends at 1,024,500 µs gives 24.5 ms.
      latencies.push_back(static_cast<double>(player.sdl().lastFlipMicros() - *sent) / 1000.0);
    }
  }
  // Stopping before the summary joins the sender and sends a final release.
  sender.stop();

  const Summary summary = summarize(latencies);
  const std::string renderer = player.sdl().rendererName();
  const std::string size = sizeText(player.sdl());
  std::printf("%s: %ld frames, renderer %s, window %s\n", request.replay.c_str(), player.frames(),
              renderer.c_str(), size.c_str());
  std::printf(
      "key event to the end of the present that shows it: %zu events, p50 %.2f ms, "
      "p99 %.2f ms, max %.2f ms\n",
      summary.frames, summary.p50, summary.p99, summary.max);
  std::printf(
      "{\"latency\":{\"renderer\":\"%s\",\"size\":\"%s\",\"events\":%zu,\"p50\":%.2f,\"p99\":%.2f,"
      "\"max\":%.2f}}\n",
      renderer.c_str(), size.c_str(), summary.frames, summary.p50, summary.p99, summary.max);
  // A run in which no key change was matched exits with 2.
  return summary.frames > 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  Request request;
  tools::Arguments arguments(
      "quillmere-frametime",
      {"REPLAY [--renderer NAME] [--size WxH]\n[--csv FILE] [--frames N] [--latency]"}, kAbout);
  declare(arguments, request);
  // A value here means parsing asked to exit, either for help or after an error, with that code.
  if (const auto code = arguments.parse(argc, argv)) return *code;
  std::string error;
  const auto replay = readReplay(request.replay, error);
  if (!replay) return arguments.fail(error);
  // The replay is read before the folder changes, so a relative REPLAY path is resolved from the
  // caller's working directory.
  enterProgramFolder(argv[0]);
  return request.latency ? measureLatency(arguments, request, *replay)
                         : measureWork(arguments, request, *replay);
}
