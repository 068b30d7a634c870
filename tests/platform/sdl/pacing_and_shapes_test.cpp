// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/key_names.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/scan_codes.h"
#include "platform/sdl/sdl_input.h"

namespace platform::sdl {
namespace {

TEST(FramePacerTest, FramesStartExactlySixtyTimesASecondWithoutDrift) {
  FramePacer pacer(1'000'000, 60);
  std::uint64_t now = 5'000'000;
  std::uint64_t start = 0;
  for (int frame = 0; frame < 600; ++frame) {
    start = pacer.nextFrameStart(now);
    now = start;  // the game waited exactly until the start
  }
  EXPECT_EQ(start, 5'000'000u + 10'000'000u);
}

TEST(FramePacerTest, ShortLateFramesAreMadeUpLongStallsStartAfresh) {
  FramePacer pacer(60'000, 60);  // 1000 ticks a frame
  EXPECT_EQ(pacer.nextFrameStart(0), 1000u);
  // 1.5 frames late: the next frame starts at once, the schedule holds.
  EXPECT_EQ(pacer.nextFrameStart(2500), 2000u);
  EXPECT_EQ(pacer.nextFrameStart(2600), 3000u);
  // A stall of ten frames: no burst of frames to catch up.
  EXPECT_EQ(pacer.nextFrameStart(13000), 14000u);
  EXPECT_EQ(pacer.nextFrameStart(14000), 15000u);
}

TEST(ScanCodeTest, KeysMapToTheClassicCodesTheBindingsUse) {
  const struct {
    SDL_Scancode key;
    int code;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_1, 2},       {SDL_SCANCODE_0, 11},
      {SDL_SCANCODE_Q, 16},         {SDL_SCANCODE_P, 25},      {SDL_SCANCODE_RETURN, 28},
      {SDL_SCANCODE_A, 30},         {SDL_SCANCODE_J, 36},      {SDL_SCANCODE_K, 37},
      {SDL_SCANCODE_LSHIFT, 42},    {SDL_SCANCODE_Z, 44},      {SDL_SCANCODE_X, 45},
      {SDL_SCANCODE_C, 46},         {SDL_SCANCODE_RSHIFT, 54}, {SDL_SCANCODE_SPACE, 57},
      {SDL_SCANCODE_F1, 59},        {SDL_SCANCODE_F10, 68},    {SDL_SCANCODE_KP_7, 71},
      {SDL_SCANCODE_KP_PERIOD, 83}, {SDL_SCANCODE_UP, 200},    {SDL_SCANCODE_LEFT, 203},
      {SDL_SCANCODE_RIGHT, 205},    {SDL_SCANCODE_DOWN, 208},  {SDL_SCANCODE_MUTE, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(classicScanCode(c.key), c.code) << SDL_GetScancodeName(c.key);
  }
}

// The headless platform and the keyboard file name keys from the shared
// table: every key of it must be named as SDL names it, and each code must
// lead to its SDL key and back.
TEST(ScanCodeTest, TheSharedKeyNamesAreSdlsOwn) {
  const SdlInput input;
  const std::vector<int> codes = namedKeyCodes();
  ASSERT_GT(codes.size(), 100U);
  int namedBySdl = 0;
  for (const int code : codes) {
    const SDL_Scancode key = sdlScanCode(code);
    ASSERT_NE(key, SDL_SCANCODE_UNKNOWN) << code;
    EXPECT_EQ(classicScanCode(key), code);
    const std::string sdlName = SDL_GetScancodeName(key);
    if (!sdlName.empty()) {
      EXPECT_EQ(sdlName, keyNameOfCode(code)) << code;
      namedBySdl += 1;
    }
    EXPECT_EQ(input.keyName(code), keyNameOfCode(code)) << code;
    EXPECT_EQ(keyCodeOfName(keyNameOfCode(code)), code) << code;
  }
  EXPECT_GT(namedBySdl, 100);
  EXPECT_EQ(input.keyName(0), "");
  EXPECT_EQ(input.keyName(0x54), "") << "no key of the classic keyboard has this code";
  // A few by heart, as the keyboard screen shows them.
  EXPECT_EQ(input.keyName(42), "Left Shift");
  EXPECT_EQ(input.keyName(1), "Escape");
  EXPECT_EQ(input.keyName(200), "Up");
  EXPECT_EQ(input.keyName(28), "Return");
}

}  // namespace
}  // namespace platform::sdl
