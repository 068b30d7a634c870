// SPDX-License-Identifier: MIT
// quillmere-snapshots: pictures of chosen frames of a replay, drawn by the
// real SDL platform; kAbout below says how.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/arguments.h"
#include "sdl_replay.h"

namespace {

// Reads the frame numbers into a sorted set, reads the replay and makes OUTDIR absolute, then
// moves into the program's folder and plays the replay unpaced with SdlReplay. Each step runs
// frame frames(). When that number is listed, the picture is saved right after the step, so frame
// 0's picture shows the first frame drawn. Stepping stops after the largest listed frame or when
// the replay ends, whichever comes first.
constexpr const char* kAbout =
    "Plays a replay file as a new game on the real SDL platform, without waiting for the "
    "display, and saves the picture of each listed frame (counted from 0, as in "
    "quillmere-replay's trace) as OUTDIR/frame-N.png, printing each path. Runs from the game "
    "folder this program lives in; with no display, set SDL_VIDEODRIVER=offscreen.\n"
    "Exit codes: 0 done, 2 bad arguments, a file that is no replay, or a platform that could "
    "not start.";

}  // namespace

int main(int argc, char** argv) {
  bool demo = false;
  std::string file;
  std::string outDir;
  std::vector<std::string> frameTexts;
  platform::sdl::SdlOptions options;
  // Unpaced, frames run as fast as they can be drawn, not at display rate.
  options.paced = false;
  tools::Arguments arguments("quillmere-snapshots",
                             {"[--demo] FILE OUTDIR FRAME... [--renderer NAME]"}, kAbout);
  arguments.positional({.name = "FILE", .needs = "replay file", .help = "the replay file"}, file);
  arguments.positional(
      {.name = "OUTDIR", .needs = "folder", .help = "where the pictures go (made if need be)"},
      outDir);
  arguments.rest({.name = "FRAME...", .needs = "frame", .help = "the frames to save"}, frameTexts,
                 1);
  arguments.flag(
      {.name = "--demo", .help = "play it as the title plays a demo, \"DEMO PLAY\" blinking"},
      demo);
  arguments.text({.name = "--renderer",
                  .value = "NAME",
                  .needs = "a render driver",
                  .help = "draw with this SDL render driver instead of the one the game picks"},
                 options.renderer);
  if (const auto code = arguments.parse(argc, argv)) return *code;
  // The set drops repeated frames and keeps them sorted, so rbegin() below is the largest.
  std::set<long> frames;
  for (const std::string& text : frameTexts) {
    const auto frame = tools::readNumber(text, 0);
    if (!frame) return arguments.fail("frames are whole numbers");
    frames.insert(*frame);
  }

  std::string error;
  const auto replay = readReplay(file, error);
  if (!replay) return arguments.fail(error);
  std::error_code folderError;
  // Resolved before enterProgramFolder changes the working directory, while a relative OUTDIR
  // still means the caller's folder.
  const auto outFolder = std::filesystem::absolute(outDir, folderError);
  std::filesystem::create_directories(outFolder, folderError);

  enterProgramFolder(argv[0]);
  SdlReplay player(options);
  if (!player.start(*replay, demo ? ReplayMode::Demo : ReplayMode::Slot))
    return arguments.fail("the platform could not start");
  const long last = *frames.rbegin();
  while (player.frames() <= last) {
    const long frame = player.frames();
    // A replay shorter than the largest listed frame ends the loop here; later frames get no
    // picture and the exit code is still 0.
    if (!player.step()) break;
    if (frames.count(frame) == 0) continue;
    const std::string path = (outFolder / ("frame-" + std::to_string(frame) + ".png")).string();
    // A failed save is reported, yet the path is still printed and the exit code stays 0.
    if (!player.sdl().saveScreenshot(path)) {
      std::fprintf(stderr, "quillmere-snapshots: cannot write %s\n", path.c_str());
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
