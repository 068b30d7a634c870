// SPDX-License-Identifier: MIT
#include "app/scene_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/input.h"
#include "platform/platform.h"
#include "scenes/sc_dummy.h"
#include "scenes/sc_game.h"
#include "scenes/sc_option.h"
#include "scenes/sc_title.h"
#include "scenes/scene.h"
#include "support/headless_fixture.h"

namespace {

// Records every slot call; finishes where the test says.
class ScriptedScene : public Scene {
 public:
  // Every slot call, in call order; frame entries carry the buttons value the runner had already
  // read when frame() began.
  std::vector<std::string> calls;
  // frame() sets finished once its 1-based frame count reaches this, so the default 3 gives
  // exactly three frames.
  int finishAfterFrames = 3;
  bool finishInEnter = false;
  bool finishInStart = false;
  // Written to program.nextScene by leave(), so a test can tell from that global whether leave
  // ran.
  SceneCode nextOnLeave = SceneCode::Option;
  int frames = 0;
  // Called with the 1-based frame number after the frame is logged and before the finish check, so
  // it can change keys or globals that later frames see.
  std::function<void(int)> onFrame;

  void enter() override {
    calls.push_back("enter");
    if (finishInEnter) finished = true;
  }
  void start() override {
    calls.push_back("start");
    if (finishInStart) finished = true;
  }
  void leave() override {
    calls.push_back("leave");
    program.nextScene = nextOnLeave;
  }
  void frame() override {
    ++frames;
    calls.push_back("frame buttons=" + std::to_string(buttonsNow()));
    if (onFrame) onFrame(frames);
    if (frames >= finishAfterFrames) finished = true;
  }
};

class SceneRunnerTest : public qmtest::HeadlessTest {};

// Z is held for the whole run, so each of the three frames logs buttons=16. The run goes enter,
// then start, then frames until finishAfterFrames, then leave; leave writing Option over the Title
// set here shows that it ran.
TEST_F(SceneRunnerTest, EnterStartFramesThenLeaveWithInputReadBeforeEachFrame) {
  ScriptedScene scene;
  holdKeys({KEY_Z});
  program.nextScene = SceneCode::Title;
  runScene(scene);
  EXPECT_EQ(scene.calls,
            (std::vector<std::string>{"enter", "start", "frame buttons=16", "frame buttons=16",
                                      "frame buttons=16", "leave"}));
  EXPECT_EQ(program.nextScene, SceneCode::Option);
}

// The window's messages are handled before the input is read: a key that
// arrives while a frame runs is seen by the very next frame, not one later.
TEST_F(SceneRunnerTest, AKeyThatArrivesDuringAFrameCountsInTheNextFrame) {
  ScriptedScene scene;
  scene.finishAfterFrames = 3;
  // Z goes down during frame 1 and up during frame 2; the expected log shows frame 2 reading 16
  // and frame 3 reading 0.
  scene.onFrame = [this](int frame) {
    if (frame == 1) headless->sendKey(KEY_Z, true);
    if (frame == 2) headless->sendKey(KEY_Z, false);
  };
  program.nextScene = SceneCode::Title;
  runScene(scene);
  EXPECT_EQ(scene.calls,
            (std::vector<std::string>{"enter", "start", "frame buttons=0", "frame buttons=16",
                                      "frame buttons=0", "leave"}));
}

TEST_F(SceneRunnerTest, ASceneFinishedBeforeItsFirstFrameGoesStraightToLeave) {
  // Runs once with finished set in enter and once with it set in start; start is still called
  // after enter has finished the scene.
  for (const bool inEnter : {true, false}) {
    SCOPED_TRACE(inEnter ? "finished in enter" : "finished in start");
    // Clears the buttons left by the first pass, so the zero check below holds only if no input is
    // read in this pass.
    resetInputGlobals();
    ScriptedScene scene;
    scene.finishInEnter = inEnter;
    scene.finishInStart = !inEnter;
    holdKeys({KEY_Z});
    program.nextScene = SceneCode::Title;
    runScene(scene);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"enter", "start", "leave"}));
    // Z is held, so a read would have given 16; zero means no frame ran and no input was taken.
    EXPECT_EQ(buttonsNow(), 0) << "no input was read";
  }
}

