// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/headless_fixture.h"

namespace {

using platform::ImageSize;
using platform::kNoHandle;
using qmtest::HeadlessTest;

class HeadlessPlatformTest : public HeadlessTest {};

TEST_F(HeadlessPlatformTest, PictureSizesComeFromTheFileHeaders) {
  // Sizes come only from header bytes. A PNG cut to 20 bytes, plain text, and a JPEG holding only
  // its start and end markers with no frame all give no size and no handle.
  putFile("graphic\\a.png", qmtest::pngHeader(640, 480));
  putFile("graphic\\b.jpg", qmtest::jpegHeader(96, 40));
  putFile("graphic\\c.jpg", qmtest::jpegHeader(15, 300, true));
  putFile("graphic\\short.png", qmtest::pngHeader(8, 8).substr(0, 20));
  putFile("graphic\\text.png", "not a picture at all");
  putFile("graphic\\noframe.jpg", std::string("\xFF\xD8\xFF\xD9", 4));
  struct Case {
    const char* path;
    ImageSize size;
    bool loads;
  };
  const Case cases[] = {
      {"graphic\\a.png", {640, 480}, true},
      {"GRAPHIC\\B.JPG", {96, 40}, true},
      {"graphic\\c.jpg", {15, 300}, true},
      {"graphic/a.png", {640, 480}, true},
      {"graphic\\short.png", {}, false},
      {"graphic\\text.png", {}, false},
      {"graphic\\noframe.jpg", {}, false},
      {"graphic\\missing.png", {}, false},
      {"graphic", {}, false},
  };
  // Lookup ignores case and accepts either slash, and imagePath gives back the path as it was
  // asked for. A missing file or a folder fails, and imageSize of kNoHandle is the empty size.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto image = platform::graphics().loadImage(c.path);
    EXPECT_EQ(image != kNoHandle, c.loads);
    EXPECT_EQ(platform::graphics().imageSize(image), c.size);
    if (c.loads) {
      EXPECT_EQ(headless->imagePath(image), c.path);
    }
  }
}

TEST_F(HeadlessPlatformTest, CellsShareTheFileAndFailTogether) {
  putPicture("font.png", 128, 90);
  // One file is cut into 96 distinct handles of 8 by 15 each. When the file is missing, every
  // requested cell is kNoHandle, so callers get a vector of the asked length either way.
  const auto cells = platform::graphics().loadImageCells("font.png", 96, 16, 6, 8, 15);
  ASSERT_EQ(cells.size(), 96u);
  for (auto cell : cells) {
    EXPECT_NE(cell, kNoHandle);
    EXPECT_EQ(platform::graphics().imageSize(cell), (ImageSize{8, 15}));
  }
  EXPECT_NE(cells.front(), cells.back());
  const auto missing = platform::graphics().loadImageCells("none.png", 4, 2, 2, 8, 8);
  EXPECT_EQ(missing, std::vector<int>(4, kNoHandle));
}

TEST_F(HeadlessPlatformTest, DeletedImagesAreForgotten) {
  putPicture("a.png");
  const auto loaded = platform::graphics().loadImage("a.png");
  const auto made = platform::graphics().makeImage(640, 320, true);
  EXPECT_EQ(platform::graphics().imageSize(made), (ImageSize{640, 320}));
  platform::graphics().deleteImage(loaded);
  EXPECT_EQ(platform::graphics().imageSize(loaded), ImageSize{});
  // deleteAllImages also forgets images made with makeImage, and a reload after a delete gets a
  // fresh handle, so an old handle never names the new picture.
  platform::graphics().deleteAllImages();
  EXPECT_EQ(platform::graphics().imageSize(made), ImageSize{});
  EXPECT_NE(platform::graphics().loadImage("a.png"), loaded) << "handles are never reused";
}

