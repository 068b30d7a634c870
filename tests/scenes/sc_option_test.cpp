// SPDX-License-Identifier: MIT
// The options: window mode, the two levels with hold-repeat and the effect
// sample, the key configuration with its swaps, and the settings file it
// writes.
#include "scenes/sc_option.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_setup.h"
#include "core/session_globals.h"
#include "frontend/event_fixture.h"
#include "frontend/keyboard_file.h"
#include "frontend/replay_file.h"
#include "frontend/replay_slots.h"

namespace {

using event_test::DrawnText;

using Bytes = std::vector<std::uint8_t>;

// The index of Shot in a binding set's pad entries. The default masks show pad button n as bit
// 0x10 << (n - 1): button 1 is 0x10 and button 3 is 0x40.
constexpr int kShotEntry = 4;

class OptionTest : public event_test::EventTest {
 protected:
  // Supplies the title picture and the two sound files the options play or show. It starts in
  // windowed mode, with Option as the scene being run.
  OptionTest() {
    putPicture("graphic\\sys\\pict_title.png", 640, 480);
    imgPictTitle = platform::graphics().loadImage("graphic\\sys\\pict_title.png");
    putFile("sound\\SE\\boost_full.ogg");
    putFile("sound\\BGM\\demo01.mp3");
    loadSoundEffects();
    loadMusic();
    program.windowedMode = 1;
    program.nextScene = SceneCode::Option;
  }

  // As from the title, which leaves replayTape.replayMode at 0.
  void startOptions() {
    replayTape.replayMode = ReplayMode::Live;
    option = std::make_unique<scOption>();
    option->enter();
    option->start();
  }
  // Follows the scene runner's order: held keys, then the pad word, then readInput, then
  // beginDrawing, then the scene's frame.
  void optionFrame(std::initializer_list<int> keys = {}, int pad = 0) {
    holdKeys(keys);
    headless->setPad(0, pad);
    readInput();
    beginDrawing();
    option->frame();
  }
  // Presses for one frame and releases for the next, so the next tap of the same key counts as a
  // new press.
  void tap(int key) {
    optionFrame({key});
    optionFrame();
  }
  void tapPad(int word) {
    optionFrame({}, word);
    optionFrame();
  }
  // Three moves down from Windowmode land on KeyConfig, row 3.
  void openKeyConfig() {
    for (int row = 0; row < 3; ++row) tap(KEY_DOWN);
    tap(KEY_Z);
    ASSERT_EQ(option->screen, OptionScreen::KeyConfig);
  }
  // Every text of the last frame as "text@x,y", " red" when marked.
  std::vector<std::string> seen() const {
    std::vector<std::string> out;
    for (const DrawnText& text : texts()) {
      const bool red = text.r == 255 && text.g == 0 && text.b == 0;
      out.push_back(text.text + "@" + std::to_string(text.x) + "," + std::to_string(text.y) +
                    (red ? " red" : ""));
    }
    return out;
  }
  // Returns an empty vector when cfm.txt is missing, so empty() means the settings have not been
  // written yet.
  Bytes fileBytes() const { return platform::files().readAll("cfm.txt").value_or(Bytes{}); }
  // Reads the applied binding, not the rows being edited, so it shows when edits take effect.
  int shotMask() const { return inputState.keyBindings.sets[0].pad[kShotEntry].padMask; }

