// SPDX-License-Identifier: MIT
#include "scenes/sc_option.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "assets/catalogue.h"
#include "assets/graphic_map.h"
#include "core/game_setup.h"
#include "core/input.h"
#include "core/state_hash.h"
#include "frontend/config_file.h"
#include "frontend/event_screens.h"
#include "frontend/how_to_play.h"
#include "frontend/keyboard_file.h"
#include "frontend/language.h"
#include "frontend/replay_file.h"
#include "platform/key_names.h"
#include "platform/platform.h"

namespace {

// Main menu rows.
constexpr int ROW_WINDOW_MODE = 0;
constexpr int ROW_BGM = 1;
constexpr int ROW_SE = 2;
constexpr int ROW_KEY_CONFIG = 3;
constexpr int ROW_REPLAY = 4;
constexpr int ROW_END = 5;
constexpr int ROW_KEYBOARD = 6;
constexpr int ROW_HOW_TO_PLAY = 7;
constexpr int kMainMenuRows = 8;
// The key configuration's rows after the five functions (C is never shown).
constexpr int ROW_KEY_END = 5;

constexpr int kLevelStep = 5;
constexpr int kLevelMax = 100;
constexpr int kRepeatFrames = 15;

constexpr int kRowX = 30;
// Keyboard and How to play stand right of KeyConfig and Replay, so that the
// rows of the left column and their wrap stay as they have always been.
constexpr int kRightColumnX = 300;

// Under the main menu: how to leave the game when it stops answering.
constexpr Words kForceQuitHint{"(強制終了：alt+F4)", "(Force quit: Alt+F4)"};

// The replay list: ten slots, then "Back".
constexpr int ROW_BACK = kReplaySlots;

// The keyboard screen: every action, then "Default" and "End".
constexpr int ROW_KEYBOARD_DEFAULT = kKeyboardActions;
constexpr int ROW_KEYBOARD_END = kKeyboardActions + 1;
constexpr int kKeyboardRows = kKeyboardActions + 2;
constexpr int kKeyboardTop = 24;
constexpr int kKeyboardStep = 24;
constexpr int kKeyNameX = 240;
constexpr Words kKeyboardHint{"ショットで行を選び、新しいキーを押す",
                              "Shot picks a row, then press its new key"};
constexpr Words kWaitingHint{"新しいキーを押してください", "Press the new key"};

int keyboardRowY(int row) {
  if (row < kKeyboardActions) return kKeyboardTop + kKeyboardStep * row;
  return row == ROW_KEYBOARD_DEFAULT ? 372 : 408;
}

// The first key pressed in this frame that has a name, or 0.
int newlyPressedKey() {
  for (std::size_t code = 1; code < inputState.keysNow.size(); ++code) {
    if (inputState.keysNow[code] == 1 && inputState.keysPrev[code] == 0 &&
        !platform::keyNameOfCode(static_cast<int>(code)).empty()) {
      return static_cast<int>(code);
    }
  }
  return 0;
}

void drawBackdrop() {
  platform::Graphics& graphics = platform::graphics();
  graphics.clearTarget();
  graphics.setBlendMode(platform::BlendMode::Alpha, 128);
  graphics.drawImage(0, 0, imgPictTitle, true);
  graphics.setBlendMode(platform::BlendMode::None, 255);
}

}  // namespace

void scOption::start() {
  screen = OptionScreen::MainMenu;
  optionCursor = 0;
  windowChoice = 0;
  padButtons = {1, 2, 3, 4, 5};
  savedPadButtons = inFileOrder(padButtons);
  musicLevel = kDefaultVolumeLevel;
  effectLevel = kDefaultVolumeLevel;
  readConfigLevels(musicLevel, effectLevel);
  readConfigButtons(padButtons, savedPadButtons);
  holdFrames = 0;
  slotList = ReplaySlotList{};
}

// A replay chosen from the list has already asked for the game scene.
void scOption::leave() {
  if (screen != OptionScreen::ReplayList) program.nextScene = SceneCode::Title;
}

// A frame shows the screen it began on.
void scOption::frame() {
  const OptionScreen shown = screen;
  switch (shown) {
    case OptionScreen::MainMenu:
      mainMenuStep();
      break;
    case OptionScreen::KeyConfig:
      keyConfigStep();
      break;
    case OptionScreen::ReplayList:
      replayListStep();
      break;
    case OptionScreen::Keyboard:
      keyboardStep();
      break;
    case OptionScreen::HowToPlay:
      if (anyKeyOrButtonPressed()) {
        screen = OptionScreen::MainMenu;
        optionCursor = ROW_HOW_TO_PLAY;
      }
      break;
  }
  drawScreen(shown);
}

void scOption::draw() const { drawScreen(screen); }