// The close request in frame 2 stops the run at two frames, well short of 100, marks the scene
// finished, skips leave and sets nextScene to Quit.
TEST_F(SceneRunnerTest, AClosedWindowEndsTheProgramWithoutLeave) {
  ScriptedScene scene;
  scene.finishAfterFrames = 100;
  scene.onFrame = [this](int frame) {
    if (frame == 2) headless->requestClose();
  };
  program.nextScene = SceneCode::Title;
  runScene(scene);
  EXPECT_EQ(scene.frames, 2);
  EXPECT_TRUE(scene.finished);
  EXPECT_EQ(scene.calls.back(), "frame buttons=0");
  EXPECT_EQ(program.nextScene, SceneCode::Quit);
}

// Holds Z in the second frame only and notes its calls among the scene's.
class NotingObserver : public FrameObserver {
 public:
  // Keeps references to the platform and to the scene's call log; both must outlive the observer.
  NotingObserver(platform::headless::HeadlessPlatform& headless, std::vector<std::string>& calls)
      : headless_(headless), calls_(calls) {}
  void beforeFrame() override {
    ++frames_;
    calls_.push_back("before");
    // Releasing every key first means the Z set in frame 2 is gone again by frame 3.
    headless_.releaseAll();
    if (frames_ == 2) headless_.setKey(KEY_Z, true);
  }
  // Logs the scene's number and whether it had finished after that frame; Option is logged as 2 in
  // the expected output.
  void afterFrame(SceneCode sceneCode, const Scene& scene) override {
    calls_.push_back("after scene=" + std::to_string(sceneNumber(sceneCode)) +
                     (scene.finished ? " finished" : ""));
  }

 private:
  platform::headless::HeadlessPlatform& headless_;
  std::vector<std::string>& calls_;
  int frames_ = 0;
};

TEST_F(SceneRunnerTest, AnObserverFeedsEachFrameBeforeItsInputAndSeesItAfter) {
  ScriptedScene scene;
  NotingObserver observer(*headless, scene.calls);
  // The observer is a local, so it is unset after runScene before it goes out of scope.
  setFrameObserver(&observer);
  program.nextScene = SceneCode::Option;
  runScene(scene);
  setFrameObserver(nullptr);
  // before precedes each frame and after follows it; only frame 2 reads 16, so input is read after
  // beforeFrame, and only the third after sees finished.
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"enter", "start", "before", "frame buttons=0",
                                                   "after scene=2", "before", "frame buttons=16",
                                                   "after scene=2", "before", "frame buttons=0",
                                                   "after scene=2 finished", "leave"}));
}

// nextScene is Quit when frame() returns, so the last logged call is that frame and leave is never
// reached.
TEST_F(SceneRunnerTest, QuittingFromAFrameSkipsLeave) {
  ScriptedScene scene;
  scene.onFrame = [](int) { program.nextScene = SceneCode::Quit; };
  runScene(scene);
  EXPECT_EQ(scene.calls.back(), "frame buttons=0");
}

// seen records the mode as each frame starts; switching to full screen during frame 1 shows as 0
// from frame 2 on, giving {1, 0, 0}.
TEST_F(SceneRunnerTest, TheWindowModeFollowsTheFullScreenToggle) {
  ScriptedScene scene;
  std::vector<int> seen;
  scene.onFrame = [&seen](int frame) {
    seen.push_back(program.windowedMode);
    if (frame == 1) platform::system().setWindowed(false);
  };
  program.windowedMode = 1;
  runScene(scene);
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 0}));
}

// Codes -1 and 4 give null; each known code builds the matching scene class.
TEST_F(SceneRunnerTest, SceneCodes) {
  EXPECT_EQ(createScene(static_cast<SceneCode>(-1)), nullptr);
  EXPECT_EQ(createScene(static_cast<SceneCode>(4)), nullptr);
  EXPECT_NE(dynamic_cast<scTitle*>(createScene(SceneCode::Title).get()), nullptr);
  EXPECT_NE(dynamic_cast<scGame*>(createScene(SceneCode::Game).get()), nullptr);
  EXPECT_NE(dynamic_cast<scOption*>(createScene(SceneCode::Option).get()), nullptr);
  EXPECT_NE(dynamic_cast<scDummy*>(createScene(SceneCode::Dummy).get()), nullptr);

  // The dummy scene hands over to Game and presents no picture.
  auto dummy = createScene(SceneCode::Dummy);
  program.nextScene = SceneCode::Dummy;
  runScene(*dummy);
  EXPECT_EQ(program.nextScene, SceneCode::Game);
  EXPECT_EQ(headless->presentCount(), 0) << "the dummy scene draws nothing";
}

