// SPDX-License-Identifier: MIT
// The real SDL platform on SDL's offscreen display and dummy audio: draw,
// read the picture back, and check what the player would see.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace platform::sdl {
namespace {

// One screenshot pixel as 0..255 channel values, with alpha dropped.
struct Rgb {
  int r, g, b;
};

// A picture file written into the test's game folder, pixel by pixel
// (0xAARRGGBB).
void writePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& pixels) {
  // With ARGB8888, each 0xAARRGGBB value is stored as one uint32. Rows are pitch bytes apart,
  // which can exceed width * 4, so each row is found by byte offset.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = pixels[static_cast<std::size_t>(y * width + x)];
  }
  ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
}

// One second of a quiet 8-bit mono tone at 22050 Hz.
void writeWav(const std::string& path) {
  // Header fields in order: RIFF size is 36 plus the data size; fmt chunk of 16 bytes; format 1
  // (PCM); 1 channel; 22050 Hz; byte rate 22050 (rate x 1 channel x 1 byte); block align 1; 8
  // bits.
  const std::uint32_t samples = 22050;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + samples);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(22050);
  u16(1);
  u16(8);
  out << "data";
  u32(samples);
  for (std::uint32_t i = 0; i < samples; ++i)
    out.put(static_cast<char>(128 + (i % 50 < 25 ? 8 : -8)));
}

// Each test gets a temporary game folder holding two pictures and a tone, an SdlPlatform started
// on it, and a cleared back buffer as the draw target. Pixel checks read a screenshot that is
// saved as PNG and loaded back.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qm_sdl_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    ::mkdir((root_ + "/graphic").c_str(), 0755);
    // Left half opaque green, right half fully transparent blue.
    writePng(root_ + "/graphic/Dot.png", 4, 4,
             {0xFF00FF00, 0xFF00FF00, 0x000000FF, 0x000000FF, 0xFF00FF00, 0xFF00FF00, 0x000000FF,
              0x000000FF, 0xFF00FF00, 0xFF00FF00, 0x000000FF, 0x000000FF, 0xFF00FF00, 0xFF00FF00,
              0x000000FF, 0x000000FF});
    // An opaque (10, 20, 30) picture whose channels make the blend results easy to trace:
    // inverted, it is (245, 235, 225).
    writePng(root_ + "/graphic/plain.png", 2, 2, {0xFF0A141E, 0xFF0A141E, 0xFF0A141E, 0xFF0A141E});
    ::mkdir((root_ + "/sound").c_str(), 0755);
    writeWav(root_ + "/sound/tone.wav");
    platform_ = std::make_unique<SdlPlatform>(root_);
    roles_ = platform_->roles();
    ASSERT_TRUE(roles_.system->start(DisplaySettings{}));
    roles_.graphics->setDrawTarget(kBackBuffer);
    roles_.graphics->clearTarget();
  }

  void TearDown() override {
    if (shot_) SDL_FreeSurface(shot_);
    // The platform is destroyed before its folder is deleted.
    platform_.reset();
    std::system(("rm -rf '" + root_ + "'").c_str());
  }

  // Takes the screenshot every pixel check reads.
  void snap() {
    if (shot_) SDL_FreeSurface(shot_);
    shot_ = nullptr;
    const std::string path = root_ + "/shot.png";
    ASSERT_TRUE(platform_->saveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // Conversion to ARGB8888 lets pixel() read each pixel as one uint32 with red in bits 16 to 23,
    // whatever format IMG_Load produced.
    shot_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(shot_->w, kScreenWidth);
    ASSERT_EQ(shot_->h, kScreenHeight);
  }

  // x and y must lie within the screenshot; no bounds are checked.
  Rgb pixel(int x, int y) const {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(shot_->pixels) + y * shot_->pitch);
    const std::uint32_t p = row[x];
    return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
               static_cast<int>(p & 0xFF)};
  }

  // The tolerance allows for rounding in scaled and blended colours.
  void expectPixel(int x, int y, Rgb expected, int tolerance = 0) const {
    const Rgb got = pixel(x, y);
    EXPECT_NEAR(got.r, expected.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, expected.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, expected.b, tolerance) << "at " << x << "," << y;
  }

  std::string root_;
  std::unique_ptr<SdlPlatform> platform_;
  Platform roles_;
  SDL_Surface* shot_ = nullptr;
};