void scOption::drawScreen(OptionScreen shown) const {
  switch (shown) {
    case OptionScreen::MainMenu:
      drawMainMenu();
      break;
    case OptionScreen::KeyConfig:
      drawKeyConfig();
      break;
    case OptionScreen::ReplayList:
      drawReplayList();
      break;
    case OptionScreen::Keyboard:
      drawKeyboard();
      break;
    case OptionScreen::HowToPlay:
      drawHowToPlay();
      break;
  }
}

void scOption::hashState(StateHasher& hasher) {
  Scene::hashState(hasher);
  hasher.add(screen);
  for (const int value : {musicLevel, effectLevel, optionCursor, holdFrames, windowChoice,
                          waitingForKey ? 1 : 0, keyToRelease}) {
    hasher.add(value);
  }
  hasher.addBytes(padButtons.data(), sizeof padButtons);
  hasher.addBytes(savedPadButtons.data(), sizeof savedPadButtons);
  hasher.addBytes(keys.data(), sizeof keys);
  hasher.addBytes(&slotList, sizeof slotList);
}

void scOption::save() const {
  writeConfig(program.windowedMode, savedPadButtons, musicLevel, effectLevel);
}

void scOption::mainMenuStep() {
  if (buttonPressed(0, BTN_SHOT)) {
    if (optionCursor == ROW_END) {
      finished = true;
      save();
    } else if (optionCursor == ROW_WINDOW_MODE) {
      if (windowChoice != program.windowedMode) applyScreenMode(windowChoice);
    } else if (optionCursor == ROW_KEY_CONFIG) {
      screen = OptionScreen::KeyConfig;
      optionCursor = 0;
      readConfigButtons(padButtons, savedPadButtons);
      // Each joypad button now gives the bit of its own mask, which is how
      // the rows recognise it.
      resetKeyBindings();
    } else if (optionCursor == ROW_REPLAY) {
      // The list leaves for the title or a replay, whose return to the
      // title applies the settings file again: what was set here so far
      // is written first, as End would.
      save();
      screen = OptionScreen::ReplayList;
      optionCursor = 0;
      readReplaySlots(slotList);
    } else if (optionCursor == ROW_KEYBOARD) {
      screen = OptionScreen::Keyboard;
      optionCursor = 0;
      keys = keyboardKeys;
      waitingForKey = false;
      keyToRelease = 0;
    } else if (optionCursor == ROW_HOW_TO_PLAY) {
      screen = OptionScreen::HowToPlay;
    }
  }
  if (buttonPressed(0, BTN_DOWN)) {
    optionCursor = optionCursor == ROW_KEYBOARD      ? ROW_HOW_TO_PLAY
                   : optionCursor == ROW_HOW_TO_PLAY ? ROW_END
                   : optionCursor == ROW_END         ? 0
                                                     : optionCursor + 1;
  }
  if (buttonPressed(0, BTN_UP)) {
    optionCursor = optionCursor == ROW_HOW_TO_PLAY ? ROW_KEYBOARD
                   : optionCursor == ROW_KEYBOARD  ? ROW_SE
                   : optionCursor == 0             ? ROW_END
                                                   : optionCursor - 1;
  }
  if (anyButtonPressed(0, BTN_LEFT | BTN_RIGHT)) {
    if (optionCursor == ROW_WINDOW_MODE) windowChoice = 1 - windowChoice;
    // Across between the two columns.
    const int across[kMainMenuRows] = {ROW_WINDOW_MODE, ROW_BGM, ROW_SE,         ROW_KEYBOARD,
                                       ROW_HOW_TO_PLAY, ROW_END, ROW_KEY_CONFIG, ROW_REPLAY};
    optionCursor = across[optionCursor];
    holdFrames = 0;
  }
  // A held direction changes the level at once, then every 15 frames.
  if (buttonsNow() & BTN_RIGHT) changeLevel(kLevelStep);
  if (buttonsNow() & BTN_LEFT) changeLevel(-kLevelStep);
  // The first cancel selects End, the second leaves.
  if (anyButtonPressed(0, BTN_BARRIER | BTN_START)) {
    if (optionCursor == ROW_END) {
      finished = true;
      save();
    }
    optionCursor = ROW_END;
  }
}

void scOption::changeLevel(int step) {
  if (holdFrames % kRepeatFrames == 0) {
    if (optionCursor == ROW_BGM) {
      musicLevel = std::clamp(musicLevel + step, 0, kLevelMax);
      setMusicVolume(musicLevel);
    } else if (optionCursor == ROW_SE) {
      effectLevel = std::clamp(effectLevel + step, 0, kLevelMax);
      setEffectVolume(effectLevel);
      // The sample plays also when the level stays at its end.
      platform::sound().play(seBoostFull, platform::PlayMode::Once, true);
    }
  }
  holdFrames += 1;
}

