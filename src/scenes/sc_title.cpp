// SPDX-License-Identifier: MIT
#include "scenes/sc_title.h"

#include <string>

#include "assets/catalogue.h"
#include "assets/graphic_map.h"
#include "assets/sprite_text.h"
#include "core/frame_command.h"
#include "core/game_setup.h"
#include "core/input.h"
#include "core/practice.h"
#include "core/state_hash.h"
#include "frontend/config_file.h"
#include "frontend/demo.h"
#include "frontend/event_screens.h"
#include "frontend/how_to_play.h"
#include "frontend/keyboard_file.h"
#include "frontend/language.h"
#include "frontend/practice_labels.h"
#include "frontend/replay_file.h"
#include "platform/platform.h"
#include "session/ranking.h"

namespace {

constexpr int kConfirmationScreen = 2;
constexpr int kHowToPlayScreen = 3;
constexpr int kItems = 3;
// The menu's labels are part of the title picture; the marker moves.
constexpr int kMarkerX = 440;
constexpr int kMarkerY = 279;
constexpr int kMarkerStep = 72;
constexpr int kIdleFramesBeforeDemo = 900;
// "START" and below it the five practice sections.
constexpr int kConfirmationRows = 1 + kPracticeSections;
constexpr int kPracticeX = 50;
constexpr int kPracticeIndent = 20;
constexpr int kPracticeHeadingY = 290;
constexpr int kPracticeFirstRowY = 318;
constexpr int kPracticeRowStep = 24;

void stopTitleMusic() { stopMusic(bgmTitle); }

}  // namespace

void scTitle::enter() { applyTitleSettings(); }

void scTitle::start() {
  menuItem = program.titleMenuMemory;
  startScreen = 0;
  idleFrames = 0;
  replayTape.replayMode = ReplayMode::Live;
  gameSetup.replaySlot = 0;
  confirmationRow = 0;
  // Back on the title, a practice is over.
  gameSetup.practiceSection.reset();
  if (program.howToPlayFirst) {
    program.howToPlayFirst = false;
    startScreen = kHowToPlayScreen;
  }
  if (!platform::sound().isPlaying(bgmTitle)) {
    platform::sound().play(bgmTitle, platform::PlayMode::Loop, true);
  }
}

void scTitle::leave() {
  if (startScreen != 0 || replayTape.replayMode == ReplayMode::Demo) return;
  if (menuItem == TITLE_OPTION) {
    program.nextScene = SceneCode::Option;
    program.titleMenuMemory = TITLE_OPTION;
  } else if (menuItem == TITLE_QUIT) {
    program.nextScene = SceneCode::Quit;
    stopTitleMusic();
  }
}

std::optional<int> scTitle::menuCursor() const {
  if (startScreen == kHowToPlayScreen) return std::nullopt;
  return startScreen == 0 ? menuItem : confirmationRow;
}

// A frame shows the screen it began on.
void scTitle::frame() {
  const int shown = startScreen;
  if (startScreen == 0) {
    menuStep();
  } else if (startScreen == kHowToPlayScreen) {
    howToPlayStep();
  } else {
    confirmationStep();
  }
  drawScreen(shown);
}

void scTitle::draw() const { drawScreen(startScreen); }

void scTitle::drawScreen(int screen) const {
  if (screen == 0) {
    drawMenu();
  } else if (screen == kHowToPlayScreen) {
    drawHowToPlay();
  } else {
    drawConfirmation();
  }
}

void scTitle::hashState(StateHasher& hasher) {
  Scene::hashState(hasher);
  for (const int value : {menuItem, startScreen, idleFrames, confirmationRow}) hasher.add(value);
}

// The page waits for any key, without a demo; leaving it writes the
// keyboard file, so the next start is no first start.
void scTitle::howToPlayStep() {
  if (anyKeyOrButtonPressed()) {
    startScreen = 0;
    saveKeyboardKeys(keyboardKeys);
  }
}

