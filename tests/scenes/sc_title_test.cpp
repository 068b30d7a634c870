// SPDX-License-Identifier: MIT
// The title: its menu with the first cancel selecting quit, the "START"
// confirmation, what it draws, the settings it applies and the demo timer.
#include "scenes/sc_title.h"

#include <memory>
#include <string>
#include <vector>

#include "core/game_setup.h"
#include "core/practice.h"
#include "frontend/event_fixture.h"
#include "frontend/keyboard_file.h"
#include "frontend/language.h"
#include "frontend/ranking.h"
#include "frontend/replay_file.h"
#include "session/ranking.h"

namespace {

using event_test::DrawnText;
using event_test::intArg;

// Fixture for the title scene: it stocks the fixture folder with the title pictures and music, and
// holds the scene under test.
class TitleTest : public event_test::EventTest {
 protected:
  TitleTest() {
    putPicture("graphic\\sys\\pict_title.png", 640, 480);
    putPicture("graphic\\sys\\title.png", 640, 480);
    putPicture("graphic\\sys\\choice.png", 32, 32);
    imgPictTitle = platform::graphics().loadImage("graphic\\sys\\pict_title.png");
    putFile("sound\\BGM\\CLOCK.mp3");
    putFile("sound\\BGM\\demo01.mp3");
    // The music is loaded only after its files exist, so the title and demo tracks can be found.
    loadMusic();
    // Each test starts with the next scene at Title, so any change a test sees was made by the
    // title scene.
    program.nextScene = SceneCode::Title;
  }

  // A fresh scene is built on every call, entered and then started. The tests call it again to
  // come back to the title, so anything that survives a call (the remembered menu item, the
  // settings file) is kept outside the scene object.
  void startTitle() {
    title = std::make_unique<scTitle>();
    title->enter();
    title->start();
  }
  // One frame with exactly these keys held.
  void titleFrame(std::initializer_list<int> keys = {}) {
    // The keys are set before beginDrawing, so drawn() and texts() hold only what this frame
    // draws.
    press(keys);
    beginDrawing();
    title->frame();
  }
  // The empty second frame releases the key, so the next tap is a fresh press. Whatever is checked
  // after a tap comes from this release frame.
  void tap(int key) {
    titleFrame({key});
    titleFrame();
  }
  // The y of the selection marker in the last frame, or -1.
  int markerY() const {
    // Searches the last frame's draws for the marker picture, which must always sit at x 440.
    for (const auto& entry : drawn()) {
      if (entry.op == "drawImage" && entry.path == "graphic\\sys\\choice.png") {
        EXPECT_EQ(intArg(entry.args, "x"), 440);
        return intArg(entry.args, "y");
      }
    }
    return -1;
  }
  bool titleMusicPlaying() const { return headless->soundPlaying(bgmTitle); }