  std::unique_ptr<scOption> option;
};

// The texts come in a fixed order. Indices 8 and 9 are FULL and WINDOW, and 10 and 11 are the two
// levels. Only the chosen window mode is marked, and only while the cursor is on its row.
TEST_F(OptionTest, TheMainMenuRowsAndTheWindowModeChoice) {
  startOptions();
  optionFrame();
  EXPECT_EQ(seen(), (std::vector<std::string>{"Windowmode @30,100 red", "BGM @30,140", "SE @30,180",
                                              "KeyConfig@30,220", "Replay@30,260", "End@30,300",
                                              "Keyboard@300,220", "How to play@300,260",
                                              "FULL@200,100 red", "WINDOW@270,100", "50%@100,140",
                                              "50%@100,180", "(強制終了：alt+F4)@400,440"}));
  tap(KEY_RIGHT);
  EXPECT_EQ(option->windowChoice, 1);
  EXPECT_EQ(texts()[8].r, 255);
  EXPECT_EQ(texts()[9].g, 0) << "WINDOW marked";
  tap(KEY_DOWN);
  EXPECT_EQ(seen()[8], "FULL@200,100");
  EXPECT_EQ(seen()[9], "WINDOW@270,100") << "off the row, neither is marked";
  EXPECT_EQ(seen()[10], "50%@100,140 red");
}

// The main menu's left column runs from 0 to 5 and wraps both ways.
TEST_F(OptionTest, TheMainMenuCursorWrapsAtBothEnds) {
  startOptions();
  tap(KEY_UP);
  EXPECT_EQ(option->optionCursor, 5) << "up from Windowmode to End";
  EXPECT_EQ(seen()[5], "End@30,300 red");
  tap(KEY_DOWN);
  EXPECT_EQ(option->optionCursor, 0) << "down from End to Windowmode";
  tap(KEY_DOWN);
  EXPECT_EQ(option->optionCursor, 1);
}

// Keyboard and How to play stand right of KeyConfig and Replay: LEFT or
// RIGHT goes across, UP and DOWN go on in the column and leave the rows of
// the left one as they were.
TEST_F(OptionTest, TheKeyboardAndHowToPlayItemsStandRightOfKeyConfigAndReplay) {
  // LEFT and RIGHT both swap 3 with 6 and 4 with 7. Moving vertically from 6 or 7 goes up into 2
  // and down into 5. On row 1 RIGHT changes the level and the cursor stays put.
  startOptions();
  const struct {
    int from;
    int key;
    int to;
  } cases[] = {{3, KEY_RIGHT, 6}, {3, KEY_LEFT, 6}, {6, KEY_LEFT, 3}, {6, KEY_RIGHT, 3},
               {4, KEY_RIGHT, 7}, {7, KEY_LEFT, 4}, {6, KEY_DOWN, 7}, {7, KEY_DOWN, 5},
               {7, KEY_UP, 6},    {6, KEY_UP, 2},   {2, KEY_DOWN, 3}, {4, KEY_DOWN, 5},
               {5, KEY_UP, 4},    {1, KEY_RIGHT, 1}};
  for (const auto& c : cases) {
    option->optionCursor = c.from;
    tap(c.key);
    EXPECT_EQ(option->optionCursor, c.to) << "from " << c.from << " by " << c.key;
  }
  option->optionCursor = 6;
  tap(KEY_X);
  EXPECT_EQ(option->optionCursor, 5) << "the first cancel selects End";
  option->optionCursor = 7;
  optionFrame();
  EXPECT_EQ(seen()[7], "How to play@300,260 red");
}

TEST_F(OptionTest, ShotOnWindowModeSwitchesOnlyToTheOtherModeAndReloadsThePictures) {
  platform::system().setWindowed(true);
  startOptions();
  // A stale pause capture that the mode change has to discard.
  pauseCapture = platform::graphics().makeImage(640, 480, false);
  // "WINDOW" while in a window: nothing happens.
  tap(KEY_RIGHT);
  headless->clearLog();
  tap(KEY_Z);
  EXPECT_EQ(program.windowedMode, 1);
  EXPECT_EQ(calls("deleteAllImages"), 0);

  // "FULL": full screen, and everything the change loses comes back.
  tap(KEY_LEFT);
  headless->clearLog();
  tap(KEY_Z);
  EXPECT_EQ(program.windowedMode, 0);
  EXPECT_FALSE(platform::system().windowed());
  std::vector<std::string> ops;
  // Runs of the same call are collapsed into one entry, and the walk stops at the first
  // createFont. This keeps the expected order of the reload short.
  for (const auto& entry : headless->log()) {
    if (ops.empty() || ops.back() != entry.op) ops.push_back(entry.op);
    if (entry.op == "createFont") break;
  }
  const std::vector<std::string> expected = {"setWindowed", "deleteAllImages", "setDrawTarget",
                                             "loadImage",   "loadImageCells",  "loadImage",
                                             "makeImage",   "deleteFont",      "createFont"};
  EXPECT_EQ(ops, expected);
  EXPECT_EQ(pauseCapture, platform::kNoHandle) << "the next pause makes its capture again";
  EXPECT_NE(offscreen640x320, platform::kNoHandle);
  EXPECT_NE(option->fps.font, platform::kNoHandle);
}

// A display without the mode: the game stays in its window, the pictures
// and the meter's font come back all the same (one of them now missing),
// and the settings file keeps the mode the game is in.
TEST_F(OptionTest, ARefusedModeKeepsTheWindowReloadsThePicturesAndTheFileKeepsTheMode) {
  // The headless display refuses every screen mode, and the title picture is deleted from disk.
  // The reload then runs all the same and leaves imgPictTitle empty.
  platform::system().setWindowed(true);
  headless->refuseScreenModes(true);
  startOptions();
  std::remove((folder.path() + "/graphic/sys/pict_title.png").c_str());
  headless->clearLog();
  tap(KEY_Z);
  EXPECT_EQ(program.windowedMode, 1);
  EXPECT_TRUE(platform::system().windowed());
  EXPECT_EQ(calls("deleteAllImages"), 1);
  EXPECT_GT(calls("loadImage"), 0);
  EXPECT_EQ(calls("createFont"), 1);
  EXPECT_EQ(imgPictTitle, platform::kNoHandle);
  // Five moves down reach End, and SHOT there finishes the scene and writes the file. Its first
  // byte 'w' records the window the game really stayed in.
  for (int row = 0; row < 5; ++row) tap(KEY_DOWN);
  tap(KEY_Z);
  ASSERT_TRUE(option->finished);
  ASSERT_FALSE(fileBytes().empty());
  EXPECT_EQ(fileBytes()[0], 'w');
}

// A new press adds 5 at once (50 → 55). A held key repeats every 15 frames, at frame indices 15,
// 30 and so on. Index 135 reaches 55 + 9 × 5 = 100, and further repeats stay at 100.
TEST_F(OptionTest, AHeldDirectionChangesALevelAtOnceThenEvery15Frames) {
  startOptions();
  tap(KEY_DOWN);
  std::vector<int> levels;
  for (int frame = 1; frame <= 200; ++frame) {
    optionFrame({KEY_RIGHT});
    levels.push_back(option->musicLevel);
  }
  EXPECT_EQ(levels[0], 55);
  EXPECT_EQ(levels[14], 55);
  EXPECT_EQ(levels[15], 60);
  EXPECT_EQ(levels[199], 100);
  EXPECT_EQ(headless->soundVolume(bgmStage), volumeFromLevel(100));
  optionFrame({KEY_LEFT});
  EXPECT_EQ(option->musicLevel, 95) << "a new press changes at once";
  EXPECT_EQ(find("95%")->g, 0);

  // The effect level plays its sample at every change, at 100 too.
  tap(KEY_DOWN);
  const int before = static_cast<int>(headless->entries("play").size());
  // Repeats fire at indices 0, 15, …, 195, which is 14 events, and each plays the sample even once
  // the level is at 100. Holding LEFT for 300 frames gives 1 + 299/15 = 20 steps of 5, going from
  // 100 down to 0.
  for (int frame = 1; frame <= 200; ++frame) optionFrame({KEY_RIGHT});
  EXPECT_EQ(option->effectLevel, 100);
  EXPECT_EQ(static_cast<int>(headless->entries("play").size()) - before, 14);
  EXPECT_EQ(headless->soundVolume(seBoostFull), volumeFromLevel(100));
  optionFrame();
  for (int frame = 1; frame <= 300; ++frame) optionFrame({KEY_LEFT});
  EXPECT_EQ(option->effectLevel, 0);
}

// The first cancel only moves the cursor to End and writes nothing. The second writes cfm.txt and
// finishes, and leave then chooses the title.
TEST_F(OptionTest, TheFirstCancelSelectsEndAndTheSecondWritesTheFileAndLeaves) {
  for (const int cancel : {KEY_X, KEY_ESCAPE}) {
    std::remove((folder.path() + "/cfm.txt").c_str());
    startOptions();
    tap(cancel);
    EXPECT_EQ(option->optionCursor, 5);
    EXPECT_FALSE(option->finished);
    EXPECT_TRUE(fileBytes().empty());
    tap(cancel);
    EXPECT_TRUE(option->finished);
    EXPECT_FALSE(fileBytes().empty());
    option->leave();
    EXPECT_EQ(program.nextScene, SceneCode::Title);
  }
}

// With no settings file, the rows show pad buttons 1 to 5, and the C row is hidden. The file holds
// the window byte, then one letter per entry in the order Shot, Barrier, C, Slow, Start, then the
// two levels. Buttons 1 to 3 are written as 'a' to 'c', 4 as 'x' and 5 as 'y'.
TEST_F(OptionTest, WithoutAFileTheKeyRowsShowOneToFiveAndEndWritesThem) {
  startOptions();
  openKeyConfig();
  optionFrame();
  EXPECT_EQ(seen(), (std::vector<std::string>{"Shot@30,100 red", "01@135,100 red", "Slow@30,140",
                                              "02@135,140", "Barrier03@30,180", "Start@30,220",
                                              "05@135,220", "End@30,300"}));
  // Four moves down from Shot pass through rows 1, 2, 4 and 5, skipping the hidden row 3 and
  // ending on End.
  for (int row = 0; row < 4; ++row) tap(KEY_DOWN);
  EXPECT_EQ(find("End")->g, 0);
  tap(KEY_Z);
  EXPECT_EQ(option->screen, OptionScreen::MainMenu);
  // Leaving the key configuration puts the main menu cursor back on KeyConfig.
  EXPECT_EQ(option->optionCursor, 3);
  // Shot 1 ('a'), Barrier 3 ('c'), C 4 ('x'), Slow 2 ('b'), Start 5 ('y').
  EXPECT_EQ(fileBytes(), (Bytes{'w', 'a', 'c', 'x', 'b', 'y', 50, 50}));
  std::vector<int> masks;
  for (const int entry : {4, 5, 6, 8, 10}) {
    masks.push_back(inputState.keyBindings.sets[0].pad[static_cast<std::size_t>(entry)].padMask);
  }
  EXPECT_EQ(masks, (std::vector<int>{0x0010, 0x0040, 0x0080, 0x0020, 0x0100}));
}

TEST_F(OptionTest, TheKeyRowsSkipTheHiddenCRowAndWrap) {
  startOptions();
  openKeyConfig();
  struct Case {
    int from;
    int key;
    int to;
  };
  const Case cases[] = {{0, KEY_DOWN, 1}, {1, KEY_DOWN, 2}, {2, KEY_DOWN, 4},
                        {4, KEY_DOWN, 5}, {5, KEY_DOWN, 0}, {0, KEY_UP, 5},
                        {5, KEY_UP, 4},   {4, KEY_UP, 2},   {2, KEY_UP, 1}};
  for (const Case& c : cases) {
    option->optionCursor = c.from;
    tap(c.key);
    EXPECT_EQ(option->optionCursor, c.to) << "from " << c.from;
  }
}

// Any of the ten pad buttons can go to a row, and none of them leaves the screen.
TEST_F(OptionTest, EveryButtonAssignsItsNumberAndTwoRowsSwap) {
  startOptions();
  openKeyConfig();
  tap(KEY_DOWN);  // the Slow row
  for (int number = 1; number <= 10; ++number) {
    tapPad(padMaskOfButton(number));
    EXPECT_EQ(option->padButtons[ROW_SLOW], number) << "pad button " << number;
    EXPECT_EQ(option->screen, OptionScreen::KeyConfig) << "no button leaves but SHOT on End";
  }

  // Joypad button 3 on the Shot row while Barrier holds 3: they swap.
  startOptions();
  openKeyConfig();
  // The rows are {Shot, Slow, Barrier, C, Start}. Button 3 on Shot gives Barrier Shot's old 1,
  // making {3,2,1,4,5}. Button 4 then swaps Shot with the C row, making {4,2,1,3,5}.
  tapPad(0x0040);
  EXPECT_EQ(option->padButtons, (PadButtons{3, 2, 1, 4, 5}));
  // The hidden C row swaps too.
  tapPad(0x0080);
  EXPECT_EQ(option->padButtons, (PadButtons{4, 2, 1, 3, 5}));
  EXPECT_EQ(shotMask(), 0x0010) << "pad button 1 stays Shot while the rows are edited";
}

// Keys have a screen of their own: on the pad screen they assign nothing
// (X once made itself Shot there), the arrows move the cursor, and X or
// Escape go back as End does.
TEST_F(OptionTest, OnThePadScreenKeysMoveTheCursorAndXOrEscapeGoBack) {
  // For each of X and Escape, the key rows are edited from a fresh default state. Keyboard keys, Z
  // included, must not assign anything here.
  for (const int back : {KEY_X, KEY_ESCAPE}) {
    std::filesystem::remove(std::filesystem::path(folder.path()) / "cfm.txt");
    startOptions();
    openKeyConfig();
    for (const int key : {KEY_Z, KEY_C, KEY_A, KEY_LSHIFT, KEY_Q, KEY_K, KEY_J, KEY_SPACE}) {
      tap(key);
      EXPECT_EQ(option->padButtons, (PadButtons{1, 2, 3, 4, 5})) << "key " << key;
    }
    tap(KEY_DOWN);
    EXPECT_EQ(option->optionCursor, 1);
    tapPad(0x0040);  // pad button 3 to Slow; Barrier takes 2
    tap(back);
    EXPECT_EQ(option->screen, OptionScreen::MainMenu) << "key " << back;
    EXPECT_EQ(option->optionCursor, 3);
    EXPECT_EQ(option->padButtons, (PadButtons{1, 3, 2, 4, 5})) << "nothing assigned by " << back;
    // Returning writes the edited rows: Barrier 2 as 'b' and Slow 3 as 'c'.
    EXPECT_EQ(fileBytes(), (Bytes{'w', 'a', 'b', 'x', 'c', 'y', 50, 50}));
    EXPECT_EQ(shotMask(), 0x0010);
  }
  // Joypad button 2, the Barrier bit by default, assigns and stays.
  startOptions();
  openKeyConfig();
  // Button 2 on the Shot row is taken as an assignment and does not leave the screen.
  tapPad(0x0020);
  EXPECT_EQ(option->screen, OptionScreen::KeyConfig);
  EXPECT_EQ(option->padButtons[ROW_SHOT], 2);
}

TEST_F(OptionTest, OnEndTheNewShotButtonConfirms) {
  startOptions();
  openKeyConfig();
  // Button 5 goes to Shot and Start takes 1, making {5,2,3,4,1}. Once the cursor reaches End the
  // bindings are already applied, so only button 5, now Shot, confirms there.
  tapPad(0x0100);  // pad button 5 to Shot; Start takes 1
  for (int row = 0; row < 4; ++row) tap(KEY_DOWN);
  EXPECT_EQ(shotMask(), 0x0100);
  tapPad(0x0010);
  EXPECT_EQ(option->screen, OptionScreen::KeyConfig) << "pad button 1 is no longer Shot";
  tapPad(0x0100);
  EXPECT_EQ(option->screen, OptionScreen::MainMenu);
  EXPECT_EQ(fileBytes(), (Bytes{'w', 'y', 'c', 'x', 'b', 'a', 50, 50}));

  // Reopened, the rows are the file's; the bindings are those set at End.
  tap(KEY_Z);
  optionFrame();
  EXPECT_EQ(find("05")->y, 100);
  EXPECT_EQ(find("01")->y, 220);

  // Back on a row from End, pad button 1 is Shot again and assigns 1.
  for (int row = 0; row < 4; ++row) tap(KEY_DOWN);
  EXPECT_EQ(shotMask(), 0x0100);
  // Two moves up from End reach the Barrier row. Button 1 there swaps with Start, giving Barrier 1
  // and Start 3.
  tap(KEY_UP);
  tap(KEY_UP);
  tapPad(0x0010);
  EXPECT_EQ(option->padButtons, (PadButtons{5, 2, 1, 4, 3}));
}

TEST_F(OptionTest, TheKeyConfigurationHearsEveryPadButtonByItsOwnBit) {
  // The title bound Shot to pad button 2 and Barrier to button 1.
  putFile("cfm.txt", std::string("wbacys") + static_cast<char>(50) + static_cast<char>(50));
  applyConfig();
  startOptions();
  openKeyConfig();
  tapPad(0x0020);
  EXPECT_EQ(option->padButtons[ROW_SHOT], 2);
}

TEST_F(OptionTest, TheLevelsComeFromTheFile) {
  // The levels 10 and 95 are read from the file, and an 'f' first byte chooses FULL. After
  // leaving, the window byte is written as 'w', the mode the game is running in, while the letters
  // and levels are kept.
  putFile("cfm.txt", std::string("fabcxy") + static_cast<char>(10) + static_cast<char>(95));
  startOptions();
  optionFrame();
  EXPECT_TRUE(find("10%"));
  EXPECT_TRUE(find("95%"));
  EXPECT_EQ(option->windowChoice, 0);
  tap(KEY_ESCAPE);
  tap(KEY_ESCAPE);
  EXPECT_EQ(fileBytes(), (Bytes{'w', 'a', 'b', 'c', 'x', 'y', 10, 95}));
}

class KeyboardScreenTest : public OptionTest {
 protected:
  // From row 3, RIGHT moves across to Keyboard and SHOT opens it.
  void openKeyboard() {
    startOptions();
    for (int row = 0; row < 3; ++row) tap(KEY_DOWN);
    tap(KEY_RIGHT);
    tap(KEY_Z);
    ASSERT_EQ(option->screen, OptionScreen::Keyboard);
    optionFrame();
  }
  // Picks a row by its action's file name and gives it `key`.
  void give(const std::string& action, int key) {
    while (
        option->optionCursor >= kKeyboardActions ||
        std::string(kKeyboardActionList[static_cast<std::size_t>(option->optionCursor)].fileName) !=
            action) {
      tap(KEY_DOWN);
    }
    tap(shotKey());
    ASSERT_TRUE(option->waitingForKey);
    tap(key);
    ASSERT_FALSE(option->waitingForKey);
  }
  // The key shown on the row of an action.
  std::string shown(int row) const {
    // Each action row draws a label and then its key, so row r's key is text 2r + 1.
    const auto all = texts();
    return all[static_cast<std::size_t>(2 * row + 1)].text;
  }
  // Shot's key changes as tests rebind it, so picking a row must use the current one.
  static int shotKey() { return keyboardKeys[4]; }
  int boundKey(int entry) const {
    return inputState.keyBindings.sets[0].keyCode[static_cast<std::size_t>(entry)];
  }
};

// 14 actions with two texts each, plus Default, End and the hint, make 31 texts. Row r is drawn at
// y = 24 + 24r.
TEST_F(KeyboardScreenTest, EveryActionWithItsKeyThenDefaultAndEnd) {
  openKeyboard();
  const std::vector<std::string> all = seen();
  ASSERT_EQ(all.size(), 2u * 14u + 3u);
  const std::vector<std::string> first = {"Up@30,24 red", "Up@240,24 red", "Down@30,48",
                                          "Down@240,48",  "Left@30,72",    "Left@240,72"};
  EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 6), first);
  struct Row {
    int row;
    const char* label;
    const char* key;
  };
  const Row rows[] = {{4, "Shot", "Z"},     {5, "Slow", "Left Shift"},
                      {6, "Barrier", "X"},  {7, "Start/Pause", "Escape"},
                      {8, "Button C", "C"}, {13, "Button Space", "Space"}};
  for (const Row& row : rows) {
    const std::string y = std::to_string(24 + 24 * row.row);
    EXPECT_EQ(all[static_cast<std::size_t>(2 * row.row)], std::string(row.label) + "@30," + y);
    EXPECT_EQ(all[static_cast<std::size_t>(2 * row.row + 1)], std::string(row.key) + "@240," + y);
  }
  EXPECT_EQ(all[28], "Default@30,372");
  EXPECT_EQ(all[29], "End@30,408");
  EXPECT_EQ(all[30].substr(0, all[30].find('@')), "ショットで行を選び、新しいキーを押す");
}