void scTitle::menuStep() {
  const bool shot = buttonPressed(0, BTN_SHOT);
  if (shot && menuItem != TITLE_START) finished = true;

  if (buttonPressed(0, BTN_DOWN)) menuItem = (menuItem + 1) % kItems;
  if (buttonPressed(0, BTN_UP)) menuItem = (menuItem + 2) % kItems;
  if (shot && menuItem == TITLE_START) {
    startScreen = kConfirmationScreen;
    program.titleMenuMemory = TITLE_START;
  }
  // The first cancel selects quit, the second quits.
  if (anyButtonPressed(0, BTN_BARRIER | BTN_START)) {
    if (menuItem == TITLE_QUIT) finished = true;
    menuItem = TITLE_QUIT;
  }
  countIdleFrame();
}

void scTitle::confirmationStep() {
  // Below "START" the sections to practise: UP and DOWN choose among them,
  // SHOT starts the chosen one.
  if (buttonPressed(0, BTN_DOWN)) confirmationRow = (confirmationRow + 1) % kConfirmationRows;
  if (buttonPressed(0, BTN_UP)) {
    confirmationRow = (confirmationRow + kConfirmationRows - 1) % kConfirmationRows;
  }
  if (buttonPressed(0, BTN_SHOT)) {
    program.nextScene = SceneCode::Game;
    finished = true;
    gameSetup.difficultyByte = kDifficultyOfNewGame;
    gameSetup.practiceSection = practiceSectionOfIndex(confirmationRow - 1);
  }
  if (anyButtonPressed(0, BTN_BARRIER | BTN_START)) {
    startScreen = 0;
    menuItem = TITLE_START;
    confirmationRow = 0;
  }
}

void scTitle::drawConfirmation() const {
  platform::Graphics& graphics = platform::graphics();
  graphics.clearTarget();
  graphics.drawImage(0, 0, imgPictTitle, true);
  drawMenuItem(50, 200, "START", confirmationRow == 0, kMarkRed);
  drawHint(50, 250, kStartConfirmationHint);
  drawPracticeRows();
}

// The sections in the player's language under their heading, in the free
// floor below the window; the chosen one in the menus' red.
void scTitle::drawPracticeRows() const {
  platform::Fonts& fonts = platform::fonts();
  fonts.drawDefaultText(kPracticeX, kPracticeHeadingY, inLanguage(kPracticeWord), platform::kWhite);
  for (int i = 0; i < kPracticeSections; ++i) {
    const auto section = practiceSectionOfIndex(i);
    const bool chosen = confirmationRow == i + 1;
    fonts.drawDefaultText(kPracticeX + kPracticeIndent, kPracticeFirstRowY + kPracticeRowStep * i,
                          inLanguage(practiceSectionWords(*section)),
                          chosen ? kMarkRed : platform::kWhite);
  }
}

void scTitle::drawMenu() const {
  platform::Graphics& graphics = platform::graphics();
  graphics.clearTarget();
  graphics.drawImage(0, 0, imgPictTitle, true);
  graphics.drawImage(0, 0, graphicHandle("sys\\title.png"), true);
  graphics.drawImage(kMarkerX, kMarkerY + kMarkerStep * menuItem, graphicHandle("sys\\choice.png"),
                     true);
  platform::fonts().drawDefaultText(550, 440, "Ver 2.00", platform::kWhite);
  drawRanking();
}

// The best score first, on a half-transparent black box.
void scTitle::drawRanking() const {
  platform::Graphics& graphics = platform::graphics();
  graphics.setBlendMode(platform::BlendMode::Alpha, 128);
  graphics.drawBox(15, 295, 177, 465, platform::kBlack, true);
  graphics.setBlendMode(platform::BlendMode::None, 255);
  graphics.setBrightness(255, 255, 255);
  int row = 0;
  for (auto entry = ranking.rbegin(); entry != ranking.rend(); ++entry, ++row) {
    const std::string text = entry->name + ' ' + entry->score.str();
    drawSpriteText(20, 300 + 16 * row, text.c_str(), false);
  }
}

void scTitle::countIdleFrame() {
  if ((buttonsNow() & kButtonsWatchedByDemos) != 0) idleFrames = 0;
  idleFrames += 1;
  if (idleFrames <= kIdleFramesBeforeDemo) return;
  // The clock's seconds pick the demo.
  if (!loadDemo(platform::system().localTime().second % kDemoCount)) {
    // No demo to show: the title waits another 900 frames.
    idleFrames = 0;
    return;
  }
  finished = true;
  replayTape.replayMode = ReplayMode::Demo;
  program.nextScene = SceneCode::Game;
  stopTitleMusic();
}
