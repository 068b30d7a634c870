// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "scenes/scene.h"
#include "support/headless_fixture.h"

namespace {

// Runs the frame meter against the headless platform, whose log records each draw and font call.
class FpsTest : public qmtest::HeadlessTest {};

TEST_F(FpsTest, FormatsTheRateWithOneDecimalInFourPlaces) {
  struct Case {
    float rate;
    const char* text;
  };
  // The rate is printed with one decimal in a field at least four wide. 7.5 is padded to " 7.5",
  // and 120.25 keeps all five characters as "120.2".
  const Case cases[] = {{60.0f, "60.0"}, {59.94f, "59.9"}, {7.5f, " 7.5"}, {120.25f, "120.2"}};
  FPS fps;
  fps.font = 9;
  for (const Case& c : cases) {
    headless->clearLog();
    fps.rate = c.rate;
    fps.draw(616, 468);
    const auto texts = headless->entries("drawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].args,
              std::string("x=616 y=468 text=") + c.text + " color=255,255,255 font=9 edge=0,0,0");
  }
  headless->clearLog();
  // A rate of 0 means no measurement has been taken yet, and nothing is drawn.
  fps.rate = 0.0f;
  fps.draw(616, 468);
  EXPECT_TRUE(headless->entries("drawText").empty()) << "nothing before the first measurement";
}

// Fifty-nine counted frames leave the rate at 0, and the sixtieth sets it and resets
// framesSinceMeasure. With one present per counted frame the rate reads 60. With two presents per
// counted frame over the next 60 frames it reads 30, so the rate follows the time that passes and
// not the count alone.
TEST_F(FpsTest, MeasuresEverySixtyFrames) {
  FPS fps;
  headless->setClockMicros(1'000);
  fps.reset();
  for (int frame = 1; frame < 60; ++frame) {
    platform::system().present();
    fps.countFrame();
  }
  EXPECT_EQ(fps.rate, 0.0f);
  platform::system().present();
  fps.countFrame();
  EXPECT_EQ(fps.rate, 60.0f);
  EXPECT_EQ(fps.framesSinceMeasure, 0);
  for (int frame = 0; frame < 60; ++frame) {
    platform::system().present();
    platform::system().present();
    fps.countFrame();
  }
  EXPECT_EQ(fps.rate, 30.0f);
}

// Creating a scene makes one size-11 plain font without antialiasing, and destroying it deletes
// that font. The block scope ends the scene before the counts are read.
TEST_F(FpsTest, EverySceneHasASmallPlainFontOfItsOwn) {
  struct Idle : Scene {
    void enter() override {}
    void start() override {}
    void leave() override {}
    void frame() override {}
  };
  { Idle scene; }
  const auto created = headless->entries("createFont");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].args.substr(0, 50), "size=11 thickness=0 type=plain antialiased=0 handl");
  EXPECT_EQ(headless->entries("deleteFont").size(), 1u);
}

}  // namespace
