// quillmere-snapshots [--demo] FILE OUTDIR FRAME... [--renderer NAME]
//
// Plays a replay file as a new game on the real SDL platform, without
// waiting for the display, and saves the picture of each listed frame
// (counted from 0, as in quillmere-replay's trace) as OUTDIR/frame-N.png.
// --demo plays it as the title plays a demo, "DEMO PLAY" blinking.
// Runs from the game folder this program lives in; with no display, set
// SDL_VIDEODRIVER=offscreen. Exit codes: 0 done, 2 bad arguments or file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "sdl_replay.h"

namespace {

int usage(const std::string& message) {
  std::fprintf(stderr,
               "quillmere-snapshots: %s\n"
               "usage: quillmere-snapshots [--demo] FILE OUTDIR FRAME... [--renderer NAME]\n",
               message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool demo = argc > 1 && std::string(argv[1]) == "--demo";
  if (demo) {
    argv[1] = argv[0];
    --argc;
    ++argv;
  }
  std::set<long> frames;
  platform::sdl::SdlOptions options;
  options.paced = false;
  for (int i = 3; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--renderer" && i + 1 < argc) {
      options.renderer = argv[++i];
      continue;
    }
    char* end = nullptr;
    const long frame = std::strtol(argv[i], &end, 10);
    if (end == argv[i] || *end != '\0' || frame < 0) return usage("frames are whole numbers");
    frames.insert(frame);
  }
  if (argc < 4 || frames.empty()) {
    return usage("a replay file, a folder and at least one frame are needed");
  }
  std::string error;
  const auto replay = readReplay(argv[1], error);
  if (!replay) return usage(error);
  std::error_code folderError;
  const auto outFolder = std::filesystem::absolute(argv[2], folderError);
  std::filesystem::create_directories(outFolder, folderError);

  enterProgramFolder(argv[0]);
  SdlReplay player(options);
  if (!player.start(*replay, demo ? 2 : 1)) return usage("the platform could not start");
  const long last = *frames.rbegin();
  while (player.frames() <= last) {
    const long frame = player.frames();
    if (!player.step()) break;
    if (frames.count(frame) == 0) continue;
    const std::string path = (outFolder / ("frame-" + std::to_string(frame) + ".png")).string();
    if (!player.sdl().saveScreenshot(path)) {
      std::fprintf(stderr, "quillmere-snapshots: cannot write %s\n", path.c_str());
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