TEST_F(KeyboardScreenTest, APickedRowTakesTheNextKeyAndAUsedKeySwaps) {
  openKeyboard();
  give("shot", KEY_V);
  EXPECT_EQ(shown(4), "V");
  EXPECT_EQ(keyboardKeys[4], KEY_V);
  EXPECT_EQ(boundKey(4), KEY_V) << "bound at once";
  // X belongs to Barrier: Barrier takes Shot's V.
  give("shot", KEY_X);
  EXPECT_EQ(shown(4), "X");
  EXPECT_EQ(shown(6), "V");
  EXPECT_EQ(boundKey(5), KEY_V);
  // While a row waits, its key shows as "?" and any key counts, Escape too.
  option->optionCursor = 7;
  tap(shotKey());
  EXPECT_EQ(shown(7), "?");
  tap(KEY_ESCAPE);
  EXPECT_EQ(shown(7), "Escape");
  EXPECT_EQ(option->screen, OptionScreen::Keyboard);
}

// The key just given is held for five frames without picking a row. A fresh press of it, now as
// Shot, picks the row again.
TEST_F(KeyboardScreenTest, AKeyJustGivenDoesNothingUntilItIsLetGo) {
  openKeyboard();
  option->optionCursor = 4;
  tap(KEY_Z);
  // V pressed and held: it becomes Shot, and holding it picks no row.
  for (int frame = 0; frame < 5; ++frame) optionFrame({KEY_V});
  EXPECT_FALSE(option->waitingForKey);
  optionFrame();
  tap(KEY_V);
  EXPECT_TRUE(option->waitingForKey) << "pressed again, the new Shot picks the row";
}

