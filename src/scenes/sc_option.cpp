// SPDX-License-Identifier: MIT
#include "scenes/sc_option.h"

#include <algorithm>
#include <cstdio>

#include "assets/catalogue.h"
#include "assets/graphic_map.h"
#include "core/input.h"
#include "frontend/event_screens.h"
#include "frontend/language.h"
#include "frontend/replay_file.h"
#include "platform/platform.h"

namespace {

// Main menu rows.
constexpr int ROW_WINDOW_MODE = 0;
constexpr int ROW_BGM = 1;
constexpr int ROW_SE = 2;
constexpr int ROW_KEY_CONFIG = 3;
constexpr int ROW_REPLAY = 4;
constexpr int ROW_END = 5;
constexpr int kMainMenuRows = 6;
// The key configuration's rows after the five functions (C is never shown).
constexpr int ROW_KEY_END = 5;

constexpr int kLevelStep = 5;
constexpr int kLevelMax = 100;
constexpr int kRepeatFrames = 15;
constexpr int kDefaultLevel = 50;

constexpr int kRowX = 30;

// Under the main menu: how to leave the game when it stops answering.
constexpr Words kForceQuitHint{"(強制終了：alt+F4)", "(Force quit: Alt+F4)"};

// The replay list: ten slots, then "Back".
constexpr int ROW_BACK = kReplaySlots;

void drawBackdrop() {
  platform::Graphics& graphics = platform::graphics();
  graphics.clearTarget();
  graphics.setBlendMode(platform::BlendMode::Alpha, 128);
  graphics.drawImage(0, 0, imgPictTitle, true);
  graphics.setBlendMode(platform::BlendMode::None, 255);
}

}  // namespace

void scOption::start() {
  optionCursor = 0;
  windowChoice = 0;
  padButtons = {1, 2, 3, 4, 5};
  savedPadButtons = inFileOrder(padButtons);
  musicLevel = kDefaultLevel;
  effectLevel = kDefaultLevel;
  readConfigLevels(musicLevel, effectLevel);
  readConfigButtons(padButtons, savedPadButtons);
  holdFrames = 0;
  slotList = ReplaySlotList{};
}

// A replay chosen from the list has already asked for the game scene.
void scOption::leave() {
  if (replayMode != OPTION_REPLAY_LIST) nextScene = SCENE_TITLE;
}

void scOption::frame() {
  if (replayMode == OPTION_MAIN_MENU) {
    mainMenuStep();
    drawMainMenu();
  } else if (replayMode == OPTION_KEY_CONFIG) {
    keyConfigStep();
    drawKeyConfig();
  } else if (replayMode == OPTION_REPLAY_LIST) {
    replayListStep();
    drawReplayList();
  }
}

void scOption::save() const { writeConfig(windowedMode, savedPadButtons, musicLevel, effectLevel); }

void scOption::mainMenuStep() {
  if (buttonPressed(0, BTN_SHOT)) {
    if (optionCursor == ROW_END) {
      finished = true;
      save();
    } else if (optionCursor == ROW_WINDOW_MODE) {
      if (windowChoice != windowedMode) applyScreenMode(windowChoice);
    } else if (optionCursor == ROW_KEY_CONFIG) {
      replayMode = OPTION_KEY_CONFIG;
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
      replayMode = OPTION_REPLAY_LIST;
      optionCursor = 0;
      readReplaySlots(slotList);
    }
  }
  if (buttonPressed(0, BTN_DOWN))
    optionCursor = optionCursor == kMainMenuRows - 1 ? 0 : optionCursor + 1;
  if (buttonPressed(0, BTN_UP))
    optionCursor = optionCursor == 0 ? kMainMenuRows - 1 : optionCursor - 1;
  if (anyButtonPressed(0, BTN_LEFT | BTN_RIGHT)) {
    if (optionCursor == ROW_WINDOW_MODE) windowChoice = 1 - windowChoice;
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
  windowedMode = platform::system().windowed() ? 1 : 0;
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

void scOption::drawMainMenu() {
  drawBackdrop();
  const struct {
    const char* text;
    int y;
  } kRows[kMainMenuRows] = {{"Windowmode ", 100}, {"BGM ", 140},   {"SE ", 180},
                            {"KeyConfig", 220},   {"Replay", 260}, {"End", 300}};
  for (int row = 0; row < kMainMenuRows; ++row) {
    drawMenuItem(kRowX, kRows[row].y, kRows[row].text, row == optionCursor, kMarkRed);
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
  fps.draw(kFpsX, kFpsY);
  platform::system().present();
}

void scOption::keyConfigStep() {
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
    for (int number = 1; number <= 10; ++number) {
      // With the default bindings joypad button n gives the button-word bit
      // of its own mask (the keyboard's Z, X, C, A, Left Shift, Q, Escape,
      // K, J and Space give the same bits).
      if (buttonPressed(0, padMaskOfButton(number))) assignPadButton(number, optionCursor);
    }
    // Joypad button 1 stays Shot while the rows are edited.
    bindPadButton(ROW_SHOT, 1);
    return;
  }
  applyShotButton();
  if (buttonPressed(0, BTN_SHOT)) {
    replayMode = OPTION_MAIN_MENU;
    optionCursor = ROW_KEY_CONFIG;
    savedPadButtons = inFileOrder(padButtons);
    bindPadButtons(savedPadButtons);
    save();
  }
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

void scOption::drawKeyConfig() {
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
  fps.draw(kFpsX, kFpsY);
  platform::system().present();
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
      replaySlot = slot;
      nextScene = SCENE_GAME;
      finished = true;
    }
    return;
  }
  if ((shot && optionCursor == ROW_BACK) || anyButtonPressed(0, BTN_BARRIER | BTN_START)) {
    finished = true;
    nextScene = SCENE_TITLE;
    replayMode = OPTION_MAIN_MENU;
  }
}

void scOption::drawReplayList() {
  platform::Graphics& graphics = platform::graphics();
  graphics.clearTarget();
  graphics.drawImage(0, 0, imgPictTitle, true);
  drawReplaySlotRows(slotList, optionCursor, SlotListStyle::ReplayList);
  drawMenuItem(20, 425, "Back", optionCursor == ROW_BACK, kMarkRed);
  fps.draw(kFpsX, kFpsY);
  platform::system().present();
}