void scOption::applyScreenMode(int choice) {
  // A display that refuses the mode leaves the one the game has, and the
  // settings file keeps that one too.
  platform::system().setWindowed(choice == 1);
  program.windowedMode = platform::system().windowed() ? 1 : 0;
  // The game has always loaded every picture and font again after a mode
  // change; the old ones are released first, so nothing is held twice.
  platform::Graphics& graphics = platform::graphics();
  graphics.deleteAllImages();
  pauseCapture = platform::kNoHandle;
  graphics.setDrawTarget(platform::kBackBuffer);
  loadLoadingPicture();
  loadPictures();
  createOffscreen();
  clearGraphicMap();
  platform::fonts().deleteFont(fps.font);
  fps.font = createFpsFont();
}

void scOption::drawMainMenu() const {
  drawBackdrop();
  const struct {
    const char* text;
    int y;
  } kRows[kMainMenuRows] = {{"Windowmode ", 100}, {"BGM ", 140},       {"SE ", 180},
                            {"KeyConfig", 220},   {"Replay", 260},     {"End", 300},
                            {"Keyboard", 220},    {"How to play", 260}};
  for (int row = 0; row < kMainMenuRows; ++row) {
    drawMenuItem(row < ROW_KEYBOARD ? kRowX : kRightColumnX, kRows[row].y, kRows[row].text,
                 row == optionCursor, kMarkRed);
  }
  const bool onWindowMode = optionCursor == ROW_WINDOW_MODE;
  drawMenuItem(200, 100, "FULL", onWindowMode && windowChoice == 0, kMarkRed);
  drawMenuItem(270, 100, "WINDOW", onWindowMode && windowChoice == 1, kMarkRed);
  char level[16];
  std::snprintf(level, sizeof level, "%d%%", musicLevel);
  drawMenuItem(100, 140, level, optionCursor == ROW_BGM, kMarkRed);
  std::snprintf(level, sizeof level, "%d%%", effectLevel);
  drawMenuItem(100, 180, level, optionCursor == ROW_SE, kMarkRed);
  platform::fonts().drawDefaultText(400, 440, inLanguage(kForceQuitHint), platform::kWhite);
}

void scOption::keyConfigStep() {
  // Keys have a screen of their own: here they only move the cursor, and
  // the keyboard's Barrier or Start (X, Escape) goes back as End does.
  if (keyboardButtonPressed(BTN_BARRIER | BTN_START)) {
    leavePadScreen();
    return;
  }
  if (buttonPressed(0, BTN_DOWN)) {
    optionCursor = optionCursor == ROW_BARRIER   ? ROW_START
                   : optionCursor == ROW_KEY_END ? 0
                                                 : optionCursor + 1;
  }
  if (buttonPressed(0, BTN_UP)) {
    optionCursor = optionCursor == ROW_START ? ROW_BARRIER
                   : optionCursor == 0       ? ROW_KEY_END
                                             : optionCursor - 1;
  }
  if (optionCursor < ROW_KEY_END) {
    // Joypad 1's own word: button n is the bit of its mask. Keys used to
    // give the same bits and so assigned too (X made itself Shot).
    const int pressed = padBitsPressed(0);
    for (int number = 1; number <= 10; ++number) {
      if (pressed & padMaskOfButton(number)) assignPadButton(number, optionCursor);
    }
    // Joypad button 1 stays Shot while the rows are edited.
    bindPadButton(ROW_SHOT, 1);
    return;
  }
  applyShotButton();
  if (buttonPressed(0, BTN_SHOT)) leavePadScreen();
}

void scOption::leavePadScreen() {
  screen = OptionScreen::MainMenu;
  optionCursor = ROW_KEY_CONFIG;
  savedPadButtons = inFileOrder(padButtons);
  bindPadButtons(savedPadButtons);
  save();
}

void scOption::keyboardStep() {
  if (keyToRelease != 0) {
    if (inputState.keysNow[static_cast<std::size_t>(keyToRelease)] == 0) keyToRelease = 0;
    return;
  }
  if (waitingForKey) {
    const int code = newlyPressedKey();
    if (code == 0) return;
    const auto entry =
        static_cast<std::size_t>(kKeyboardActionList[static_cast<std::size_t>(optionCursor)].entry);
    // A key some other action has goes there for this action's old one.
    for (int& key : keys) {
      if (key == code) key = keys[entry];
    }
    keys[entry] = code;
    setKeyboardKeys(keys);
    waitingForKey = false;
    keyToRelease = code;
    return;
  }
  if (buttonPressed(0, BTN_DOWN)) optionCursor = (optionCursor + 1) % kKeyboardRows;
  if (buttonPressed(0, BTN_UP)) optionCursor = (optionCursor + kKeyboardRows - 1) % kKeyboardRows;
  if (buttonPressed(0, BTN_SHOT)) {
    if (optionCursor < kKeyboardActions) {
      waitingForKey = true;
    } else if (optionCursor == ROW_KEYBOARD_DEFAULT) {
      keys = kShippedKeyboardKeys;
      setKeyboardKeys(keys);
    } else {
      leaveKeyboard();
    }
    return;
  }
  // The first cancel selects End, the second leaves.
  if (anyButtonPressed(0, BTN_BARRIER | BTN_START)) {
    if (optionCursor == ROW_KEYBOARD_END) {
      leaveKeyboard();
    } else {
      optionCursor = ROW_KEYBOARD_END;
    }
  }
}

