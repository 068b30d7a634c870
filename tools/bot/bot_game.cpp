// SPDX-License-Identifier: MIT
#include "bot_game.h"

#include <cstdlib>

#include "app/game_run.h"
#include "assets/digit_string.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "enemies/stage1l.h"
#include "platform/headless/headless_platform.h"
#include "scenes/sc_game.h"

BotGame::BotGame(std::vector<std::uint8_t> recorded)
    : run_(std::make_unique<GameRun>(GameTape{ReplayMode::Slot, std::move(recorded), {}})) {}

BotGame::~BotGame() = default;

void BotGame::step(std::uint8_t byte) {
  // A frame in a menu takes no byte: the one waiting stays for the next.
  ReplayTape& tape = replayTape;
  if (tape.replayCursor >= static_cast<int>(tape.replayBytes.size())) {
    tape.replayBytes.push_back(byte);
  }
  run_->step();
}

void BotGame::takeContinue(platform::headless::HeadlessPlatform& keys) {
  replayTape.replayMode = ReplayMode::Live;
  for (const bool shot : {false, true}) {
    keys.setKey(KEY_Z, shot);
    run_->step();
  }
  keys.setKey(KEY_Z, false);
  replayTape.replayMode = ReplayMode::Slot;
}

bool BotGame::over() const { return run_->over(); }

// Every byte handed in was taken: the game stops before a frame that would
// leave one waiting, and the frame that opens the continue menu takes its
// byte without moving the cursor on.
std::vector<std::uint8_t> BotGame::inputs() const { return replayTape.replayBytes; }

Gamemain& BotGame::session() { return run_->session(); }

long BotGame::frames() const { return run_->frames(); }

ReplayRunResult BotGame::result() const { return run_->result(); }

bool BotGame::inSecondHalf() {
  return dynamic_cast<STAGE1L*>(run_->session().stage.get()) != nullptr;
}

long long scoreValue() { return std::atoll(sessionState.scoreDigits.str().c_str()); }
