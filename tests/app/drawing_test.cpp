// SPDX-License-Identifier: MIT
// Drawing changes nothing: every scene's picture drawn once more leaves the
// whole program as it was, the scene, the game and what the drawers keep
// from picture to picture included. The title, the options, a whole
// recorded game with its dialogues, the clear, the ending and the staff
// roll.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/replay_runner.h"
#include "assets/catalogue.h"
#include "assets/effect_pool.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/random.h"
#include "core/session_globals.h"
#include "core/state_hash.h"
#include "scenes/sc_game.h"
#include "scenes/sc_option.h"
#include "scenes/sc_title.h"
#include "support/session_fixture.h"

namespace {

std::uint64_t wholeState(Scene& scene) {
  StateHasher hasher;
  hasher.withDrawers = true;
  scene.hashState(hasher);
  hasher.addFields(sessionState);
  hasher.addFields(replayTape);
  hasher.addFields(frameCommand);
  hasher.add(randomState());
  for (const EffectEntry& effect : effectPool) hasher.addBytes(&effect, sizeof effect);
  return hasher.value();
}

// Played in the game folder, with its pictures: the dialogues' files pace
// the recorded game, and the drawers see real picture sizes.
class DrawingTest : public SessionTest {
 protected:
  DrawingTest() : SessionTest(false, QM_GAME_DIR) { loadPictures(); }
  ~DrawingTest() override { resetCatalogueGlobals(); }
};

TEST_F(DrawingTest, TheTitleAndItsConfirmation) {
  scTitle title;
  title.enter();
  title.start();
  for (const auto& keys : std::vector<std::vector<int>>{
           {}, {KEY_DOWN}, {}, {KEY_UP}, {}, {KEY_Z}, {}, {KEY_DOWN}, {}, {KEY_DOWN}}) {
    holdKeys(keys);
    title.frame();
    const std::uint64_t before = wholeState(title);
    title.draw();
    ASSERT_EQ(wholeState(title), before) << "screen " << title.startScreen;
  }
  EXPECT_EQ(title.startScreen, 2) << "the confirmation was drawn";
}

TEST_F(DrawingTest, EveryScreenOfTheOptions) {
  headless.setReadOnly(true);
  scOption option;
  option.enter();
  option.start();
  // Down to each screen and back: key configuration, keyboard, how to
  // play, replay list.
  const std::vector<int> presses = {KEY_DOWN,  KEY_DOWN, KEY_DOWN, KEY_Z, KEY_X,
                                    KEY_RIGHT, KEY_Z,    KEY_X,    KEY_X, KEY_DOWN,
                                    KEY_Z,     KEY_Z,    KEY_LEFT, KEY_Z, KEY_DOWN};
  std::vector<std::vector<int>> walk;
  for (const int key : presses) {
    walk.push_back({key});
    walk.push_back({});
  }
  std::vector<OptionScreen> seen;
  for (const auto& keys : walk) {
    holdKeys(keys);
    option.frame();
    seen.push_back(option.screen);
    const std::uint64_t before = wholeState(option);
    option.draw();
    ASSERT_EQ(wholeState(option), before) << "screen " << static_cast<int>(option.screen);
  }
  for (const OptionScreen screen : {OptionScreen::KeyConfig, OptionScreen::ReplayList,
                                    OptionScreen::Keyboard, OptionScreen::HowToPlay}) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), screen), seen.end())
        << "screen " << static_cast<int>(screen);
  }
}

// A whole recorded game, both halves, both bosses and their explosions, the
// dialogues, to the final one; then played on by hand through the clear,
// the ending's pages and the staff roll.
TEST_F(DrawingTest, AWholeGameItsDialoguesTheClearTheEndingAndTheStaffRoll) {
  std::ifstream file(std::string(QM_TEST_DATA_DIR) + "/replays/bot-boss.rpy", std::ios::binary);
  const auto replay =
      parseReplayFile(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {}));
  ASSERT_TRUE(replay);
  GameRun run(tapeOf(*replay));
  scGame& game = run.scene();
  std::vector<GamePhase> seen;
  auto drawAgain = [&] {
    if (seen.empty() || seen.back() != run.phase()) seen.push_back(run.phase());
    const std::uint64_t before = wholeState(game);
    game.draw();
    return wholeState(game) == before;
  };
  while (run.phase() != GamePhase::DialogueFinal && run.frames() < 30000 && !run.over()) {
    run.step(true);
    ASSERT_TRUE(drawAgain()) << "frame " << run.frames() << ", phase " << phaseCode(run.phase());
  }
  ASSERT_EQ(run.phase(), GamePhase::DialogueFinal);
  // By hand from here: the last dialogue skipped, the tally counted and
  // passed, the ending's pages turned, the staff roll let run a while.
  replayTape.replayMode = ReplayMode::Live;
  const std::vector<std::vector<int>> hands = {{}, {KEY_X}, {}, {},      {KEY_Z}, {},     {KEY_Z},
                                               {}, {KEY_Z}, {}, {KEY_Z}, {},      {KEY_X}};
  for (const auto& keys : hands) {
    holdKeys(keys);
    game.frame();
    ASSERT_TRUE(drawAgain()) << "phase " << phaseCode(run.phase());
  }
  for (int frame = 0; frame < 120; ++frame) {
    holdKeys({});
    game.frame();
    ASSERT_TRUE(drawAgain()) << "phase " << phaseCode(run.phase());
  }
  for (const GamePhase phase :
       {GamePhase::DialogueFirst, GamePhase::DialogueSecond, GamePhase::DialogueFinal,
        GamePhase::Clear, GamePhase::Ending, GamePhase::StaffRoll}) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), phase), seen.end()) << phaseCode(phase);
  }
}

}  // namespace