TEST_F(SdlPlatformTest, DrawsBoxesPicturesWithAlphaAndAdditiveBlending) {
  Graphics& g = *roles_.graphics;
  // A box from (x1, y1) to (x2, y2) covers x1..x2-1 and y1..y2-1: 10..19 is red and 20 is not. The
  // outlined box's inside at (35, 15) stays black.
  g.drawBox(10, 10, 20, 20, Color{255, 0, 0}, true);
  g.drawBox(30, 10, 40, 20, Color{0, 0, 255}, false);
  const ImageHandle dot = g.loadImage("GRAPHIC\\dot.png");
  ASSERT_NE(dot, kNoHandle);
  EXPECT_EQ(g.imageSize(dot), (ImageSize{4, 4}));
  g.drawBox(100, 100, 120, 110, Color{255, 255, 255}, true);
  // Drawn with transparency over white, the left half is green and the clear half shows the white
  // box. Drawn without it at 110, the blue half shows even though its alpha is 0.
  g.drawImage(100, 100, dot, true);
  g.drawImage(110, 100, dot, false);
  // Mirrored, the clear half comes first, so x 100..101 shows white and 102..103 shows green.
  g.drawImageMirrored(100, 105, dot, true);
  g.drawBox(200, 200, 210, 210, Color{100, 0, 0}, true);
  // Additive: (100, 0, 0) plus (100, 50, 0) gives (200, 50, 0). The dot's green half at 205..206
  // reaches (200, 255, 0), and its clear half at 207..208 adds nothing.
  g.setBlendMode(BlendMode::Add, 255);
  g.drawBox(200, 200, 210, 210, Color{100, 50, 0}, true);
  g.drawImage(205, 200, dot, true);
  g.setBlendMode(BlendMode::None, 0);
  // Neither an empty handle nor one that was never issued draws anything.
  g.drawImage(300, 300, kNoHandle, true);
  g.drawImage(300, 300, 12345, true);
  roles_.system->present();
  snap();

  expectPixel(10, 10, {255, 0, 0});
  expectPixel(19, 19, {255, 0, 0});
  expectPixel(20, 20, {0, 0, 0});  // the far corner is outside the box
  expectPixel(30, 10, {0, 0, 255});
  expectPixel(39, 19, {0, 0, 255});
  expectPixel(35, 15, {0, 0, 0});
  expectPixel(101, 100, {0, 255, 0});
  expectPixel(102, 100, {255, 255, 255});  // transparent half shows the box
  expectPixel(112, 100, {0, 0, 255});      // drawn ignoring the alpha
  expectPixel(100, 105, {255, 255, 255});  // mirrored: the clear half is left
  expectPixel(103, 105, {0, 255, 0});
  expectPixel(201, 201, {200, 50, 0});
  expectPixel(205, 201, {200, 255, 0});
  expectPixel(208, 201, {200, 50, 0});
}