  std::unique_ptr<scTitle> title;
};

TEST_F(TitleTest, TheMarkerMovesOverThreeItemsAndWraps) {
  struct Case {
    int from;
    int key;
    int to;
  };
  // Items run START, OPTION, QUIT, and both ends wrap: UP from START gives QUIT and DOWN from QUIT
  // gives START.
  const Case cases[] = {{TITLE_START, KEY_UP, TITLE_QUIT},
                        {TITLE_QUIT, KEY_DOWN, TITLE_START},
                        {TITLE_START, KEY_DOWN, TITLE_OPTION},
                        {TITLE_OPTION, KEY_DOWN, TITLE_QUIT},
                        {TITLE_QUIT, KEY_UP, TITLE_OPTION}};
  // Indexed by the item constants, so TITLE_START, TITLE_OPTION and TITLE_QUIT are 0, 1 and 2. The
  // marker's rows lie 72 apart.
  const int markerYOf[] = {279, 351, 423};
  startTitle();
  for (const Case& c : cases) {
    // Setting the item directly skips the walk to it.
    title->menuItem = c.from;
    tap(c.key);
    EXPECT_EQ(title->menuItem, c.to) << "from " << c.from;
    EXPECT_EQ(markerY(), markerYOf[c.to]);
    EXPECT_FALSE(title->finished);
  }
}

TEST_F(TitleTest, TheFirstCancelSelectsQuitAndTheSecondQuits) {
  for (const int cancel : {KEY_X, KEY_ESCAPE}) {
    startTitle();
    EXPECT_TRUE(titleMusicPlaying());
    // The first cancel only moves the cursor onto QUIT.
    tap(cancel);
    EXPECT_EQ(title->menuItem, TITLE_QUIT);
    EXPECT_FALSE(title->finished);
    // A second cancel, held without a release frame, is now on QUIT and finishes the title.
    titleFrame({cancel});
    EXPECT_TRUE(title->finished);
    // leave() sends the program to Quit and stops the title music.
    title->leave();
    EXPECT_EQ(program.nextScene, SceneCode::Quit);
    EXPECT_FALSE(titleMusicPlaying());
    // Reset so the next cancel key starts from the title again.
    program.nextScene = SceneCode::Title;
  }
}

TEST_F(TitleTest, TheOptionItemIsRememberedAndAGameForgetsIt) {
  startTitle();
  tap(KEY_DOWN);
  titleFrame({KEY_Z});
  EXPECT_TRUE(title->finished);
  title->leave();
  EXPECT_EQ(program.nextScene, SceneCode::Option);
  EXPECT_TRUE(titleMusicPlaying()) << "the options keep the title music";

  program.nextScene = SceneCode::Title;
  // The new scene opens on OPTION, the item that led to the options, with its marker at y 351.
  startTitle();
  titleFrame();
  EXPECT_EQ(title->menuItem, TITLE_OPTION);
  EXPECT_EQ(markerY(), 351);
  // After moving to START and confirming it, the next title opens on START again.
  tap(KEY_UP);
  tap(KEY_Z);
  startTitle();
  EXPECT_EQ(title->menuItem, TITLE_START);
}

TEST_F(TitleTest, StartAsksOnceMoreAndShotThenStartsAGame) {
  startTitle();
  // SHOT on START opens the confirmation (startScreen 2) instead of starting a game.
  tap(KEY_Z);
  EXPECT_EQ(title->startScreen, 2);
  EXPECT_FALSE(title->finished);
  const std::optional<DrawnText> start = find("START");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->x, 50);
  EXPECT_EQ(start->y, 200);
  EXPECT_EQ(std::vector<int>({start->r, start->g, start->b}), std::vector<int>({255, 0, 0}));
  EXPECT_TRUE(start->large);
  // Nothing else in the sprite fonts: the practice rows are words.
  for (const DrawnText& text : texts()) {
    if (text.text != "START") {
      EXPECT_FALSE(text.large) << text.text;
    }
  }
  // Under it, what the keys do, with the player's keys.
  const std::optional<DrawnText> hint = find("Z：開始　　X：戻る　　Up/Down：練習の選択");
  ASSERT_TRUE(hint);
  EXPECT_EQ(std::vector<int>({hint->x, hint->y}), std::vector<int>({50, 250}));

  // BARRIER or START goes back to the menu, on the start item.
  for (const int cancel : {KEY_X, KEY_ESCAPE}) {
    title->startScreen = 2;
    title->menuItem = TITLE_QUIT;
    tap(cancel);
    EXPECT_EQ(title->startScreen, 0);
    EXPECT_EQ(title->menuItem, TITLE_START);
  }

  // The tap reopens the confirmation, and the held SHOT then starts a game at difficulty byte 4.
  tap(KEY_Z);
  titleFrame({KEY_Z});
  EXPECT_TRUE(title->finished);
  // The next scene is already Game after frame(), before leave() is called.
  EXPECT_EQ(program.nextScene, SceneCode::Game);
  EXPECT_EQ(gameSetup.difficultyByte, 4);
  title->leave();
  EXPECT_EQ(program.nextScene, SceneCode::Game);
  EXPECT_TRUE(titleMusicPlaying()) << "the new game stops the title music";
}