TEST_F(HeadlessPlatformTest, SixtyFramesTakeExactlyOneSecond) {
  headless->setClockMicros(5);
  for (int second = 1; second <= 3; ++second) {
    // Every 60 presents add exactly 1,000,000 microseconds with no drift, so starting from 5,
    // three seconds give 3,000,005. The 181st present then adds 16,666, the rounded-down sixtieth
    // of a second.
    for (int frame = 0; frame < 60; ++frame) platform::system().present();
    EXPECT_EQ(platform::system().microseconds(), 5 + second * 1'000'000);
  }
  EXPECT_EQ(headless->presentCount(), 180);
  platform::system().present();
  EXPECT_EQ(headless->clockMicros(), 5 + 3'000'000 + 16'666);
}

TEST_F(HeadlessPlatformTest, EffectsPlayForOneFrameAndMusicUntilStopped) {
  // The names on disk and the names asked for differ in case (CLOCK.mp3 against clock.MP3) and
  // still match; soundPath keeps the asked spelling.
  putFile("sound\\SE\\shot.ogg");
  putFile("sound\\BGM\\CLOCK.mp3");
  auto& sound = platform::sound();
  const auto effect = sound.loadEffect("sound\\SE\\shot.ogg", 3);
  const auto music = sound.loadMusic("sound\\BGM\\clock.MP3");
  EXPECT_EQ(sound.loadEffect("sound\\SE\\none.ogg", 3), kNoHandle);
  ASSERT_NE(effect, kNoHandle);
  ASSERT_NE(music, kNoHandle);

  sound.play(effect, platform::PlayMode::Once);
  sound.play(music, platform::PlayMode::Loop);
  EXPECT_TRUE(sound.isPlaying(effect));
  // A Once effect stops at the next present, while looped music keeps playing until stop.
  platform::system().present();
  EXPECT_FALSE(sound.isPlaying(effect));
  EXPECT_TRUE(sound.isPlaying(music));
  sound.stop(music);
  EXPECT_FALSE(sound.isPlaying(music));

  EXPECT_EQ(headless->soundVolume(music), 255);
  sound.setVolume(music, 63);
  sound.setLoopPointMs(music, 20000);
  EXPECT_EQ(headless->soundVolume(music), 63);
  EXPECT_EQ(headless->soundLoopPointMs(music), 20000);
  EXPECT_EQ(headless->soundPath(music), "sound\\BGM\\clock.MP3");
  sound.play(kNoHandle, platform::PlayMode::Once);  // quietly nothing
  // A new sound's volume is 255; once all sounds are deleted, the volume query answers -1 for the
  // old handle.
  sound.deleteAllSounds();
  EXPECT_EQ(headless->soundVolume(music), -1);
}

TEST_F(HeadlessPlatformTest, LogNamesTheCallItsArgumentsAndThePicture) {
  putPicture("graphic\\a.png");
  const auto image = platform::graphics().loadImage("graphic\\a.png");
  // Clearing the log drops the loading entries, so only the two draws remain, including the one
  // with kNoHandle. Arguments are written as name=value, with doubles in shortest form and
  // booleans as 1 or 0, and the drawn picture's file is kept as path.
  headless->clearLog();
  platform::graphics().drawImageRotated(320.0, 240.5, 1.0, 0.0, image, true);
  platform::graphics().drawImage(1, 2, kNoHandle, false);
  ASSERT_EQ(headless->log().size(), 2u);
  const auto& rotated = headless->log()[0];
  EXPECT_EQ(rotated.op, "drawImageRotated");
  EXPECT_EQ(rotated.args, "x=320 y=240.5 scale=1 rad=0 image=" + std::to_string(image) +
                              " transparent=1 mirrored=0");
  EXPECT_EQ(rotated.path, "graphic\\a.png");
  EXPECT_EQ(headless->entries("drawImage").at(0).args, "x=1 y=2 image=-1 transparent=0");
}

TEST_F(HeadlessPlatformTest, FilesGoThroughTheGameFolderAndAreLogged) {
  // readLine strips the \r\n ending. The log keeps each path as the call spelled it, and readAll
  // adds no openRead entry, so the one openRead is the explicit one.
  putFile("data\\1-1.dat", "first\r\nsecond\n");
  auto& files = platform::files();
  const auto file = files.openRead("DATA\\1-1.dat");
  std::string line;
  ASSERT_TRUE(files.readLine(file, line, 256));
  EXPECT_EQ(line, "first");
  files.close(file);
  EXPECT_TRUE(files.writeAll("cfm.txt", {'f'}));
  EXPECT_EQ(files.readAll("cfm.txt"), (std::vector<std::uint8_t>{'f'}));
  const auto opened = headless->entries("openRead");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].path, "DATA\\1-1.dat");
  EXPECT_EQ(headless->entries("readLine").at(0).path, "DATA\\1-1.dat");
  EXPECT_EQ(headless->entries("writeAll").size(), 1u);
}