TEST_F(SdlPlatformTest, InvertedBlendBrightnessAndTheirPersistence) {
  Graphics& g = *roles_.graphics;
  const ImageHandle plain = g.loadImage("graphic\\plain.png");
  ASSERT_NE(plain, kNoHandle);
  // Inverted, plain (10, 20, 30) draws as 255 minus each channel, (245, 235, 225), whether or not
  // transparency is on.
  g.setBlendMode(BlendMode::InvertedAlpha, 255);
  g.drawImage(0, 0, plain, true);
  g.drawImage(10, 0, plain, false);  // the inverted copy is made once, reused
  // At 128, the inverted colour goes half over black: 245 * 128 / 255 is about 123, and likewise
  // 118 and 113.
  g.setBlendMode(BlendMode::InvertedAlpha, 128);
  g.drawImage(20, 0, plain, true);
  // A black box in inverted mode appears as white at half strength, about 128 in each channel.
  g.drawBox(30, 0, 32, 2, Color{0, 0, 0}, true);
  g.setBlendMode(BlendMode::Alpha, 255);
  // Brightness 128 halves what is drawn: the picture gives (5, 10, 15) and the box gives (100, 50,
  // 25).
  g.setBrightness(128, 128, 128);
  g.drawImage(40, 0, plain, true);
  g.drawBox(50, 0, 52, 2, Color{200, 100, 50}, true);
  g.setBrightness(255, 255, 255);
  g.drawImage(60, 0, plain, true);
  // The inverted copy of a drawable image follows what is drawn into it.
  const ImageHandle layer = g.makeImage(2, 2, false);
  g.setBlendMode(BlendMode::None, 0);
  g.setDrawTarget(layer);
  g.drawBox(0, 0, 2, 2, Color{0, 100, 200}, true);
  g.setDrawTarget(kBackBuffer);
  g.setBlendMode(BlendMode::InvertedAlpha, 255);
  g.drawImage(70, 0, layer, false);
  g.setDrawTarget(layer);
  g.setBlendMode(BlendMode::None, 0);
  g.drawBox(0, 0, 2, 2, Color{50, 0, 0}, true);
  g.setDrawTarget(kBackBuffer);
  g.setBlendMode(BlendMode::InvertedAlpha, 255);
  g.drawImage(80, 0, layer, false);
  snap();

  expectPixel(0, 0, {245, 235, 225});
  expectPixel(10, 0, {245, 235, 225});
  expectPixel(21, 1, {123, 118, 113}, 2);
  expectPixel(31, 1, {128, 128, 128}, 1);
  expectPixel(40, 0, {5, 10, 15}, 1);
  expectPixel(51, 1, {100, 50, 25}, 1);
  expectPixel(60, 0, {10, 20, 30});
  expectPixel(71, 1, {255, 155, 55});
  expectPixel(81, 1, {205, 255, 255});
}

TEST_F(SdlPlatformTest, CapturedScreenDrawsAsACircleGaugeAndRotated) {
  Graphics& g = *roles_.graphics;
  g.drawBox(0, 0, 100, 100, Color{255, 255, 255}, true);
  const ImageHandle capture = g.makeImage(100, 100, false);
  ASSERT_NE(capture, kNoHandle);
  // The white 100 x 100 top-left corner is copied into the image, and then the screen is cleared.
  g.captureScreen(0, 0, 100, 100, capture);
  g.clearTarget();
  // Around (300, 300), 25 shows only the top-right quarter; the checks at 1025 and 1026 show the
  // others stay dark. 100 shows the whole circle at (500, 300), and 0 shows nothing.
  g.drawCircleGauge(300, 300, 25, capture);
  g.drawCircleGauge(500, 300, 100, capture);
  g.drawCircleGauge(300, 100, 0, capture);
  // Drawn into an off-screen image first, then onto the screen.
  const ImageHandle layer = g.makeImage(20, 20, true);
  g.setDrawTarget(layer);
  g.drawBox(0, 0, 20, 10, Color{0, 255, 0}, true);
  g.setDrawTarget(kBackBuffer);
  // A quarter turn of the 20 x 20 layer centred near (100, 400): green must appear just right of x
  // 100 and nothing just left of it.
  g.drawImageRotated(100, 400, 1.0, 3.14159265358979 / 2, layer, true);
  snap();

  expectPixel(320, 270, {255, 255, 255});  // top right: shown
  expectPixel(330, 290, {255, 255, 255});
  expectPixel(280, 270, {0, 0, 0});  // top left: not yet
  expectPixel(320, 330, {0, 0, 0});  // bottom right: not yet
  for (const auto& [x, y] : {std::pair{470, 270}, {530, 270}, {470, 330}, {530, 330}}) {
    expectPixel(x, y, {255, 255, 255});
  }
  expectPixel(300, 90, {0, 0, 0});
  // A quarter turn clockwise moves the picture's green top half to the right.
  expectPixel(105, 400, {0, 255, 0});
  expectPixel(95, 400, {0, 0, 0});
}