// Below "START" the five sections: UP and DOWN choose (wrapping), SHOT
// starts the chosen one as a practice, a cancel forgets the choice.
TEST_F(TitleTest, TheConfirmationOffersEverySectionToPractise) {
  startTitle();
  tap(KEY_Z);
  const std::vector<std::string> rows = {"Practice", "First half",  "Toy boxes",
                                         "Mid-boss", "Second half", "Boss"};
  // The language is switched after the confirmation opened, and the next frame draws in English,
  // so the section names are chosen anew on each frame.
  gameLanguage = Language::English;
  titleFrame();
  std::vector<std::string> seen;
  for (const DrawnText& text : texts()) {
    // The hint line under START aside.
    if (text.text != "START" && text.y != 250) {
      seen.push_back(text.text + "@" + std::to_string(text.y));
    }
  }
  EXPECT_EQ(seen, std::vector<std::string>({"Practice@290", "First half@318", "Toy boxes@342",
                                            "Mid-boss@366", "Second half@390", "Boss@414"}));

  // UP from START (cursor 0) wraps to row 5, Boss, which turns red while START turns white.
  tap(KEY_UP);
  EXPECT_EQ(title->menuCursor(), 5) << "UP from START wraps to the boss";
  const std::optional<DrawnText> boss = find("Boss");
  ASSERT_TRUE(boss);
  EXPECT_EQ(std::vector<int>({boss->r, boss->g, boss->b}), std::vector<int>({255, 0, 0}));
  const std::optional<DrawnText> start = find("START");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->r, 255);
  EXPECT_EQ(start->g, 255) << "START is white while a section is chosen";
  tap(KEY_DOWN);
  EXPECT_EQ(title->menuCursor(), 0) << "DOWN from the boss wraps to START";

  // Two DOWNs move onto a section, then X closes the confirmation. Reopening it puts the cursor
  // back on START, so the choice was not kept.
  tap(KEY_DOWN);
  tap(KEY_DOWN);
  tap(KEY_X);
  EXPECT_EQ(title->startScreen, 0);
  tap(KEY_Z);
  EXPECT_EQ(title->menuCursor(), 0) << "the confirmation opens on START again";

  // In row order: row 1 is FirstHalf through row 5, Boss. Row 0 is START itself.
  const std::vector<PracticeSection> sections = {
      PracticeSection::FirstHalf, PracticeSection::ToyBoxes, PracticeSection::MidBoss,
      PracticeSection::SecondHalf, PracticeSection::Boss};
  for (int row = 1; row <= 5; ++row) {
    startTitle();
    tap(KEY_Z);
    // DOWN pressed `row` times from START lands on that row.
    for (int i = 0; i < row; ++i) tap(KEY_DOWN);
    titleFrame({KEY_Z});
    EXPECT_TRUE(title->finished);
    EXPECT_EQ(program.nextScene, SceneCode::Game);
    ASSERT_TRUE(gameSetup.practiceSection);
    EXPECT_EQ(*gameSetup.practiceSection, sections[static_cast<std::size_t>(row - 1)]) << row;
    EXPECT_EQ(gameSetup.difficultyByte, 4);
    // Restarting the title clears the practice section that the game was given.
    startTitle();
    EXPECT_FALSE(gameSetup.practiceSection) << "back on the title the practice is over";
    titleFrame();
  }
}