TEST_F(HeadlessPlatformTest, InjectedInputAndTheCloseButton) {
  // Injected keys and pad words stay until releaseAll, and a pad never set reads 0.
  // processMessages answers true until requestClose.
  headless->setKey(44, true);
  headless->setPad(1, 0x0010);
  platform::KeyboardState keys{};
  platform::input().readKeyboard(keys);
  EXPECT_EQ(keys[44], 1);
  EXPECT_EQ(platform::input().joypadWord(1), 0x0010);
  EXPECT_EQ(platform::input().joypadWord(4), 0);
  headless->releaseAll();
  platform::input().readKeyboard(keys);
  EXPECT_EQ(keys[44], 0);

  EXPECT_TRUE(platform::system().processMessages());
  headless->requestClose();
  EXPECT_FALSE(platform::system().processMessages());
}

TEST_F(HeadlessPlatformTest, LocalTimeIsWhatTheTestSets) {
  headless->setLocalTime({2026, 12, 13, 9, 30, 5});
  const auto now = platform::system().localTime();
  EXPECT_EQ(now.year, 2026);
  EXPECT_EQ(now.minute, 30);
  EXPECT_EQ(now.second, 5);
}

TEST_F(HeadlessPlatformTest, AFileWrittenHereIsDatedByTheLocalTimeOfItsWriting) {
  // A file put by the test keeps the machine's modification time. writeAll instead stamps a file
  // with the headless local time at the moment of writing, so setting the time again afterwards
  // does not change it. The lookup ignores case, and a missing file gives no time.
  putFile("replay\\old.rpy");
  const auto machineDate = platform::files().lastWriteTime("replay\\old.rpy");
  ASSERT_TRUE(machineDate);
  EXPECT_NE(machineDate->year, 1970) << "a file from elsewhere keeps the machine's date";

  headless->setLocalTime({2001, 2, 3, 4, 5, 6});
  ASSERT_TRUE(platform::files().writeAll("replay\\new.rpy", {1}));
  headless->setLocalTime({2001, 2, 3, 4, 5, 7});
  const auto written = platform::files().lastWriteTime("REPLAY\\NEW.RPY");
  ASSERT_TRUE(written);
  EXPECT_EQ((std::vector<int>{written->year, written->month, written->day, written->hour,
                              written->minute, written->second}),
            (std::vector<int>{2001, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(platform::files().lastWriteTime("replay\\none.rpy"));
}

TEST_F(HeadlessPlatformTest, DrawnTextsKeepTheBrightnessOrTheirColourOnlyWhileRecorded) {
  using platform::headless::DrawnText;
  // Text recording is off until recordTexts(true), so this draw leaves nothing.
  platform::graphics().textDrawn(1, 2, "unseen", 8);
  EXPECT_TRUE(headless->texts().empty()) << "texts are off at first";

  headless->recordTexts(true);
  platform::graphics().textDrawn(10, 20, "PAUSE", 8);
  platform::graphics().setBrightness(40, 300, -5);
  // Each entry holds the text, position, colour and width. textDrawn takes its colour from the
  // brightness, clamped per channel to 0..255, so (40, 300, -5) becomes (40, 255, 0). Its width is
  // the last argument per character: 5 × 8 = 40 and 3 × 15 = 45. The default-style font is 16
  // high, so four full-width characters give 64.
  platform::graphics().textDrawn(30, 40, "dim", 15);
  const platform::FontHandle font = platform::fonts().createFont({});
  platform::fonts().drawText(50, 60, "メニュー", {200, 100, 0}, font, platform::kBlack);
  platform::fonts().drawDefaultText(70, 80, "plain", {1, 2, 3});
  EXPECT_EQ(headless->texts(), (std::vector<DrawnText>{{"PAUSE", 10, 20, {255, 255, 255}, 40},
                                                       {"dim", 30, 40, {40, 255, 0}, 45},
                                                       {"メニュー", 50, 60, {200, 100, 0}, 64},
                                                       {"plain", 70, 80, {1, 2, 3}, 40}}));
  headless->clearTexts();
  EXPECT_TRUE(headless->texts().empty());
}

// The face is IPA Gothic, of fixed width: a half-width character takes half
// the font's size (rounded up, as the face's hinting draws it), a full-width
// one the whole size; an outline adds a pixel on each side. The SDL tests
// check these against the face itself.
TEST_F(HeadlessPlatformTest, FontTextsAreAsWideAsTheFaceDrawsThem) {
  using platform::FontStyle;
  using platform::FontType;
  struct Case {
    const char* text;
    FontStyle style;
    int width;
  };
  const FontStyle plain16{16, 0, FontType::Plain, false};
  const FontStyle plain11{11, 0, FontType::Plain, false};
  const FontStyle outlined16{16, 0, FontType::Outlined, false};
  // Worked from the rule above: "60.0" at 11 is 4 half-width characters of 6, giving 24. The mixed
  // line has 8 half-width characters of 8 and 5 full-width of 16, so 64 + 80 = 144. Half-width
  // katakana count as half, and outlined "Yurika" is 6 × 8 + 2 = 50. A lone byte that is not UTF-8
  // is measured as one full-width character.
  const Case cases[] = {
      {"60.0", plain11, 24},
      {"ユリカ", plain11, 33},
      {"Save the replay?", plain16, 128},
      {"リプレイを保存しますか？", plain16, 192},
      {"(強制終了：alt+F4)", plain16, 144},
      {"ｱｲｳ", plain16, 24},
      {"Yurika", outlined16, 50},
      {"", outlined16, 0},
      {"\xff", plain16, 16},
  };
  headless->recordTexts(true);
  for (const Case& c : cases) {
    // Cleared per case so that the single recorded entry is this case's draw.
    headless->clearTexts();
    platform::fonts().drawText(0, 0, c.text, platform::kWhite,
                               platform::fonts().createFont(c.style));
    ASSERT_EQ(headless->texts().size(), 1u);
    EXPECT_EQ(headless->texts()[0].width, c.width) << c.text << " at " << c.style.size;
  }

  headless->clearTexts();
  platform::fonts().drawDefaultText(0, 0, "Yurika", platform::kWhite);
  // setDefaultFontType changes the default draws that follow it, and a draw with kNoHandle as its
  // font still records an entry, of width 0.
  platform::fonts().setDefaultFontType(FontType::Outlined);
  platform::fonts().drawDefaultText(0, 0, "Yurika", platform::kWhite);
  platform::fonts().drawText(0, 0, "Yurika", platform::kWhite, platform::kNoHandle);
  ASSERT_EQ(headless->texts().size(), 3u);
  EXPECT_EQ(headless->texts()[0].width, 48) << "the default font is 16 high";
  EXPECT_EQ(headless->texts()[1].width, 50) << "outlined";
  EXPECT_EQ(headless->texts()[2].width, 0) << "no font draws nothing";
}

class QuietHeadlessTest : public HeadlessTest {
 protected:
  // The false turns the call log off for this fixture; texts, handles, sounds and the present
  // count are still kept, as the test below checks.
  QuietHeadlessTest() : HeadlessTest(false) {}
};

TEST_F(QuietHeadlessTest, WithRecordingOffNothingIsLoggedButStateIsKept) {
  putPicture("a.png", 4, 5);
  putFile("s.ogg");
  const auto image = platform::graphics().loadImage("a.png");
  const auto sound = platform::sound().loadEffect("s.ogg", 3);
  platform::graphics().drawImage(0, 0, image, true);
  platform::sound().play(sound, platform::PlayMode::Loop);
  platform::files().readAll("a.png");
  platform::system().present();
  headless->recordTexts(true);
  platform::graphics().textDrawn(3, 4, "seen", 8);
  EXPECT_TRUE(headless->log().empty());
  EXPECT_EQ(headless->texts().size(), 1u) << "texts are kept without the log";
  EXPECT_EQ(platform::graphics().imageSize(image), (ImageSize{4, 5}));
  EXPECT_TRUE(headless->soundPlaying(sound));
  EXPECT_EQ(headless->presentCount(), 1);
}

TEST(HeadlessPlatformInstall, AFailingStartAndUninstallOnDestruction) {
  {
    // No fixture here: this platform is installed by hand with options under which start fails.
    // Leaving the block destroys it, which uninstalls it.
    platform::headless::HeadlessPlatform failing({".", true, true});
    failing.install();
    EXPECT_FALSE(platform::system().start({}));
  }
  EXPECT_FALSE(platform::installed());
}

}  // namespace
