// SPDX-License-Identifier: MIT
// The screens inside a game outside the dialogues: the pause and continue
// menus, the clear tally and the game-over banner.
#include <string>
#include <vector>

#include "core/game_setup.h"
#include "core/practice.h"
#include "core/session_globals.h"
#include "event_fixture.h"
#include "frontend/language.h"

namespace event_test {
namespace {

class GameScreensTest : public EventTest {
 protected:
  GameScreensTest() {
    putFile("sound\\BGM\\stage.ogg", "music");
    // All three handles load the same file, so the tests tell the tunes apart only by handle,
    // through playing().
    bgmStage = platform::sound().loadMusic("sound\\BGM\\stage.ogg");
    bgmBoss = platform::sound().loadMusic("sound\\BGM\\stage.ogg");
    bgmEnding = platform::sound().loadMusic("sound\\BGM\\stage.ogg");
    putPicture("graphic\\sys\\gameover.png", 640, 480);
    putPicture("graphic\\sys\\gameover_teiji.png", 440, 120);
    imgGameOver = platform::graphics().loadImage("graphic\\sys\\gameover.png");
    imgGameOverTeiji = platform::graphics().loadImage("graphic\\sys\\gameover_teiji.png");
  }

  // As the game scene enters pause: the menu opens afresh on Continue.
  void enterPause() {
    sessionState.gamePhase = GamePhase::Pause;
    // These three flags leave the menu as the game scene does on pausing: the tests below show
    // that the ESCAPE press that paused is not taken as a resume, and that the cursor starts on
    // Continue.
    events.started = 0;
    events.pauseJustEntered = 1;
    events.menuFrameMark = -1;
  }
  // As the player's last life runs out.
  void enterContinueMenu() { sessionState.gamePhase = GamePhase::ContinueMenu; }

  bool playing(SoundHandle music) const { return platform::sound().isPlaying(music); }
};

// Both menus share one layout: the title at y=100 and the three items 40 pixels apart from y=200,
// all at x=165.
TEST_F(GameScreensTest, PauseAndContinueMenusShowTheirItemsWithTheCursorInBlue) {
  struct Case {
    GamePhase phase;
    const char* title;
  };
  for (const Case& c :
       {Case{GamePhase::Pause, "PAUSE"}, Case{GamePhase::ContinueMenu, "Continue?"}}) {
    SCOPED_TRACE(c.title);
    events.reset();
    sessionState.gamePhase = c.phase;
    // An empty frame first, so the DOWN in the next frame is a new press; that one DOWN moves the
    // cursor from Continue to Retry.
    frame();
    frame({KEY_DOWN});
    std::vector<std::string> seen;
    for (const DrawnText& text : texts()) {
      // Each text becomes "text@x,y", with " blue" added when it is drawn with blue 255 and red 0.
      seen.push_back(text.text + "@" + std::to_string(text.x) + "," + std::to_string(text.y) +
                     (text.b == 255 && text.r == 0 ? " blue" : ""));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{std::string(c.title) + "@165,100", "Continue@165,200",
                                              "Retry@165,240 blue", "End@165,280"}));
  }
}

TEST_F(GameScreensTest, TheCursorWrapsAtBothEnds) {
  struct Case {
    int from;
    int key;
    int to;
  };
  // The cursor runs over items 0 to 2, so UP on 0 gives 2 and DOWN on 2 gives 0, while the two
  // middle moves check that it does not wrap early.
  const Case cases[] = {{0, KEY_UP, 2}, {2, KEY_DOWN, 0}, {0, KEY_DOWN, 1}, {2, KEY_UP, 1}};
  for (const Case& c : cases) {
    enterContinueMenu();
    events.menuCursor = c.from;
    // started is set by hand because enterContinueMenu leaves it as the previous case left it.
    events.started = 1;
    frame();
    frame({c.key});
    EXPECT_EQ(events.menuCursor, c.to) << "from " << c.from;
  }
}

TEST_F(GameScreensTest, StartResumesFromTheNextPressOnlyAndTheMusicComesBack) {
  // The boss tune is started and then stopped, with pausedMusic naming it, so only the resume
  // itself can make it play again at the last check.
  platform::sound().play(bgmBoss, platform::PlayMode::Loop, true);
  sessionState.pausedMusic = PausedMusic::Boss;
  platform::sound().stop(bgmBoss);
  // Each resume steps replayCursor back by one: 40 becomes 39 here and 38 after the second resume.
  replayTape.replayCursor = 40;
  enterPause();
  frame({KEY_ESCAPE});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Pause) << "the press that paused does not resume";
  frame();
  frame({KEY_ESCAPE});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
  EXPECT_EQ(replayTape.replayCursor, 39);
  EXPECT_TRUE(playing(bgmBoss));