class StartUpTest : public qmtest::HeadlessTest {
 protected:
  // A close is requested before runGame, so the game does its start-up, meets the closed window
  // and returns its exit code.
  int runClosed() {
    headless->requestClose();
    return runGame();
  }
};

// Only a lowercase f as the first byte gives windowed 0; F, w, a leading 1, an empty file and no
// file at all give 1.
TEST_F(StartUpTest, OnlyALowerCaseFAtTheStartOfTheSettingsMeansFullScreen) {
  struct Case {
    const char* settings;  // null: no file
    int windowed;
  };
  const Case cases[] = {{"f", 0},  {"fw100100", 0}, {"F", 1},    {"w", 1},
                        {"1f", 1}, {"", 1},         {nullptr, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "(no file)");
    // Removes the previous case's settings so that a null case really has no file.
    std::remove((folder.path() + "/cfm.txt").c_str());
    if (c.settings) putFile("cfm.txt", c.settings);
    // Cleared so that the start entries counted below belong to this run alone.
    headless->clearLog();
    // Starts each case at -1 so a value left from the case before cannot match by chance.
    program.windowedMode = -1;
    EXPECT_EQ(runClosed(), 0);
    EXPECT_EQ(program.windowedMode, c.windowed);
    const auto starts = headless->entries("start");
    ASSERT_EQ(starts.size(), 1u);
    // The first ten characters are exactly windowed=0 or windowed=1.
    EXPECT_EQ(starts[0].args.substr(0, 10), "windowed=" + std::to_string(c.windowed));
  }
}

TEST_F(StartUpTest, LoadsEverythingInOrderBeforeTheFirstScene) {
  // A loading picture of 640 by 480 so that the first drawImage has a file to show.
  putPicture("graphic\\screen\\loading\\0001.png", 640, 480);
  EXPECT_EQ(runClosed(), 0);
  std::vector<std::string> firstOfEach;
  // Consecutive calls with the same op are folded into one, so the expected list is the order of
  // op runs rather than every call.
  for (const auto& entry : headless->log()) {
    if (firstOfEach.empty() || firstOfEach.back() != entry.op) firstOfEach.push_back(entry.op);
  }
  const std::vector<std::string> expected = {
      "readAll",        "start",          "setDrawTarget",  "loadImage",      "drawImage",
      "present",        "readAll",        "loadImageCells", "loadImage",      "loadEffect",
      "loadMusic",      "setLoopPointMs", "loadMusic",      "setLoopPointMs", "loadMusic",
      "setLoopPointMs", "makeImage",      "readAll",        "createFont",     "setVolume",
      "readAll",        "play",           "deleteFont",     "shutdown"};
  EXPECT_EQ(firstOfEach, expected);
  const auto start = headless->entries("start").at(0);
  // The window says the version --version and the AppStream release say.
  EXPECT_EQ(start.args, "windowed=1 title=Quillmere " QM_VERSION " icon=icon.png ok=1");
  EXPECT_EQ(headless->entries("drawImage").at(0).path, "graphic\\screen\\loading\\0001.png");
  // The keyboard keys and the ranking are read before the first scene; the
  // title reads the settings.
  const auto reads = headless->entries("readAll");
  // Four reads in all: cfm.txt twice, with keys.txt and score.dat between them.
  ASSERT_EQ(reads.size(), 4u);
  EXPECT_EQ(reads[0].path, "cfm.txt");
  EXPECT_EQ(reads[1].path, "keys.txt");
  EXPECT_EQ(reads[2].path, "score.dat");
  EXPECT_EQ(reads[3].path, "cfm.txt");
  EXPECT_EQ(program.nextScene, SceneCode::Quit);
}

TEST_F(StartUpTest, APlatformThatCannotStartEndsTheProgramAtOnce) {
  // A second platform installed over the fixture's one; runGame is expected to return -1 after
  // only the settings read and the start call.
  platform::headless::HeadlessPlatform broken({folder.path(), true, true});
  broken.install();
  EXPECT_EQ(runGame(), -1);
  const auto& log = broken.log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].op, "readAll");
  EXPECT_EQ(log[1].op, "start");
}

}  // namespace
