// SPDX-License-Identifier: MIT
// Program entry of the game in a web browser: the page's options, the
// browser platform, the start of the game, then one call back per frame of
// the display, each running the steps that are due.
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_run.h"
#include "app/replay_runner.h"
#include "app/scene_runner.h"
#include "bosses/boss.h"
#include "bosses/boss_middle.h"
#include "core/session_globals.h"
#include "enemies/stage1l.h"
#include "frontend/language.h"
#include "platform/web/step_pacer.h"
#include "platform/web/web_platform.h"
#include "scenes/sc_game.h"
#include "scenes/scene.h"

namespace {

// clang-format off
EM_JS(void, pageFrameDone, (int scene, int phase, double x, double y, int stretch, double workMs), {
  Quillmere.frameDone(scene, phase, x, y, stretch, workMs);
})
// -1 while the page paces the game; otherwise the steps the page asks for.
EM_JS(int, pageStepsAsked, (), { return Quillmere.manual ? Quillmere.stepsAsked : -1; })
EM_JS(void, pageStepsRan, (int steps), { Quillmere.stepsAsked -= steps; })
EM_JS(void, pageFrameShown, (double ms), { Quillmere.frameShown(ms); })
EM_JS(void, pageReplayResult, (const char* line), { Quillmere.replayResult(UTF8ToString(line)); })
EM_JS(void, pageMessage, (const char* reason), { Quillmere.message(UTF8ToString(reason)); })
EM_JS(int, pageWasHidden, (), { return Quillmere.takeHidden() ? 1 : 0; })
// clang-format on

// The page's own options, taken out before the game's command line is read.
struct PageOptions {
  // Steps as many frames as fit in a browser frame (replays checked by the
  // tests), not 60 a second.
  bool fast = false;
  // --browser-language: navigator.language ("ja", "ja-JP", "en-GB"...).
  std::string language;
};

// The stretches of a game quillmere-frametime reports (0 none, 1 first
// half, 2 mid-boss, 3 second half, 4 boss).
template <typename Kind>
bool present(ObjectList& list) {
  for (STGObject* object : list) {
    if (dynamic_cast<Kind*>(object) != nullptr) return true;
  }
  return false;
}

int stretchOf(scGame& game) {
  Gamemain& session = game.session;
  if (present<Boss>(session.enemyList)) return 4;
  if (present<BossMiddle>(session.enemyList)) return 2;
  if (dynamic_cast<STAGE1L*>(session.stage.get()) != nullptr) return 3;
  return 1;
}

// Tells the page where the game stands after each frame, the work the
// frame took, and the result of a replay given by the page's address when
// its playback ends (the line quillmere-replay prints for the file).
class PageObserver : public FrameObserver {
 public:
  explicit PageObserver(bool reportReplay) : reportReplay_(reportReplay) {}
  void beforeFrame() override { startedMs_ = emscripten_get_now(); }
  void afterFrame(SceneCode sceneCode, const Scene& constScene) override {
    const double workMs = emscripten_get_now() - startedMs_;
    // The scene is the runner's; the hash and the stretch only read it.
    Scene& scene = const_cast<Scene&>(constScene);
    auto* game = sceneCode == SceneCode::Game ? dynamic_cast<scGame*>(&scene) : nullptr;
    double x = -1;
    double y = -1;
    int stretch = 0;
    if (game) {
      x = game->session.player.x;
      y = game->session.player.y;
      stretch = stretchOf(*game);
      if (reportReplay_ && !reported_) {
        // The replay's game, followed as the replay runner runs its own.
        if (!replay_) replay_ = std::make_unique<GameRun>(*game);
        replay_->frameRan();
        if (replay_->over()) {
          reported_ = true;
          pageReplayResult(formatResult(replay_->result(), false).c_str());
          replay_.reset();
        }
      }
    }
    pageFrameDone(sceneNumber(sceneCode), game ? phaseCode(sessionState.gamePhase) : -1, x, y,
                  stretch, workMs);
  }

 private:
  bool reportReplay_;
  bool reported_ = false;
  std::unique_ptr<GameRun> replay_;
  double startedMs_ = 0;
};

struct Page {
  std::unique_ptr<platform::web::WebPlatform> platform;
  std::unique_ptr<SceneRunner> runner;
  std::unique_ptr<PageObserver> observer;
  platform::web::StepPacer pacer;
  bool fast = false;
  // --browser-language: navigator.language ("ja", "ja-JP", "en-GB"...).
  std::string language;
};

Page page;

// A browser frame: the steps due (a few at most), then the last picture.
void browserFrame() {
  if (pageWasHidden()) page.pacer.reset();
  const double now = emscripten_get_now();
  // The tests step the game themselves, a given number of frames.
  const int asked = pageStepsAsked();
  const bool unpaced = page.fast || asked >= 0;
  int steps = asked >= 0 ? asked : page.fast ? 1000 : page.pacer.stepsAt(now);
  bool running = true;
  int ran = 0;
  while (steps-- > 0 && running) {
    running = page.runner->runFrame();
    ++ran;
    // Unpaced steps leave time for the page to draw and answer.
    if (unpaced && emscripten_get_now() - now > 12.0) break;
  }
  if (asked >= 0) pageStepsRan(ran);
  const double shown = emscripten_get_now();
  page.platform->showFrame();
  pageFrameShown(emscripten_get_now() - shown);
  if (!running) {
    emscripten_cancel_main_loop();
    setFrameObserver(nullptr);
    endGame();
    pageMessage("The game has ended. Reload the page to play again.");
  }
}

}  // namespace

int main(int argc, char** argv) {
  PageOptions pageOptions;
  std::vector<const char*> arguments;
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--fast") {
      pageOptions.fast = true;
    } else if (argument == "--browser-language" && i + 1 < argc) {
      pageOptions.language = argv[++i];
    } else {
      arguments.push_back(argv[i]);
    }
  }
  const CommandLine options =
      parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
  if (!options.error.empty()) {
    pageMessage(options.error.c_str());
    return 1;
  }
  // The browser's language as a locale name ("ja_JP").
  std::string locale = pageOptions.language;
  for (char& c : locale) {
    if (c == '-') c = '_';
  }
  gameLanguage =
      options.language.value_or(languageForLocale(nullptr, nullptr, locale.c_str(), nullptr));

  GameStart start;
  if (std::string error; !gameStartOf(options, start, error)) {
    // Not a replay: the title instead, and the page says why.
    pageMessage(error.c_str());
  }

  page.platform = std::make_unique<platform::web::WebPlatform>("/game", "/save");
  page.platform->install();
  page.fast = pageOptions.fast;
  page.observer = std::make_unique<PageObserver>(start.replayInputs.has_value());
  setFrameObserver(page.observer.get());
  const auto firstScene = startGame(start);
  if (!firstScene) {
    pageMessage("The game could not start in this browser.");
    return 1;
  }
  page.runner = std::make_unique<SceneRunner>(*firstScene);
  page.platform->showFrame();
  // The display's own frames (requestAnimationFrame); main returns and the
  // page keeps the game.
  emscripten_set_main_loop(browserFrame, 0, false);
  return 0;
}
