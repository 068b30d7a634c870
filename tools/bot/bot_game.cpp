// SPDX-License-Identifier: MIT
#include "bot_game.h"

#include <cstdlib>

#include "app/replay_runner.h"
#include "assets/digit_string.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "enemies/stage1l.h"
#include "platform/headless/headless_platform.h"
#include "scenes/sc_game.h"

BotGame::BotGame(std::vector<std::uint8_t> recorded) {
  resetForReplay();
  replayMode = 1;
  replayBytes = std::move(recorded);
  game_ = std::make_unique<scGame>();
  game_->enter();
  game_->start();
}

BotGame::~BotGame() {
  game_->leave();
  game_.reset();
  replayMode = 0;
}

void BotGame::step(std::uint8_t byte) {
  // A frame in a menu takes no byte: the one waiting stays for the next.
  if (replayCursor >= static_cast<int>(replayBytes.size())) replayBytes.push_back(byte);
  readInput();
  game_->frame();
  ++frames_;
}

void BotGame::takeContinue(platform::headless::HeadlessPlatform& keys) {
  replayMode = 0;
  for (const bool shot : {false, true}) {
    keys.setKey(KEY_Z, shot);
    readInput();
    game_->frame();
    ++frames_;
  }
  keys.setKey(KEY_Z, false);
  replayMode = 1;
}

bool BotGame::over() const {
  return game_->finished || gamePhase == PHASE_CONTINUE_MENU || gamePhase == PHASE_CLEAR ||
         gamePhase == PHASE_REPLAY_END;
}

// Every byte handed in was taken: the game stops before a frame that would
// leave one waiting, and the frame that opens the continue menu takes its
// byte without moving the cursor on.
std::vector<std::uint8_t> BotGame::inputs() const { return replayBytes; }

Gamemain& BotGame::session() { return game_->session; }

bool BotGame::inSecondHalf() {
  return dynamic_cast<STAGE1L*>(game_->session.stage.get()) != nullptr;
}

long long scoreValue() { return std::atoll(scoreDigits.str().c_str()); }