TEST_F(TitleTest, TheMenuShowsTheVersionAndTheRankingBestFirst) {
  // The loaded ranking has ten entries, 100000 down to 10000 in steps of 10000, drawn at x 20 with
  // y 300 + 16·row. For example, row 2 shows 80000 at y 332.
  loadRanking();
  startTitle();
  titleFrame();
  std::vector<std::string> seen;
  for (const DrawnText& text : texts()) {
    seen.push_back(text.text + "@" + std::to_string(text.x) + "," + std::to_string(text.y) +
                   (text.large ? "" : " small"));
  }
  std::vector<std::string> expected = {"Ver 2.00@550,440 small"};
  for (int row = 0; row < 10; ++row) {
    char line[64];
    std::snprintf(line, sizeof line, "K_TESSOR %010d@20,%d small", 100000 - 10000 * row,
                  300 + 16 * row);
    expected.push_back(line);
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(find("Ver 2.00")->b, 255);

  // The rows lie on a half-transparent black box.
  const auto& log = headless->log();
  // The first box drawn is the ranking's backdrop.
  auto box =
      std::find_if(log.begin(), log.end(), [](const auto& entry) { return entry.op == "drawBox"; });
  ASSERT_NE(box, log.end());
  EXPECT_EQ(box->args, "x1=15 y1=295 x2=177 y2=465 color=0,0,0 filled=1");
  // Alpha blending at 128 is set just before the box and reset just after it, so only the box is
  // translucent.
  EXPECT_EQ((box - 1)->args, "mode=alpha param=128");
  EXPECT_EQ((box + 1)->args, "mode=none param=255");

  // An empty ranking draws the box alone.
  ranking.clear();
  titleFrame();
  EXPECT_EQ(texts().size(), 1u);
}

TEST_F(TitleTest, EveryStartAppliesTheSettingsFileOverVolumesOf50) {
  // A settings file put in before start; each start reads it again.
  putFile("cfm.txt", std::string("wbacys") + static_cast<char>(60) + static_cast<char>(35));
  startTitle();
  // The file's pad binding puts Shot on the mask 0x0020, and the file's stage music level is 60.
  EXPECT_EQ(inputState.keyBindings.sets[0].pad[4].padMask, 0x0020) << "Shot on button 2";
  EXPECT_EQ(headless->soundVolume(bgmStage), volumeFromLevel(60));

  // With the file deleted, the volumes fall back to level 50, but the bindings read before are
  // kept.
  std::remove((folder.path() + "/cfm.txt").c_str());
  startTitle();
  EXPECT_EQ(headless->soundVolume(bgmStage), volumeFromLevel(50));
  EXPECT_EQ(inputState.keyBindings.sets[0].pad[4].padMask, 0x0020)
      << "without a file the bindings stay as they are";
}

// Fixture for the demo timer that starts after the title sits idle.
class TitleDemoTest : public TitleTest {
 protected:
  // Demo files 1-4 with the difficulty codes 4-7, so the one loaded shows.
  void putDemos() {
    for (int demo = 1; demo <= 4; ++demo) {
      // Each demo holds a single REPLAY_RIGHT input and the difficulty 3 + demo, so demo n loads
      // difficulty n + 3.
      const auto bytes = encodeReplayFile("", "", 3 + demo, {REPLAY_RIGHT});
      putFile("data\\demo" + std::to_string(demo) + ".rpy",
              std::string(bytes.begin(), bytes.end()));
    }
  }
  // Frames until the title finishes, at most `limit`.
  int framesUntilFinished(std::initializer_list<int> held, int limit) {
    // Returns the 1-based frame on which the title finished, or -1 if it did not finish within
    // `limit` frames.
    for (int frame = 1; frame <= limit; ++frame) {
      titleFrame(held);
      if (title->finished) return frame;
    }
    return -1;
  }
};

TEST_F(TitleDemoTest, NineHundredIdleFramesStartTheDemoTheClockPicks) {
  putDemos();
  struct Case {
    int second;
    int difficulty;  // of the demo loaded: 4 for demo 1 ... 7 for demo 4
  };
  // The second of the clock picks the demo as second % 4 + 1. For example, 58 % 4 = 2 gives demo
  // 3, difficulty 6, and 13 % 4 = 1 gives demo 2, difficulty 5.
  for (const Case& c : {Case{0, 4}, Case{4, 4}, Case{7, 7}, Case{58, 6}, Case{13, 5}}) {
    SCOPED_TRACE(c.second);
    headless->setLocalTime({2024, 5, 6, 7, 8, c.second});
    // The slot is set here to show that each start resets it to 0.
    gameSetup.replaySlot = 3;
    startTitle();
    EXPECT_EQ(replayTape.replayMode, ReplayMode::Live) << "back from the demo before";
    EXPECT_EQ(gameSetup.replaySlot, 0);
    // 900 idle frames pass, and the title finishes on frame 901.
    EXPECT_EQ(framesUntilFinished({}, 1000), 901);
    EXPECT_EQ(replayTape.replayMode, ReplayMode::Demo);
    EXPECT_EQ(program.nextScene, SceneCode::Game);
    EXPECT_EQ(gameSetup.difficultyByte, c.difficulty);
    // The loaded tape is the file's input followed by REPLAY_END.
    EXPECT_EQ(replayTape.replayBytes, (std::vector<std::uint8_t>{REPLAY_RIGHT, REPLAY_END}));
    // The title music stops as soon as the demo is chosen, before leave().
    EXPECT_FALSE(titleMusicPlaying());
    title->leave();
    EXPECT_EQ(program.nextScene, SceneCode::Game);
    program.nextScene = SceneCode::Title;
  }
}

TEST_F(TitleDemoTest, AnyHeldButtonButJKAndSpaceKeepsTheDemoOff) {
  putDemos();
  struct Case {
    int key;
    bool demo;
  };
  // Any held key in this list keeps the timer from finishing the title within 1000 frames, except
  // J, K and Space.
  const Case cases[] = {{KEY_LSHIFT, false}, {KEY_C, false}, {KEY_A, false}, {KEY_Q, false},
                        {KEY_LEFT, false},   {KEY_J, true},  {KEY_K, true},  {KEY_SPACE, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    startTitle();
    EXPECT_EQ(framesUntilFinished({c.key}, 1000), c.demo ? 901 : -1);
  }
}

TEST_F(TitleDemoTest, WithoutDemoFilesTheTitleWaitsAgain) {
  startTitle();
  // Without demo files the title never finishes, even after more than two 900-frame waits, and
  // stays live with its music playing.
  EXPECT_EQ(framesUntilFinished({}, 2000), -1);
  EXPECT_EQ(replayTape.replayMode, ReplayMode::Live);
  EXPECT_TRUE(titleMusicPlaying());
}

// The game's first start: the how-to-play page before the menu, without a
// demo however long it waits, left by any key, which writes the keyboard
// file so that the next start begins at the menu.
TEST_F(TitleTest, TheFirstStartShowsHowToPlayUntilAnyKey) {
  // start() clears this flag, so the page is shown only once.
  program.howToPlayFirst = true;
  startTitle();
  EXPECT_FALSE(program.howToPlayFirst) << "once";
  // Screen 3 is the how-to-play page. It has no menu cursor and no marker.
  EXPECT_EQ(title->startScreen, 3);
  EXPECT_FALSE(title->menuCursor());
  for (int frame = 0; frame < 1000; ++frame) titleFrame();
  EXPECT_FALSE(title->finished) << "no demo";
  EXPECT_TRUE(find("How to play"));
  EXPECT_TRUE(find("　ポーズ：Escape"));
  EXPECT_EQ(markerY(), -1);
  // The keyboard file does not exist until a key is pressed on the page.
  EXPECT_FALSE(platform::files().readAll(kKeyboardFile).has_value());
  // J, which does not block the demo timer, is enough to leave the page. The menu then opens on
  // START, and the keyboard file is written.
  tap(KEY_J);
  EXPECT_EQ(title->startScreen, 0);
  EXPECT_EQ(title->menuCursor(), TITLE_START);
  EXPECT_EQ(markerY(), 279);
  EXPECT_TRUE(platform::files().readAll(kKeyboardFile).has_value());
  EXPECT_FALSE(title->finished);

  // The flag is now false, so a new title opens on its menu.
  startTitle();
  EXPECT_EQ(title->startScreen, 0) << "the next title starts at its menu";
}

}  // namespace