TEST_F(SdlPlatformTest, TextDrawsPlainAndOutlined) {
  Fonts& fonts = *roles_.fonts;
  // A size-11 plain font; when no face can be found, the handle is empty and the test is skipped.
  const FontHandle meter = fonts.createFont(FontStyle{11, 0, FontType::Plain, false});
  if (meter == kNoHandle) GTEST_SKIP() << "no font face on this machine";
  // Text over a picture covers only its letters.
  roles_.graphics->drawBox(0, 0, 200, 200, Color{0, 0, 255}, true);
  fonts.drawText(10, 10, "60.0", Color{255, 255, 255}, meter);
  fonts.setDefaultFontType(FontType::Outlined);
  fonts.drawDefaultText(10, 100, "Quillmere", Color{255, 255, 255}, Color{255, 0, 0});
  // Neither an empty handle nor a deleted font draws; rows 200 and 300 lie below the blue box and
  // stay black.
  fonts.drawText(10, 200, "x", kWhite, kNoHandle);
  fonts.deleteFont(meter);
  fonts.drawText(10, 300, "gone", kWhite, meter);
  snap();

  // Counts the pixels that pass the test in a band 24 rows high starting at top, over x 0..199.
  auto count = [this](int top, auto test) {
    int n = 0;
    for (int y = top; y < top + 24; ++y) {
      for (int x = 0; x < 200; ++x) n += test(pixel(x, y)) ? 1 : 0;
    }
    return n;
  };
  auto white = [](Rgb p) { return p.r == 255 && p.g == 255 && p.b == 255; };
  auto red = [](Rgb p) { return p.r > 200 && p.g < 50 && p.b < 50; };
  auto lit = [](Rgb p) { return p.r + p.g + p.b > 0; };
  auto blue = [](Rgb p) { return p.r == 0 && p.g == 0 && p.b == 255; };
  EXPECT_GT(count(8, white), 10);
  // At least 4000 of the band's 4800 pixels are still blue, so the text covered only its letters
  // and left the box around them.
  EXPECT_GT(count(8, blue), 20 * 200);
  EXPECT_GT(count(98, blue), 20 * 200);
  EXPECT_GT(count(98, white), 10);
  // Outlined default text shows both the white fill and the red outline.
  EXPECT_GT(count(98, red), 10);
  EXPECT_EQ(count(200, lit), 0);
  EXPECT_EQ(count(300, lit), 0);
}

TEST_F(SdlPlatformTest, EffectsOverlapOnTheirOwnVoicesAndMissingSoundsDoNothing) {
  Sound& sound = *roles_.sound;
  // The name is given in another letter case and with a backslash; the file on disk is
  // sound/tone.wav.
  const SoundHandle tone = sound.loadEffect("Sound\\TONE.wav", 3);
  ASSERT_NE(tone, kNoHandle);
  for (int i = 0; i < 4; ++i) sound.play(tone, PlayMode::Once);
  sound.setVolume(tone, 128);
  EXPECT_TRUE(sound.isPlaying(tone));
  sound.stop(tone);
  EXPECT_FALSE(sound.isPlaying(tone));

  EXPECT_EQ(sound.loadEffect("sound\\missing.ogg"), kNoHandle);
  EXPECT_EQ(sound.loadMusic("sound\\missing.mp3"), kNoHandle);
  // A WAV file is not accepted as music, so loadMusic gives an empty handle.
  EXPECT_EQ(sound.loadMusic("sound\\tone.wav"), kNoHandle);
  sound.play(kNoHandle, PlayMode::Loop);
  sound.setVolume(kNoHandle, 10);
  EXPECT_FALSE(sound.isPlaying(kNoHandle));
  sound.deleteAllSounds();
  EXPECT_FALSE(sound.isPlaying(tone));
}

TEST_F(SdlPlatformTest, ClosingTheWindowEndsAndF11SwitchesTheMode) {
  System& system = *roles_.system;
  EXPECT_TRUE(system.processMessages());
  EXPECT_TRUE(system.windowed());
  // An F11 key-down switches the window mode on the next processMessages.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F11;
  SDL_PushEvent(&key);
  EXPECT_TRUE(system.processMessages());
  EXPECT_FALSE(system.windowed());
  system.setWindowed(true);
  EXPECT_TRUE(system.windowed());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(system.processMessages());
  // Once a quit has been seen, processMessages keeps returning false.
  EXPECT_FALSE(system.processMessages());
}

