// quillmere-snapshots [--demo] FILE OUTDIR FRAME...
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
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/replay_runner.h"
#include "assets/catalogue.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "frontend/replay_file.h"
#include "platform/sdl/sdl_platform.h"
#include "scenes/sc_game.h"

namespace {

int usage(const char* message) {
  std::fprintf(
      stderr, "quillmere-snapshots: %s\nusage: quillmere-snapshots [--demo] FILE OUTDIR FRAME...\n",
      message);
  return 2;
}

// The real window, but a present that neither shows nor waits: the frames
// are drawn into the back buffer as fast as the machine runs.
class UnpacedSystem : public platform::System {
 public:
  explicit UnpacedSystem(platform::System& real) : real_(real) {}
  bool start(const platform::DisplaySettings& settings) override { return real_.start(settings); }
  void shutdown() override { real_.shutdown(); }
  bool processMessages() override { return real_.processMessages(); }
  void present() override {}
  bool windowed() const override { return real_.windowed(); }
  void setWindowed(bool windowed) override { real_.setWindowed(windowed); }
  std::int64_t microseconds() override { return real_.microseconds(); }
  platform::CalendarTime localTime() override { return real_.localTime(); }
  void debugLog(const std::string& line) override { real_.debugLog(line); }

 private:
  platform::System& real_;
};

std::filesystem::path programFolder(const char* argv0) {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
  return std::filesystem::absolute(argv0, error).parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argv[0];
  const bool demo = argc > 1 && std::string(argv[1]) == "--demo";
  if (demo) {
    --argc;
    ++argv;
  }
  if (argc < 4) return usage("a replay file, a folder and at least one frame are needed");
  std::set<long> frames;
  for (int i = 3; i < argc; ++i) {
    char* end = nullptr;
    const long frame = std::strtol(argv[i], &end, 10);
    if (end == argv[i] || *end != '\0' || frame < 0) return usage("frames are whole numbers");
    frames.insert(frame);
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return usage("cannot read the replay file");
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  std::string error;
  const auto replay = parseReplayFile(bytes, &error);
  if (!replay) return usage(("not a replay file: " + error).c_str());
  std::error_code folderError;
  const auto outFolder = std::filesystem::absolute(argv[2], folderError);
  std::filesystem::create_directories(outFolder, folderError);

  std::filesystem::current_path(programFolder(program), folderError);
  platform::sdl::SdlPlatform sdl(".");
  platform::Platform roles = sdl.roles();
  UnpacedSystem unpaced(*roles.system);
  roles.system = &unpaced;
  platform::install(roles);
  if (!platform::system().start({})) return usage("the platform could not start");
  loadPictures();

  resetForReplay();
  replayMode = demo ? 2 : 1;
  replayBytes = replay->inputs;
  auto game = std::make_unique<scGame>();
  game->enter();
  game->start();
  const long last = *frames.rbegin();
  for (long frame = 0; frame <= last && !game->finished; ++frame) {
    readInput();
    game->frame();
    if (frames.count(frame) != 0) {
      const std::string path = (outFolder / ("frame-" + std::to_string(frame) + ".png")).string();
      if (!sdl.saveScreenshot(path))
        std::fprintf(stderr, "quillmere-snapshots: cannot write %s\n", path.c_str());
      std::printf("%s\n", path.c_str());
    }
  }
  game->leave();
  game.reset();
  platform::system().shutdown();
  platform::uninstall();
  return 0;
}
