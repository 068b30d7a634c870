// SPDX-License-Identifier: MIT
// The name entry after a game: moves and wraps on the letter grid, key
// repeat, the end key and the default name, and its two looks.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/session_globals.h"
#include "event_fixture.h"
#include "frontend/ranking.h"
#include "session/ranking.h"

namespace event_test {
namespace {

constexpr int kEndKey = 36;

class NameEntryTest : public EventTest {
 protected:
  NameEntryTest() {
    putPicture("graphic\\sys\\gameover.png", 640, 480);
    putPicture("graphic\\sys\\pict_title.png", 640, 480);
    imgGameOver = platform::graphics().loadImage("graphic\\sys\\gameover.png");
    imgPictTitle = platform::graphics().loadImage("graphic\\sys\\pict_title.png");
    setDigits(123450, sessionState.scoreDigits);
  }

  // End on the continue menu, then SHOT on the game-over banner.
  void openFromBanner() {
    events.started = 1;
    sessionState.gamePhase = GamePhase::ContinueMenu;
    events.exitRequest = EXIT_GAME_OVER_BANNER;
    frame();
    frame({KEY_Z});
    frame();
  }
  // The staff roll has ended (the clear tally set namePos to 0).
  void openAfterRoll() {
    events.started = 1;
    sessionState.gamePhase = GamePhase::NameEntry;
    events.exitRequest = EXIT_NONE;
    events.namePos = 0;
    frame();
  }
  // A key pressed for one frame and let go in the next.
  void tap(int key) {
    frame({key});
    frame();
  }
  std::string name() const { return std::string(entryName, 8); }
};

TEST_F(NameEntryTest, MovesWrapWithinRowsAndColumns) {
  struct Case {
    int from;
    int key;
    int to;
  };
  const Case cases[] = {
      {0, KEY_RIGHT, 1},  {6, KEY_RIGHT, 0},  {26, KEY_RIGHT, 20}, {0, KEY_LEFT, 6},
      {10, KEY_LEFT, 16}, {30, KEY_LEFT, 36}, {13, KEY_LEFT, 12},  {2, KEY_UP, 32},
      {36, KEY_DOWN, 6},  {14, KEY_DOWN, 24}, {24, KEY_UP, 14},    {31, KEY_DOWN, 1},
  };
  openAfterRoll();
  for (const Case& c : cases) {
    events.gridCursor = c.from;
    tap(c.key);
    EXPECT_EQ(events.gridCursor, c.to) << "from " << c.from << " key " << c.key;
  }
}

TEST_F(NameEntryTest, AHeldDirectionMovesAtOnceThenEveryTenFrames) {
  openAfterRoll();
  std::vector<int> seen;
  for (int held = 1; held <= 71; ++held) {
    frame({KEY_RIGHT});
    seen.push_back(events.gridCursor);
  }
  // Frames 1, 2, 10, 11, 51, 60, 61 and 71 of the hold: 'G' wraps to 'A'.
  EXPECT_EQ((std::vector<int>{seen[0], seen[1], seen[9], seen[10], seen[50], seen[59], seen[60],
                              seen[70]}),
            (std::vector<int>{1, 1, 1, 2, 6, 6, 0, 1}));

  // A new press restarts the count while another direction is held: DOWN
  // moves at once, and RIGHT waits for the count to come round.
  frame({KEY_RIGHT, KEY_DOWN});
  EXPECT_EQ(events.gridCursor, 11);
  for (int held = 2; held <= 5; ++held) frame({KEY_RIGHT, KEY_DOWN});
  EXPECT_EQ(events.gridCursor, 11);
  EXPECT_EQ(events.repeatCount, 10);
}

TEST_F(NameEntryTest, LettersBarrierAndStart) {
  std::strcpy(entryName, "________");
  openAfterRoll();
  tap(KEY_RIGHT);
  tap(KEY_Z);  // B
  tap(KEY_DOWN);
  tap(KEY_Z);  // I
  EXPECT_EQ(name(), "BI______");
  EXPECT_EQ(events.namePos, 2);

  // BARRIER clears the place it leaves, not the one it moves back to.
  entryName[2] = 'Q';
  tap(KEY_X);
  EXPECT_EQ(name(), "BI______");
  EXPECT_EQ(events.namePos, 1);
  tap(KEY_X);
  EXPECT_EQ(name(), "B_______");
  EXPECT_EQ(events.namePos, 0);
  // At the first place it clears that place and stays.
  tap(KEY_X);
  EXPECT_EQ(name(), "________");
  EXPECT_EQ(events.namePos, 0);

  tap(KEY_ESCAPE);
  EXPECT_EQ(events.gridCursor, kEndKey);
}

TEST_F(NameEntryTest, AFullNameCanOnlyBeEndedAndAllAIsNobodysName) {
  openAfterRoll();
  for (int letter = 0; letter < 8; ++letter) tap(KEY_Z);
  EXPECT_EQ(name(), "AAAAAAAA");
  EXPECT_EQ(events.gridCursor, kEndKey);
  tap(KEY_DOWN);
  EXPECT_EQ(events.gridCursor, kEndKey) << "the cursor stays on the end key";

  tap(KEY_Z);
  EXPECT_EQ(name(), "K_TESSOR");
  EXPECT_EQ(events.namePos, 8);
  EXPECT_EQ(events.exitRequest, EXIT_NONE);
  tap(KEY_Z);
  EXPECT_EQ(sessionState.gamePhase, GamePhase::ReplaySave)
      << "on to the question whether to save the replay";
  EXPECT_EQ(events.exitRequest, EXIT_NONE) << "the save screens' backdrop: after the roll";
  EXPECT_EQ(ranking.rbegin()->name, "K_TESSOR");
  EXPECT_EQ(ranking.rbegin()->score.str(), "0000123450");

  // BARRIER lets the cursor off the end key again.
  sessionState.gamePhase = GamePhase::NameEntry;
  tap(KEY_X);
  tap(KEY_UP);
  EXPECT_EQ(events.gridCursor, 26);
}

TEST_F(NameEntryTest, TheEndKeyAtOnceOffersKTessorAndASecondShotSavesIt) {
  openFromBanner();
  EXPECT_EQ(name(), "________") << "the SHOT that opened the entry entered nothing";
  EXPECT_EQ(events.namePos, 0);
  EXPECT_EQ(events.exitRequest, EXIT_NAME_ENTRY);

  tap(KEY_ESCAPE);
  tap(KEY_Z);
  EXPECT_EQ(name(), "K_TESSOR");
  EXPECT_EQ(events.namePos, 1);
  EXPECT_TRUE(ranking.empty());
  events.menuCursor = 2;
  tap(KEY_Z);
  EXPECT_EQ(sessionState.gamePhase, GamePhase::ReplaySave);
  EXPECT_EQ(events.exitRequest, EXIT_NAME_ENTRY) << "the save screens' backdrop: the game over";
  EXPECT_EQ(events.menuCursor, 0) << "on \"保存する\"";
  ASSERT_EQ(ranking.size(), 1u);
  EXPECT_EQ(ranking.begin()->name, "K_TESSOR");
  EXPECT_TRUE(platform::files().readAll("score.dat").has_value());
}

TEST_F(NameEntryTest, TheGridAndTheNameAreMarkedBlueAfterAGameOverAndRedAfterTheRoll) {
  struct Case {
    bool afterGameOver;
    int r, g, b;
  };
  for (const Case& c : {Case{true, 0, 0, 255}, Case{false, 255, 0, 0}}) {
    SCOPED_TRACE(c.afterGameOver ? "after the game over" : "after the roll");
    events.reset();
    std::strcpy(entryName, "________");
    if (c.afterGameOver) {
      openFromBanner();
    } else {
      openAfterRoll();
    }
    tap(KEY_Z);  // 'A' at position 0
    tap(KEY_LEFT);

    // The backdrop: the game-over picture, or the title picture at half
    // opacity on a cleared screen; neither with transparency.
    std::vector<std::string> backdrop;
    for (const LogEntry& entry : drawn()) {
      if (entry.op == "drawImage" && entry.args.find("x=0 y=0 ") == 0) {
        backdrop.push_back(entry.path + " " + argOf(entry.args, "transparent"));
        break;
      }
      backdrop.push_back(entry.op + (entry.op == "setBlendMode" ? " " + entry.args : ""));
    }
    if (c.afterGameOver) {
      EXPECT_EQ(backdrop, (std::vector<std::string>{"graphic\\sys\\gameover.png 0"}));
    } else {
      EXPECT_EQ(backdrop,
                (std::vector<std::string>{"clearTarget", "setBlendMode mode=alpha param=128",
                                          "graphic\\sys\\pict_title.png 0"}));
    }

    // Every text as "text@x,y", with " marked" when drawn in the marking colour.
    std::vector<std::string> seen;
    for (const DrawnText& text : texts()) {
      if (text.text == "「@」で名前を決定　X：一文字戻る") {
        // The hint, under the grid and in its own colour.
        EXPECT_EQ(std::vector<int>({text.x, text.y}), std::vector<int>({200, 380}));
        EXPECT_NE(std::vector<int>({text.r, text.g, text.b}), std::vector<int>({255, 255, 255}));
        seen.push_back("hint");
        continue;
      }
      const bool marked = text.r == c.r && text.g == c.g && text.b == c.b;
      EXPECT_TRUE(marked || (text.r == 255 && text.g == 255 && text.b == 255)) << text.text;
      seen.push_back(text.text + "@" + std::to_string(text.x) + "," + std::to_string(text.y) +
                     (marked ? " marked" : ""));
    }
    auto has = [&seen](const std::string& text) {
      return std::find(seen.begin(), seen.end(), text) != seen.end();
    };
    ASSERT_EQ(seen.size(), 28u + 3u + 1u);
    for (const char* cell :
         {"hint", "A@200,240", "H@200,270", "O@200,300", "V@200,330", "U@380,300", "@@380,330",
          "G@380,240 marked", "A@245,160", "_@260,160 marked", "______@275,160"}) {
      EXPECT_TRUE(has(cell)) << cell;
    }
  }
}

}  // namespace
}  // namespace event_test
