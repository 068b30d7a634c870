// Program entry of the real game: the options, the SDL platform, then the
// game itself.
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/scene_runner.h"
#include "frontend/story_language.h"
#include "platform/sdl/sdl_platform.h"

int main(int argc, char** argv) {
  const CommandLine options = parseCommandLine(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "quillmere: %s\nTry 'quillmere --help'.\n", options.error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  storyLanguage = options.language.value_or(storyLanguageForLocale(
      std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));

  GameStart start;
  if (!options.replayFile.empty()) {
    std::string error;
    if (!readReplayStart(options.replayFile, start, error)) {
      std::fprintf(stderr, "quillmere: %s\n", error.c_str());
      return 2;
    }
  }

  platform::sdl::SdlOptions display;
#ifdef NDEBUG
  display.verbose = options.verbose;
#else
  display.verbose = true;  // a developer's build always tells
#endif
  platform::sdl::SdlPlatform sdl(".", display);
  sdl.install();
  return runGame(start);
}