TEST_F(KeyboardScreenTest, DefaultRestoresTheShippedKeysAndEndWritesTheFile) {
  openKeyboard();
  give("shot", KEY_V);
  give("up", KEY_A);
  while (option->optionCursor != kKeyboardActions) tap(KEY_DOWN);
  tap(shotKey());
  EXPECT_EQ(keyboardKeys, kShippedKeyboardKeys);
  EXPECT_EQ(shown(4), "Z");
  give("slow", KEY_RETURN);
  // The first cancel selects End, the second leaves and writes.
  tap(KEY_X);
  EXPECT_EQ(option->optionCursor, kKeyboardActions + 1);
  EXPECT_EQ(option->screen, OptionScreen::Keyboard);
  tap(KEY_X);
  EXPECT_EQ(option->screen, OptionScreen::MainMenu);
  // Leaving the keyboard screen puts the main menu cursor back on Keyboard (6). Only the keyboard
  // file is written.
  EXPECT_EQ(option->optionCursor, 6);
  KeyboardKeys expected = kShippedKeyboardKeys;
  expected[8] = KEY_RETURN;
  EXPECT_EQ(parseKeyboardFile(platform::files().readAll(kKeyboardFile)), expected);
  EXPECT_TRUE(fileBytes().empty()) << "cfm.txt is the options' End's, not this screen's";
}