  // START and SHOT on Continue in one frame resume once.
  enterPause();
  frame();
  // ESCAPE and SHOT on Continue in the same frame move the replay cursor back only once, from 39
  // to 38.
  frame({KEY_ESCAPE, KEY_Z});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
  EXPECT_EQ(replayTape.replayCursor, 38);

  // START does nothing on the continue menu.
  enterContinueMenu();
  frame();
  frame({KEY_ESCAPE});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::ContinueMenu);
}

TEST_F(GameScreensTest, ShotChoosesAnItem) {
  struct Case {
    GamePhase phase;
    int item;
    bool withStart;  // START pressed in the same frame
    GamePhase phaseAfter;
    int exitRequest;
    bool musicStops;
  };
  // Only the Pause item 0 and the ContinueMenu item 0 keep the music; the other items set an exit
  // request, and the phase changes only through Continue or START.
  const Case cases[] = {
      {GamePhase::Pause, 0, false, GamePhase::Play, EXIT_NONE, false},
      {GamePhase::Pause, 1, false, GamePhase::Pause, EXIT_NEW_GAME, true},
      {GamePhase::Pause, 2, false, GamePhase::Pause, EXIT_TITLE, true},
      // START resumes, and SHOT still acts on the item under the cursor.
      {GamePhase::Pause, 1, true, GamePhase::Play, EXIT_NEW_GAME, true},
      {GamePhase::Pause, 2, true, GamePhase::Play, EXIT_TITLE, true},
      {GamePhase::ContinueMenu, 0, false, GamePhase::ContinueAccepted, EXIT_NONE, false},
      {GamePhase::ContinueMenu, 1, false, GamePhase::ContinueMenu, EXIT_NEW_GAME, true},
      {GamePhase::ContinueMenu, 2, false, GamePhase::ContinueMenu, EXIT_GAME_OVER_BANNER, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(phaseCode(c.phase)) + " item " + std::to_string(c.item) +
                 (c.withStart ? " with START" : ""));
    events.reset();
    // Both tunes play and pausedMusic is None, so a resume restarts nothing and musicStops can
    // look at both handles.
    sessionState.pausedMusic = PausedMusic::None;
    platform::sound().play(bgmStage, platform::PlayMode::Loop, true);
    platform::sound().play(bgmBoss, platform::PlayMode::Loop, true);
    sessionState.gamePhase = c.phase;
    frame();
    // An empty frame after each DOWN makes the next DOWN a fresh press.
    for (int down = 0; down < c.item; ++down) {
      frame({KEY_DOWN});
      frame();
    }
    if (c.withStart) {
      frame({KEY_ESCAPE, KEY_Z});
    } else {
      frame({KEY_Z});
    }
    EXPECT_EQ(sessionState.gamePhase, c.phaseAfter);
    EXPECT_EQ(events.exitRequest, c.exitRequest);
    // Counts as stopped only when neither tune is still playing.
    EXPECT_EQ(!playing(bgmStage) && !playing(bgmBoss), c.musicStops);
  }
}

TEST_F(GameScreensTest, ThePauseMenuOpensOnContinueAndTheContinueMenuWhereItWasLeft) {
  enterPause();
  frame();
  frame({KEY_DOWN});
  frame();
  frame({KEY_ESCAPE});
  ASSERT_EQ(sessionState.gamePhase, GamePhase::Play);
  enterPause();
  frame();
  // Pausing again puts the cursor back on Continue, although Retry was left selected before the
  // resume.
  EXPECT_EQ(events.menuCursor, 0);
  frame({KEY_DOWN});
  frame();
  frame({KEY_ESCAPE});
  // The continue menu opens with the cursor at 1, where the last pause menu left it.
  enterContinueMenu();
  frame();
  EXPECT_EQ(events.menuCursor, 1);
}

