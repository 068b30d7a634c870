// SPDX-License-Identifier: MIT
// A headless platform and every global of the game back to program start.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/digit_string.h"
#include "assets/effect_pool.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "platform/globals_reset.h"
#include "platform/headless/headless_platform.h"
#include "session/gamemain.h"

class SessionTest : public ::testing::Test {
 protected:
  // Runs that play whole replays switch the call log off; those that need
  // the game's data files (the dialogues) run in the game folder.
  explicit SessionTest(bool recordLog = true, const char* root = ".")
      : headless({.root = root, .recordLog = recordLog}) {
    headless.install();
    resetGameGlobals();
  }
  ~SessionTest() override { resetGameGlobals(); }

  // Holds exactly these keys in the next frame: the input read, and the
  // frame's command made from it.
  void holdKeys(std::initializer_list<int> keys) { holdKeys(std::vector<int>(keys)); }
  void holdKeys(const std::vector<int>& keys) {
    headless.releaseAll();
    for (int key : keys) headless.setKey(key, true);
    readInput();
    makeFrameCommand(ReplayByteMeaning::Play);
  }

  // What the game scene's step does after the session's update and after
  // the ticks: the phase asked for is applied.
  static void applyPhaseRequest() {
    if (const auto next = takePhaseRequest()) sessionState.gamePhase = *next;
  }

  // A session reset for a new game, published as the game scene does.
  std::unique_ptr<Gamemain> startSession() {
    auto game = std::make_unique<Gamemain>();
    inPlay.thePlayer = &game->player;
    inPlay.enemyList = &game->enemyList;
    inPlay.enemyBulletList = &game->enemyBulletList;
    inPlay.shotList = &game->shotList;
    game->resetSession();
    return game;
  }

  platform::headless::HeadlessPlatform headless;
};