TEST_F(SdlPlatformTest, JoypadWordsFollowHatStickAndButtonsAndDropToZeroWhenPulled) {
  System& system = *roles_.system;
  Input& input = *roles_.input;
  // A virtual pad with 2 axes, 32 buttons and 1 hat.
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 32, 1);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(device);
  ASSERT_NE(pad, nullptr);
  system.processMessages();
  EXPECT_EQ(input.joypadWord(0), 0);
  EXPECT_EQ(input.joypadWord(1), 0);

  SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_LEFTUP);
  SDL_JoystickSetVirtualButton(pad, 0, 1);
  SDL_JoystickSetVirtualButton(pad, 9, 1);
  SDL_JoystickSetVirtualButton(pad, 30, 1);  // beyond the word: ignored
  system.processMessages();
  // The hat's left-up sets kPadLeft | kPadUp, and button n sets 0x0010 << n, so buttons 0 and 9
  // give 0x0010 and 0x2000.
  EXPECT_EQ(input.joypadWord(0), kPadLeft | kPadUp | 0x0010 | (0x0010 << 9));

  SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_CENTERED);
  SDL_JoystickSetVirtualButton(pad, 0, 0);
  SDL_JoystickSetVirtualButton(pad, 9, 0);
  // Axis 20000 counts as right, while 8000 on the other axis counts as centred, so the dead zone
  // edge lies between them.
  SDL_JoystickSetVirtualAxis(pad, 0, 20000);  // right, past the dead zone
  SDL_JoystickSetVirtualAxis(pad, 1, 8000);   // slightly down: inside it
  system.processMessages();
  EXPECT_EQ(input.joypadWord(0), kPadRight);

  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(device);
  system.processMessages();
  // Once detached, the pad reads 0 again; the index kPadCount, one past the last pad, reads 0 too.
  EXPECT_EQ(input.joypadWord(0), 0);
  EXPECT_EQ(input.joypadWord(kPadCount), 0);
}

// A player on a machine without a sound card sees nothing on the terminal:
// not the sound library's complaints while SDL tries it, not the game's
// developer notes. --verbose lets the notes through.
TEST(SdlQuietStart, NothingOnStandardErrorUnlessVerbose) {
  const char* const savedDriver = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = savedDriver != nullptr ? savedDriver : "";
  for (const bool verbose : {false, true}) {
    // Forcing the alsa driver makes SDL try real sound hardware, which is where the complaints
    // would come from.
    setenv("SDL_AUDIODRIVER", "alsa", 1);  // no card here: SDL falls back to silence
    SdlOptions options;
    options.verbose = verbose;
    // Standard error is captured until GetCapturedStderr, which covers everything printed from
    // start to shutdown.
    testing::internal::CaptureStderr();
    {
      // The inner scope destroys the platform before the capture ends, so anything printed on
      // destruction also counts.
      SdlPlatform sdl(".", options);
      sdl.install();
      // install makes this platform the one that platform::system() returns.
      ASSERT_TRUE(platform::system().start(DisplaySettings{}));
      platform::system().debugLog("a developer's note");
      platform::system().shutdown();
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    if (verbose) {
      EXPECT_NE(printed.find("a developer's note"), std::string::npos) << printed;
    } else {
      EXPECT_EQ(printed, "");
    }
  }
  if (savedDriver != nullptr) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

// A display that refuses a mode: the game goes on in the mode it has (a
// window, when full screen is refused at the start), and one line on
// standard error says what failed.
TEST(SdlRefusedScreenMode, TheGameKeepsItsModeAndSaysWhyOnOneLine) {
  SdlOptions options;
  // With this option, every switch of screen mode is refused.
  options.screenModesRefused = true;
  const struct {
    bool startWindowed;
    std::string line;
  } cases[] = {
      {true, "quillmere: cannot switch to full screen: the display offers no such mode\n"},
      {false, "quillmere: cannot open full screen: the display offers no such mode\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startWindowed ? "started in a window" : "started in full screen");
    testing::internal::CaptureStderr();
    std::string printed;
    {
      SdlPlatform sdl(".", options);
      System& system = *sdl.roles().system;
      DisplaySettings settings;
      settings.windowed = c.startWindowed;
      ASSERT_TRUE(system.start(settings));
      // Started in a window, the switch to full screen fails. Started in full screen, the start
      // falls back to a window. Either way the game ends up windowed, and exactly one line is
      // printed.
      if (c.startWindowed) system.setWindowed(false);
      EXPECT_TRUE(system.windowed());
      EXPECT_TRUE(system.processMessages());
      system.present();
      system.shutdown();
      // The capture ends inside the scope, before the platform is destroyed.
      printed = testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(printed, c.line);
  }
}

}  // namespace
}  // namespace platform::sdl