TEST_F(OptionTest, HowToPlayShowsThePlayersKeysAndAnyKeyLeaves) {
  KeyboardKeys keys = kShippedKeyboardKeys;
  keys[4] = KEY_V;
  setKeyboardKeys(keys);
  startOptions();
  option->optionCursor = 7;
  tap(KEY_V);
  EXPECT_EQ(option->screen, OptionScreen::HowToPlay);
  optionFrame();
  // The help text uses the player's current keys: V here, not Z.
  EXPECT_TRUE(find("　ショット：V（押し続ける）　Left Shiftと一緒でレーザー"));
  EXPECT_TRUE(find("　バリア：X"));
  EXPECT_TRUE(find("　V：次の行　　X：会話を飛ばす"));
  for (int frame = 0; frame < 3; ++frame) optionFrame();
  EXPECT_EQ(option->screen, OptionScreen::HowToPlay) << "it waits";
  // Nothing happens until a key or pad button is pressed, and then the screen returns to How to
  // play's row.
  tapPad(0x0400);
  EXPECT_EQ(option->screen, OptionScreen::MainMenu) << "a joypad button is a key too";
  EXPECT_EQ(option->optionCursor, 7);
}

class ReplayListTest : public OptionTest {
 protected:
  // Replay slots and game setup are reset before each test. The tape and setup are reset
  // afterwards, so nothing carries into the next test.
  ReplayListTest() {
    resetGameSetupGlobals();
    resetReplaySlotGlobals();
  }
  ~ReplayListTest() override {
    replayTape.replayMode = ReplayMode::Live;
    replayTape.replayBytes.clear();
    resetGameSetupGlobals();
  }
  void openReplayList() {
    while (option->optionCursor != 4) tap(KEY_DOWN);
    tap(KEY_Z);
    ASSERT_EQ(option->screen, OptionScreen::ReplayList);
  }
  // Stores a two-byte tape with the given score and difficulty under the slot's name.
  void saveSlot(int slot, const char* name, int score, int difficulty) {
    replayTape.replayBytes = {0x10, 0x11};
    setDigits(score, sessionState.scoreDigits);
    gameSetup.difficultyByte = difficulty;
    ASSERT_TRUE(saveReplay(slot, name));
  }
};

