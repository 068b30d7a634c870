// SPDX-License-Identifier: MIT
#include "session/playfield.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/catalogue.h"
#include "assets/effect_pool.h"
#include "core/session_globals.h"
#include "session/gamemain.h"
#include "session/ranking.h"
#include "support/session_fixture.h"

namespace {

// Copies exactly the first ten characters of text into the digits, so text must hold at least ten;
// no terminator is read.
DigitString digits(const char* text) {
  DigitString out(10);
  for (int i = 0; i < 10; ++i) out.digits[i] = text[i];
  return out;
}

// Finds "name=" in a logged call's argument text and parses the number after it; std::stoi stops
// at the first non-digit, so "x=543 y=320" with name "y" gives 320. An absent name gives -9999,
// which no drawn coordinate in these tests equals.
int argument(const std::string& args, const std::string& name) {
  const auto at = args.find(name + "=");
  return at == std::string::npos ? -9999 : std::stoi(args.substr(at + name.size() + 1));
}

// shownHighScore returns a reference to one of its two arguments, so the test compares addresses
// to see which one was chosen. The digits compare from the left: 0009000000 beats 0000999999, so
// the best is still shown.
TEST(HighScoreTest, TheLargerDigitsWinAndATieShowsTheRanking) {
  struct Case {
    const char* best;
    const char* score;
    bool rankingShown;
  } cases[] = {{"0000100000", "0000099999", true},
               {"0000100000", "0000100001", false},
               {"0000100000", "0001000000", false},
               {"0009000000", "0000999999", true}};
  for (const Case& c : cases) {
    const DigitString best = digits(c.best);
    const DigitString score = digits(c.score);
    EXPECT_EQ(&shownHighScore(best, score), c.rankingShown ? &best : &score) << c.score;
  }
  // On equal digits the ranking's best is returned, not the score.
  const DigitString best = digits("0000100000");
  const DigitString same = digits("0000100000");
  EXPECT_EQ(&shownHighScore(best, same), &best);
}

class PlayfieldTest : public SessionTest {
 protected:
  // Each test gets a new session on top of the globals SessionTest has just reset.
  PlayfieldTest() { game = startSession(); }
  std::unique_ptr<Gamemain> game;
};

// The gauge bar is 74 pixels at 500 and scales down with truncation (499 gives 73.85, so 73; 250
// gives 37). Life icons sit at y 268, 20 pixels apart from x 544, so 4 lives end at 544 + 3 × 20 =
// 604.
TEST_F(PlayfieldTest, LivesIconsAndGaugeLength) {
  struct Case {
    int lives;
    double gauge;
    int lastIconX;  // -1: no icon
    int gaugeWidth;
  } cases[] = {{0, 500.0, -1, 74}, {4, 499.0, 604, 73}, {1, 0.0, 544, 0}, {2, 250.0, 564, 37}};
  for (const Case& c : cases) {
    game->player.lives = c.lives;
    game->player.gauge = c.gauge;
    // Clearing the log leaves only this call's draws to count.
    headless.clearLog();
    drawLivesAndGauge(game->player);
    int icons = 0;
    int lastX = -1;
    for (const auto& entry : headless.entries("drawImage")) {
      // Only the life icons are drawn at y 268; every other image is skipped.
      if (argument(entry.args, "y") != 268) continue;
      ++icons;
      lastX = argument(entry.args, "x");
    }
    EXPECT_EQ(icons, c.lives);
    EXPECT_EQ(lastX, c.lastIconX);
    const auto bars = headless.entries("drawImageRegion");
    // A single bar is drawn even when the gauge is 0, with width 0.
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(argument(bars[0].args, "width"), c.gaugeWidth);
    EXPECT_EQ(argument(bars[0].args, "height"), 16);
    EXPECT_EQ(argument(bars[0].args, "x"), 543);
    EXPECT_EQ(argument(bars[0].args, "y"), 320);
  }
}

// One tick in Play counts the object up to 1; the same ticks in DialogueFirst leave it at 1.
TEST_F(PlayfieldTest, ObjectsTickOnlyInPlay) {
  auto* object = new STGObject(320, 240, 4, 0, 0, 0.25, 0, 0, nullptr);
  game->enemyBulletList.push_back(object);
  game->draw();
  game->tickAll();
  EXPECT_EQ(object->count, 1);
  sessionState.gamePhase = GamePhase::DialogueFirst;
  game->draw();
  game->tickAll();
  EXPECT_EQ(object->count, 1);
}

TEST_F(PlayfieldTest, TheHighScoreStartsFromTheRankingsBest) {
  // Gives font cell i the handle 1000 + i, so a drawn handle maps back to its character as handle
  // - 1000 + 32. For example, handle 1016 is cell 16, which is '0' (48).
  for (int cell = 0; cell < 96; ++cell) fontSmall[static_cast<std::size_t>(cell)] = 1000 + cell;
  // The digits the panel draws at (542, 150).
  auto shownHighScoreText = [this] {
    headless.clearLog();
    game->draw();
    std::string text;
    for (const auto& entry : headless.entries("drawImage")) {
      // The high score's digits are the images at y 150 from x 542 rightwards.
      if (argument(entry.args, "y") == 150 && argument(entry.args, "x") >= 542) {
        text += static_cast<char>(argument(entry.args, "image") - 1000 + 32);
      }
    }
    return text;
  };
  resetRankingGlobals();
  EXPECT_EQ(shownHighScoreText(), "0000000000") << "an empty ranking";
  RankEntry best;
  best.name = "K_TESSOR";
  setDigits(250000, best.score);
  ranking.insert(best);
  RankEntry lower = best;
  setDigits(90000, lower.score);
  ranking.insert(lower);
  // A score of 1234 is below the ranking's best of 250000, so the best is shown; 250001 is above
  // it, so the score itself is shown. The lower entry of 90000 never shows.
  setDigits(1234, sessionState.scoreDigits);
  EXPECT_EQ(shownHighScoreText(), "0000250000");
  setDigits(250001, sessionState.scoreDigits);
  EXPECT_EQ(shownHighScoreText(), "0000250001");
  resetRankingGlobals();
  // Puts the font back so later tests do not draw with these handles.
  fontSmall.fill(platform::kNoHandle);
}

// The dark room hides everything but the ring around the player; the points
// and "Extended!!" are drawn above the darkness so they can be read.
TEST_F(PlayfieldTest, PopUpsAreDrawnAboveTheDarkRoom) {
  // The dark room must be up for the order check to mean anything.
  ASSERT_TRUE(game->stage->overlayShown());
  spawnPopup(240, 100, "Extended!!");
  headless.clearLog();
  game->draw();
  const auto draws = headless.entries("drawImage");
  // The darkness image is drawn with its corner at the player's position minus (400, 600), which
  // is how its entry is found in the log.
  const int darkX = static_cast<int>(game->player.x - 400.0);
  const int darkY = static_cast<int>(game->player.y - 600.0);
  int dark = -1;
  int popup = -1;
  for (int i = 0; i < static_cast<int>(draws.size()); ++i) {
    const int x = argument(draws[i].args, "x");
    const int y = argument(draws[i].args, "y");
    if (x == darkX && y == darkY) dark = i;
    // popup < 0 keeps the first draw at the popup's place.
    if (x == 240 && y == 100 && popup < 0) popup = i;
  }
  ASSERT_GE(dark, 0);
  ASSERT_GE(popup, 0);
  // A later index in the draw log means the popup is painted over the darkness.
  EXPECT_GT(popup, dark);
}

}  // namespace
