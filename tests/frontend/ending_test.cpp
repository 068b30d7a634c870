// SPDX-License-Identifier: MIT
// The ending after a clear: page files of four lines under still pictures,
// SHOT turning pages and BARRIER skipping them, then the staff roll.
#include <memory>
#include <string>
#include <vector>

#include "event_fixture.h"

namespace event_test {
namespace {

class EndingTest : public EventTest {
 protected:
  EndingTest() {
    putPicture("graphic\\sys\\staffroll.png", 640, 2000);
    for (const char* still : {"still_A01", "still_A02", "still_A03", "still_B00", "still_B01",
                              "still_B02", "still_B03"}) {
      putPicture(std::string("graphic\\ending\\") + still + ".png", 640, 480);
    }
    putFile("sound\\BGM\\ending.ogg", "music");
    bgmEnding = platform::sound().loadMusic("sound\\BGM\\ending.ogg");
  }

  // A fresh Ending, as a game scene makes one, begun with `kind`.
  void begin(int kind) {
    end = std::make_unique<Ending>();
    end->begin(kind);
    sessionState.gamePhase = GamePhase::Ending;
  }

  void pageFrame(std::initializer_list<int> keys = {}) {
    press(keys);
    end->updatePages();
    endStep();
    drawStart_ = headless->log().size();
    end->drawPage();
  }
  void rollFrame(std::initializer_list<int> keys = {}) {
    press(keys);
    end->updateRoll();
    endStep();
  }

  // The still drawn and the four lines, as "still_B00 | a | b | c | d".
  std::string page() const {
    std::string shown;
    for (const LogEntry& entry : headless->log()) {
      if (&entry - headless->log().data() < static_cast<long>(drawStart_)) continue;
      if (entry.op == "drawImage") {
        shown += entry.path.substr(entry.path.rfind('\\') + 1, 9);
        EXPECT_EQ(entry.args.substr(0, 8), "x=0 y=0 ") << "stills fill the screen";
      } else if (entry.op == "drawDefaultText") {
        shown += " | " + argOf(entry.args, "text");
        EXPECT_EQ(argOf(entry.args, "color"), "245,245,245");
      }
    }
    return shown;
  }
  std::vector<int> lineYs() const {
    std::vector<int> ys;
    for (const LogEntry& entry : headless->log()) {
      if (&entry - headless->log().data() < static_cast<long>(drawStart_)) continue;
      if (entry.op == "drawDefaultText") ys.push_back(intArg(entry.args, "y"));
    }
    return ys;
  }

  std::unique_ptr<Ending> end = std::make_unique<Ending>();
  std::size_t drawStart_ = 0;
};

TEST_F(EndingTest, EachEndingReadsItsPageFilesFourLinesAPage) {
  putFile("data\\ENDA-1.dat", "a1\r\na2\r\na3\r\na4");
  putFile("data\\ENDA-2.dat", "b1\r\nb2\r\nb3\r\nb4\r\n");
  putFile("data\\ENDB-1.dat", "B one\r\nB two\r\n\r\n\x83\x86\x83\x8a\x83\x4a");
  begin(0);
  pageFrame();
  EXPECT_EQ(page(), "still_B00 | a1 | a2 | a3 | a4");
  EXPECT_EQ(lineYs(), (std::vector<int>{300, 320, 340, 360}));
  // Read to its end without a final line feed: one SHOT moves on.
  pageFrame({KEY_Z});
  EXPECT_EQ(page(), "still_A01 | b1 | b2 | b3 | b4");
  // With a final line feed the end shows only at the next read.
  pageFrame();
  pageFrame({KEY_Z});
  EXPECT_EQ(page(), "still_A01 |  |  |  | ");
  pageFrame();
  pageFrame({KEY_Z});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::StaffRoll) << "no third file";
  EXPECT_EQ(headless->entries("setDefaultFontType").back().args, "type=plain");

  begin(1);
  pageFrame();
  EXPECT_EQ(page(), "still_B00 | B one | B two |  | ユリカ");
  pageFrame({KEY_X});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::StaffRoll) << "BARRIER skips the pages";
}

// A missing first page or a line too long for the reader still lets SHOT
// lead on to the next file.
TEST_F(EndingTest, BadPageFilesNeverHoldThePlayer) {
  putFile("data\\ENDA-2.dat", "second\r\n");
  begin(0);
  pageFrame();
  EXPECT_EQ(page(), "still_B00 |  |  |  | ");
  pageFrame({KEY_Z});
  EXPECT_EQ(page(), "still_A01 | second |  |  | ");

  putFile("data\\ENDB-1.dat", std::string(200, 'x') + "\r\nnext\r\n");
  putFile("data\\ENDB-2.dat", "two\r\n");
  begin(1);
  pageFrame();
  EXPECT_EQ(page().substr(0, 12), "still_B00 | ");
  pageFrame({KEY_Z});
  EXPECT_EQ(page(), "still_B01 | two |  |  | ");
}

TEST_F(EndingTest, TheStaffRollScrollsAndEndsInTheNameEntry) {
  platform::sound().play(bgmEnding, platform::PlayMode::Loop, true);
  sessionState.gamePhase = GamePhase::StaffRoll;
  ASSERT_EQ(end->rollY, 250);
  int frames = 0;
  while (end->rollY > -1400) {
    rollFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 1650);
  while (sessionState.gamePhase == GamePhase::StaffRoll && frames < 5000) {
    rollFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 3602) << "one minute after the roll began";
  EXPECT_EQ(sessionState.gamePhase, GamePhase::NameEntry);
  EXPECT_FALSE(platform::sound().isPlaying(bgmEnding));

  // SHOT hurries the roll to its end, the next SHOT ends it; BARRIER ends it
  // at once.
  struct Case {
    std::vector<int> keys;
    int framesToEnd;
  };
  for (const Case& c : {Case{{KEY_Z, 0, KEY_Z}, 3}, Case{{KEY_X}, 1}}) {
    end->rollY = 250;
    end->rollFrames = 0;
    sessionState.gamePhase = GamePhase::StaffRoll;
    int run = 0;
    for (int key : c.keys) {
      if (key == 0) {
        rollFrame();
      } else {
        rollFrame({key});
      }
      ++run;
      if (key == KEY_Z && run == 1) {
        EXPECT_EQ(end->rollY, -1400);
      }
    }
    EXPECT_EQ(sessionState.gamePhase, GamePhase::NameEntry);
    EXPECT_EQ(run, c.framesToEnd);
    rollFrame();
  }
}

}  // namespace
}  // namespace event_test