// Slot n is list row n - 1 at y = 40 + 35(n - 1): slot 3 is at 110 and row 4 at 180. Each row has
// three texts, plus a fourth only when its difficulty has a label. That gives 30 texts, one label
// for Hard (difficulty 6), and Back.
TEST_F(ReplayListTest, TheListShowsEachSlotsNameDateScoreAndDifficulty) {
  headless->setLocalTime({2026, 12, 24, 18, 30, 5});
  saveSlot(3, "YURIKA__", 4321, 6);
  putFile("replay\\replay5.rpy", std::string("ABCDEFGH") + std::string(12, '\x11') + "\xFF\x09");
  startOptions();
  openReplayList();
  EXPECT_EQ(option->optionCursor, 0);
  tap(KEY_DOWN);
  tap(KEY_DOWN);
  const std::vector<std::string> rows = seen();
  ASSERT_EQ(rows.size(), 10u * 3 + 1 + 1) << "three texts a slot, one label, Back";
  EXPECT_EQ(rows[0], "--------@20,40");
  EXPECT_EQ(rows[1], "0000/00/00 00:00:00@100,40");
  EXPECT_EQ(rows[2], "----------@280,40");
  EXPECT_EQ(rows[6], "YURIKA__@20,110 red");
  EXPECT_EQ(rows[7], "2026/12/24 18:30:05@100,110 red");
  EXPECT_EQ(rows[8], "0000004321@280,110 red");
  EXPECT_EQ(rows[9], "Hard@390,110 red");
  // A difficulty code without a label shows none.
  EXPECT_EQ(rows[13], "ABCDEFGH@20,180");
  EXPECT_EQ(rows[16], "--------@20,215");
  EXPECT_EQ(rows.back(), "Back@20,425");

  // The cursor wraps between the first slot and Back.
  tap(KEY_UP);
  tap(KEY_UP);
  tap(KEY_UP);
  EXPECT_EQ(option->optionCursor, 10);
  EXPECT_EQ(seen().back(), "Back@20,425 red");
  tap(KEY_DOWN);
  EXPECT_EQ(option->optionCursor, 0);
}

