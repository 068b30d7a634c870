// SPDX-License-Identifier: MIT
// Program entry of the real game: the options, the folders, the SDL
// platform, then the game itself.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "app/scene_runner.h"
#include "frontend/language.h"
#include "platform/game_folders.h"
#include "platform/sdl/sdl_platform.h"
#include "scenes/scene.h"

namespace {

// --frames: closes the window after the asked number of frames and keeps
// the scene that drew the last one.
class FrameLimit : public FrameObserver {
 public:
  // Counts frames through afterFrame and asks the window to close when the count reaches `limit_`;
  // the loop stops at its own next check.
  FrameLimit(platform::sdl::SdlPlatform& sdl, long frames) : sdl_(sdl), limit_(frames) {}
  void beforeFrame() override {}
  void afterFrame(SceneCode sceneCode, const Scene&) override {
    lastScene_ = sceneCode;
    if (++frames_ == limit_) sdl_.requestClose();
  }
  long frames() const { return frames_; }
  const char* sceneName() const {
    switch (lastScene_) {
      case SceneCode::Title:
        return "title";
      case SceneCode::Game:
        return "game";
      case SceneCode::Option:
        return "option";
      default:
        return "none";
    }
  }

 private:
  platform::sdl::SdlPlatform& sdl_;
  long limit_;
  long frames_ = 0;
  // Stays Quit, reported as "none", if no frame ever ran.
  SceneCode lastScene_ = SceneCode::Quit;
};

}  // namespace

// Every refusal exits with 2. --version is answered before the folders are looked up, so it works
// without any, while --help waits for the folders because it names them.
int main(int argc, char** argv) {
  const CommandLine options = parseCommandLine(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "quillmere: %s\nTry 'quillmere --help'.\n", options.error.c_str());
    return 2;
  }
  if (options.version) {
    std::fputs(versionText().c_str(), stdout);
    return 0;
  }
  std::string folderError;
  const auto folders = platform::chooseGameFolders(
      platform::gatherFolderFacts(argv[0], QM_INSTALLED_DATA_FROM_PROGRAM, options.dataDir,
                                  options.saveDir),
      folderError);
  if (!folders) {
    std::fprintf(stderr, "quillmere: %s\n", folderError.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(usageText(*folders).c_str(), stdout);
    return 0;
  }
  // Without its pictures and sounds the game would open a black window.
  if (!platform::holdsGameData(folders->data)) {
    std::fprintf(stderr,
                 "quillmere: no game data (graphic/ and sound/) in %s; name its folder with "
                 "--data-dir\n",
                 folders->data.c_str());
    return 2;
  }
  // An explicit --lang wins; otherwise LC_ALL, LC_MESSAGES, LANG and LANGUAGE are passed to
  // languageForLocale.
  gameLanguage =
      options.language.value_or(languageForLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                                  std::getenv("LANG"), std::getenv("LANGUAGE")));

  GameStart start;
  // An unreadable replay stops the program before any window opens.
  if (std::string error; !gameStartOf(options, start, error)) {
    std::fprintf(stderr, "quillmere: %s\n", error.c_str());
    return 2;
  }

  platform::sdl::SdlOptions sdlOptions;
  sdlOptions.saveRoot = folders->save;
#ifdef NDEBUG
  sdlOptions.verbose = options.verbose;
#else
  sdlOptions.verbose = true;  // a developer's build always tells
#endif
  platform::sdl::SdlPlatform sdl(folders->data, sdlOptions);
  sdl.install();
  // Without --frames, runGame's status is returned as is.
  if (!options.frames) return runGame(start);
  FrameLimit limit(sdl, *options.frames);
  setFrameObserver(&limit);
  const int status = runGame(start);
  // The observer is cleared once runGame returns, so nothing calls into `limit` afterwards.
  setFrameObserver(nullptr);
  std::printf("quillmere: quit after %ld frames on the %s scene\n", limit.frames(),
              limit.sceneName());
  return status;
}