void scOption::leaveKeyboard() {
  saveKeyboardKeys(keys);
  screen = OptionScreen::MainMenu;
  optionCursor = ROW_KEYBOARD;
  waitingForKey = false;
}

void scOption::drawKeyboard() const {
  drawBackdrop();
  for (int row = 0; row < kKeyboardActions; ++row) {
    const KeyboardAction& action = kKeyboardActionList[static_cast<std::size_t>(row)];
    const bool selected = row == optionCursor;
    const std::string name =
        selected && waitingForKey
            ? "?"
            : platform::input().keyName(keys[static_cast<std::size_t>(action.entry)]);
    drawMenuItem(kRowX, keyboardRowY(row), action.label, selected, kMarkRed);
    drawMenuItem(kKeyNameX, keyboardRowY(row), name.c_str(), selected, kMarkRed);
  }
  drawMenuItem(kRowX, keyboardRowY(ROW_KEYBOARD_DEFAULT), "Default",
               optionCursor == ROW_KEYBOARD_DEFAULT, kMarkRed);
  drawMenuItem(kRowX, keyboardRowY(ROW_KEYBOARD_END), "End", optionCursor == ROW_KEYBOARD_END,
               kMarkRed);
  drawHint(200, 380, waitingForKey ? kWaitingHint : kKeyboardHint);
}

void scOption::assignPadButton(int number, int row) {
  const int oldNumber = padButtons[static_cast<std::size_t>(row)];
  for (int other = 0; other < kPadFunctions; ++other) {
    if (other != row && padButtons[static_cast<std::size_t>(other)] == number) {
      padButtons[static_cast<std::size_t>(other)] = oldNumber;
    }
  }
  padButtons[static_cast<std::size_t>(row)] = number;
}

void scOption::applyShotButton() { bindPadButton(ROW_SHOT, padButtons[ROW_SHOT]); }

void scOption::drawKeyConfig() const {
  drawBackdrop();
  const struct {
    int row;
    const char* text;
    int y;
  } kRows[] = {{ROW_SHOT, "Shot", 100},
               {ROW_SLOW, "Slow", 140},
               {ROW_BARRIER, "Barrier", 180},
               {ROW_START, "Start", 220}};
  for (const auto& row : kRows) {
    const bool selected = row.row == optionCursor;
    char number[16];
    std::snprintf(number, sizeof number, "%02d", padButtons[static_cast<std::size_t>(row.row)]);
    drawMenuItem(kRowX, row.y, row.text, selected, kMarkRed);
    drawMenuItem(135, row.y, number, selected, kMarkRed);
  }
  drawMenuItem(kRowX, 300, "End", optionCursor == ROW_KEY_END, kMarkRed);
}

void scOption::replayListStep() {
  if (buttonPressed(0, BTN_DOWN)) optionCursor = optionCursor == ROW_BACK ? 0 : optionCursor + 1;
  if (buttonPressed(0, BTN_UP)) optionCursor = optionCursor == 0 ? ROW_BACK : optionCursor - 1;
  const bool shot = buttonPressed(0, BTN_SHOT);
  if (shot && optionCursor < ROW_BACK && slotList.present[optionCursor] != 0) {
    // A slot whose file is no replay (cut inside its header) stays on the
    // list rather than starting a game without inputs.
    const int slot = optionCursor + 1;
    if (loadReplay(slot)) {
      gameSetup.replaySlot = slot;
      replayTape.replayMode = ReplayMode::Slot;
      program.nextScene = SceneCode::Game;
      finished = true;
    }
    return;
  }
  if ((shot && optionCursor == ROW_BACK) || anyButtonPressed(0, BTN_BARRIER | BTN_START)) {
    finished = true;
    program.nextScene = SceneCode::Title;
    screen = OptionScreen::MainMenu;
  }
}

void scOption::drawReplayList() const {
  platform::Graphics& graphics = platform::graphics();
  graphics.clearTarget();
  graphics.drawImage(0, 0, imgPictTitle, true);
  drawReplaySlotRows(slotList, optionCursor, SlotListStyle::ReplayList);
  drawMenuItem(20, 425, "Back", optionCursor == ROW_BACK, kMarkRed);
}