TEST_F(ReplayListTest, ShotOnASavedSlotPlaysItBackAndEverythingElseStays) {
  saveSlot(2, "ROSE____", 777000, 7);
  putFile("replay\\replay4.rpy", "ABCDEFGH\x11");
  startOptions();
  openReplayList();
  // Slot 2 is list row 1, and row 3 is replay4.rpy. SHOT does nothing on an empty slot or on a
  // file too short for its header. A valid slot sets the slot number and difficulty, loads the
  // tape with an end marker appended, and sends the game scene next.
  tap(KEY_Z);
  EXPECT_FALSE(option->finished) << "an empty slot";
  tap(KEY_DOWN);
  tap(KEY_DOWN);
  tap(KEY_DOWN);
  tap(KEY_Z);
  EXPECT_FALSE(option->finished) << "a file cut inside its header is no replay";
  EXPECT_EQ(gameSetup.replaySlot, 0);

  tap(KEY_UP);
  tap(KEY_UP);
  tap(KEY_Z);
  EXPECT_TRUE(option->finished);
  EXPECT_EQ(replayTape.replayMode, ReplayMode::Slot);
  EXPECT_EQ(gameSetup.replaySlot, 2);
  EXPECT_EQ(gameSetup.difficultyByte, 7);
  EXPECT_EQ(replayTape.replayBytes, (Bytes{0x10, 0x11, REPLAY_END}));
  option->leave();
  EXPECT_EQ(program.nextScene, SceneCode::Game);
}

TEST_F(ReplayListTest, BackBarrierAndStartLeaveForTheTitleWithTheSettingsKept) {
  struct Case {
    const char* what;
    std::vector<int> keys;
  };
  // Back, BARRIER and START each leave for the title. Opening the list already wrote cfm.txt with
  // the music level of 55 set just before.
  const Case cases[] = {{"Back", {KEY_UP, KEY_Z}}, {"BARRIER", {KEY_X}}, {"START", {KEY_ESCAPE}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove((folder.path() + "/cfm.txt").c_str());
    startOptions();
    tap(KEY_DOWN);
    optionFrame({KEY_RIGHT});
    openReplayList();
    EXPECT_EQ(fileBytes(), (Bytes{'w', 'a', 'c', 'x', 'b', 'y', 55, 50}))
        << "the level set before the list is written as it opens";
    for (const int key : c.keys) tap(key);
    EXPECT_TRUE(option->finished);
    EXPECT_EQ(option->screen, OptionScreen::MainMenu);
    option->leave();
    EXPECT_EQ(program.nextScene, SceneCode::Title);
  }
}

}  // namespace
