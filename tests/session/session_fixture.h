// A headless platform and every global of the game back to program start.
#pragma once

#include <gtest/gtest.h>

#include "app/input.h"
#include "assets/digit_string.h"
#include "assets/effect_pool.h"
#include "platform/headless/headless_platform.h"
#include "session/session_globals.h"

class SessionTest : public ::testing::Test {
 protected:
  // Runs that play whole replays switch the call log off.
  explicit SessionTest(bool recordLog = true) : headless({.root = ".", .recordLog = recordLog}) {
    headless.install();
    resetInputGlobals();
    resetScoreGlobals();
    resetEffectGlobals();
    resetSessionGlobals();
  }
  ~SessionTest() override {
    resetSessionGlobals();
    resetInputGlobals();
  }

  // Holds exactly these keys from the next readInput on.
  void holdKeys(std::initializer_list<int> keys) {
    headless.releaseAll();
    for (int key : keys) headless.setKey(key, true);
    readInput();
  }

  platform::headless::HeadlessPlatform headless;
};