TEST_F(GameScreensTest, TheClearTallyCountsTheBonusUp1110AFrame) {
  // Two lives give a bonus of 3,000,000, that is 1,500,000 per life: 2702 frames of 1110 add
  // 2,999,220, and the last counted frame adds the 780 left, taking 123456 to 3123456.
  player->lives = 2;
  setDigits(123456, sessionState.scoreDigits);
  sessionState.missCount = 4;
  sessionState.gamePhase = GamePhase::Clear;
  int frames = 0;
  std::string last = sessionState.scoreDigits.str();
  for (;;) {
    frame();
    // The loop ends on the first frame that adds nothing, so frames counts only the frames that
    // raised the score.
    if (sessionState.scoreDigits.str() == last) break;
    const long long added = std::stoll(sessionState.scoreDigits.str()) - std::stoll(last);
    // Only the last counted frame, number 2702, may add a different amount than 1110.
    ASSERT_TRUE(added == 1110 || frames == 2702) << "frame " << frames << " added " << added;
    last = sessionState.scoreDigits.str();
    ++frames;
  }
  EXPECT_EQ(frames, 2703);
  EXPECT_EQ(sessionState.scoreDigits.str(), "0003123456");

  std::vector<std::string> seen;
  for (const DrawnText& text : texts()) {
    seen.push_back(text.text + "@" + std::to_string(text.x) + "," + std::to_string(text.y));
  }
  // The ten-digit score and the miss count are drawn to the right of their labels, at x=260.
  EXPECT_EQ(seen, (std::vector<std::string>{"Congratulations!@200,50", "Score: @130,150",
                                            "0003123456@260,150", "Miss:@130,180", "4@260,180"}));
}

TEST_F(GameScreensTest, ShotSkipsTheTallyAndTheNextShotStartsTheEnding) {
  struct Case {
    int lives;
    int continues;
    int kind;
  };
  // Only the case with a continue used expects endingKind 1; the other two expect 0.
  for (const Case& c : {Case{2, 0, 0}, Case{1, 1, 1}, Case{0, 0, 0}}) {
    SCOPED_TRACE("lives " + std::to_string(c.lives));
    events.reset();
    player->lives = c.lives;
    sessionState.continuesUsed = c.continues;
    setDigits(1000, sessionState.scoreDigits);
    sessionState.gamePhase = GamePhase::Clear;
    platform::sound().play(bgmStage, platform::PlayMode::Loop, true);
    frame({KEY_Z});  // the first frame of the tally does not look at SHOT
    frame();
    // With lives left, the first SHOT the tally reads adds the whole bonus at once, for example
    // 1000 + 2 × 1,500,000, and keeps the phase on Clear. Without lives there is no bonus to skip,
    // so the next SHOT already starts the ending.
    if (c.lives > 0) {
      frame({KEY_Z});
      EXPECT_EQ(std::stoll(sessionState.scoreDigits.str()), 1000 + 1500000LL * c.lives);
      EXPECT_EQ(sessionState.gamePhase, GamePhase::Clear);
      frame();
    }
    // The log is cleared so that only the frame that starts the ending is searched for font calls,
    // and there must be exactly one.
    headless->clearLog();
    frame({KEY_Z});
    EXPECT_EQ(sessionState.gamePhase, GamePhase::Ending);
    EXPECT_EQ(ending.endingKind, c.kind);
    EXPECT_FALSE(playing(bgmStage));
    EXPECT_TRUE(playing(bgmEnding));
    const auto fontType = headless->entries("setDefaultFontType");
    ASSERT_EQ(fontType.size(), 1u);
    EXPECT_EQ(fontType[0].args, "type=outlined");
    platform::sound().stop(bgmEnding);
  }
  sessionState.continuesUsed = 0;
}

TEST_F(GameScreensTest, WatchingAReplayTheClearOnlyEndsThePlayback) {
  // Slot mode means a replay is being watched: one frame takes the clear straight to ReplayEnd,
  // and no bonus reaches the score.
  replayTape.replayMode = ReplayMode::Slot;
  player->lives = 2;
  sessionState.gamePhase = GamePhase::Clear;
  frame();
  EXPECT_EQ(sessionState.gamePhase, GamePhase::ReplayEnd);
  EXPECT_EQ(sessionState.scoreDigits.str(), "0000000000");
  // The replay mode is put back to Live for the tests that follow.
  replayTape.replayMode = ReplayMode::Live;
}

TEST_F(GameScreensTest, TheGameOverBannerSlidesDownThenWaitsForShot) {
  // Two DOWNs move the cursor to End, and SHOT on End requests the banner.
  enterContinueMenu();
  frame();
  frame({KEY_DOWN});
  frame();
  frame({KEY_DOWN});
  frame();
  frame({KEY_Z});
  ASSERT_EQ(events.exitRequest, EXIT_GAME_OVER_BANNER);
  // Gives the y of the last banner draw in the frame, or -1 when the banner was not drawn.
  auto bannerY = [this] {
    int y = -1;
    for (const LogEntry& entry : drawn()) {
      if (entry.path.find("gameover_teiji") != std::string::npos) y = intArg(entry.args, "y");
    }
    return y;
  };
  // Gives the first draw of the frame, which must be the full game-over backdrop at 0,0.
  auto backdrop = [this] {
    const auto all = drawn();
    return all.empty() ? std::string() : all.front().path + " " + all.front().args;
  };
  EXPECT_EQ(backdrop(), "graphic\\sys\\gameover.png x=0 y=0 image=" + std::to_string(imgGameOver) +
                            " transparent=0");
  EXPECT_EQ(bannerY(), 0);
  // The banner moves down one pixel every two frames: y = count / 2 runs 0, 0, 1, 1 and so on up
  // to 119 at count 239. After that it holds at 120.
  for (int count = 1; count < 240; ++count) {
    frame();
    ASSERT_EQ(bannerY(), count / 2);
  }
  for (int rest = 0; rest < 30; ++rest) {
    frame();
    ASSERT_EQ(bannerY(), 120);
  }
  // The phase stays ContinueMenu for the whole slide and rest, until SHOT opens the name entry.
  EXPECT_EQ(sessionState.gamePhase, GamePhase::ContinueMenu);
  frame({KEY_Z});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::NameEntry);
  EXPECT_EQ(events.exitRequest, EXIT_NAME_ENTRY);
  EXPECT_EQ(events.namePos, 0);
}

// A practice has no ending and no name entry: the end of its section, the
// clear and the game-over banner all lead to the replay-save question,
// headed by the section; watching a practice replay, its end is the
// replay's end menu.
TEST_F(GameScreensTest, APracticeEndsInTheSaveQuestionHeadedByItsSection) {
  // English is set so that the heading and the question can be searched in English.
  gameLanguage = Language::English;
  struct Case {
    const char* how;
    ReplayMode replay;
    GamePhase expectedPhase;
  };
  for (const Case& c : {Case{"section over", ReplayMode::Live, GamePhase::ReplaySave},
                        Case{"section over, watched", ReplayMode::Slot, GamePhase::ReplayEnd},
                        Case{"clear", ReplayMode::Live, GamePhase::ReplaySave},
                        Case{"banner", ReplayMode::Live, GamePhase::ReplaySave}}) {
    SCOPED_TRACE(c.how);
    events.reset();
    gameSetup.practiceSection = PracticeSection::MidBoss;
    replayTape.replayMode = c.replay;
    platform::sound().play(bgmStage, platform::PlayMode::Loop, true);
    const std::string how = c.how;
    // rfind at position 0 tests for a prefix, so both "section over" cases take this branch.
    if (how.rfind("section over", 0) == 0) {
      sessionState.gamePhase = GamePhase::PracticeOver;
      frame();
    } else if (how == "clear") {
      // With no lives there is no bonus; the first tally frame ignores SHOT, so SHOT is sent on
      // the third frame.
      player->lives = 0;
      sessionState.gamePhase = GamePhase::Clear;
      frame();
      frame();
      frame({KEY_Z});
    } else {
      enterContinueMenu();
      // 0 stands for a frame with no keys, and the keys choose End on the continue menu as in the
      // banner test.
      for (const int key : {0, KEY_DOWN, 0, KEY_DOWN, 0, KEY_Z, 0}) {
        key == 0 ? frame() : frame({key});
      }
      ASSERT_EQ(events.exitRequest, EXIT_GAME_OVER_BANNER);
      // The exit request still turns to EXIT_NAME_ENTRY, but in a practice the phase goes to the
      // save question.
      frame({KEY_Z});
      EXPECT_EQ(events.exitRequest, EXIT_NAME_ENTRY) << "the game-over backdrop stays";
    }
    EXPECT_EQ(sessionState.gamePhase, c.expectedPhase);
    EXPECT_FALSE(playing(bgmStage));
    // The question opens on its first item, with the section's heading at 165,60.
    if (c.expectedPhase == GamePhase::ReplaySave) {
      EXPECT_EQ(events.menuCursor, 0);
      const auto heading = find("Practice: Mid-boss");
      ASSERT_TRUE(heading);
      EXPECT_EQ(heading->x, 165);
      EXPECT_EQ(heading->y, 60);
      EXPECT_TRUE(find("Save the replay?"));
    }
  }
  replayTape.replayMode = ReplayMode::Live;
}

}  // namespace
}  // namespace event_test
