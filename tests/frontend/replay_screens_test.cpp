// SPDX-License-Identifier: MIT
// Replay slots and the replay screens: saving a game into a slot, reading
// slots back (damaged ones included), the save question and slot choice,
// and the pause and end menus of a played-back replay.
#include <cstring>
#include <string>
#include <vector>

#include "core/game_setup.h"
#include "core/session_globals.h"
#include "event_fixture.h"
#include "frontend/replay_file.h"
#include "frontend/replay_slots.h"
#include "session/ranking.h"

namespace event_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test starts with the game-setup and replay-slot globals reset. The destructor puts the tape
// back to live play and resets game setup again, so a test that switches to slot playback or
// changes the difficulty leaves nothing behind for the next one.
class ReplayScreensTest : public EventTest {
 protected:
  ReplayScreensTest() {
    resetGameSetupGlobals();
    resetReplaySlotGlobals();
  }
  ~ReplayScreensTest() override {
    replayTape.replayMode = ReplayMode::Live;
    resetGameSetupGlobals();
  }

  std::optional<Bytes> slotFile(int slot) const {
    return platform::files().readAll(replaySlotPath(slot));
  }
  // The backslash path is spelled out by hand here. Slot 4 written this way is the same file that
  // loadReplay(4), readReplaySlots and slotFile(4) reach.
  void putSlot(int slot, const std::string& bytes) {
    putFile("replay\\replay" + std::to_string(slot) + ".rpy", bytes);
  }
  // The same for byte vectors, such as the output of encodeReplayFile.
  void putSlot(int slot, const Bytes& bytes) {
    putSlot(slot, std::string(bytes.begin(), bytes.end()));
  }
};

TEST_F(ReplayScreensTest, ASavedGameReadsBackIntoItsSlotAndTheFolderIsMadeWhenMissing) {
  replayTape.replayBytes = {0x11, 0x80, 0x00, 0x24};
  setDigits(4321, sessionState.scoreDigits);
  gameSetup.difficultyByte = 4;
  // The fake clock fixes the time the slot is written at, which the slot list later shows as its
  // date.
  headless->setLocalTime({2026, 12, 24, 18, 30, 5});
  ASSERT_TRUE(saveReplay(3, "YURIKA__"));
  // Saving consumes the tape: the recorded inputs go into the file and the buffer is left empty.
  EXPECT_TRUE(replayTape.replayBytes.empty());
  const auto file = slotFile(3);
  ASSERT_TRUE(file);
  // setDigits(4321) stores the score as the ten digits "0000004321", the form the file keeps.
  EXPECT_EQ(*file, encodeReplayFile("YURIKA__", "0000004321", 4, {0x11, 0x80, 0x00, 0x24}));

  // Cleared first, so the 4 checked below can only have come from the file.
  gameSetup.difficultyByte = 0;
  ASSERT_TRUE(loadReplay(3));
  // The loaded tape is the saved inputs with REPLAY_END appended.
  EXPECT_EQ(replayTape.replayBytes, (Bytes{0x11, 0x80, 0x00, 0x24, REPLAY_END}));
  EXPECT_EQ(gameSetup.difficultyByte, 4);

  ReplaySlotList list;
  readReplaySlots(list);
  // The list is zero-based, so slot 3 is index 2. An empty slot is listed as absent, with a dashed
  // name and a date whose year is 0.
  EXPECT_EQ(list.present[2], 1);
  EXPECT_EQ(std::string(list.names[2], 8), "YURIKA__");
  EXPECT_EQ(std::string(list.scores[2], 10), "0000004321");
  EXPECT_EQ(list.level[2], 4);
  EXPECT_EQ(list.present[0], 0);
  EXPECT_EQ(std::string(list.names[0], 8), "--------");
  const ReplayDate& saved = replayDates[2];
  EXPECT_EQ((std::vector<int>{saved.year, saved.month, saved.day, saved.hour, saved.minute,
                              saved.second}),
            (std::vector<int>{2026, 12, 24, 18, 30, 5}))
      << "the local time of the writing";
  EXPECT_EQ(replayDates[0].year, 0);
}

TEST_F(ReplayScreensTest, DamagedSlotFilesListAndLoadWithoutHarm) {
  struct Case {
    const char* what;
    std::string bytes;
    bool loads;
    Bytes inputs;
    int difficulty;
  };
  // A 22-byte header: eight name bytes, then twelve 0x11 bytes (ten zero digits and two zero
  // bytes, each stored plus 17), then the 0xFF separator and difficulty 6.
  const std::string header = std::string("ABCDEFGH") + std::string(12, '\x11') + "\xFF\x06";
  const Case cases[] = {
      {"empty", "", false, {}, 0},
      {"header only", header, true, {REPLAY_END}, 6},
      {"no end marker", header + "\x01\x02", true, {1, 2, REPLAY_END}, 6},
      {"bytes with 0x40", header + "\x41\x40\xFF", true, {0x41, 0x40, REPLAY_END}, 6},
      {"difficulty out of range",
       std::string("ABCDEFGH") + std::string(12, '\x11') + "\xFF\x09",
       true,
       {REPLAY_END},
       5},
      {"short header", "ABCDEFGH\x11", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putSlot(1, c.bytes);
    // The tape and the difficulty are seeded with 7 and 0, so a refused file shows as both left
    // untouched.
    replayTape.replayBytes = {7};
    gameSetup.difficultyByte = 0;
    EXPECT_EQ(loadReplay(1), c.loads);
    EXPECT_EQ(replayTape.replayBytes, c.loads ? c.inputs : Bytes{7});
    EXPECT_EQ(gameSetup.difficultyByte, c.difficulty);
    ReplaySlotList list;
    readReplaySlots(list);
    // Any file in slot 1, even an empty or cut one, lists that slot as present.
    EXPECT_EQ(list.present[0], 1);
    sessionState.gamePhase = GamePhase::ReplaySlots;
    events.slotList = list;
    frame();
    // 30 is ten slot rows of three texts each: name, date and score.
    EXPECT_EQ(texts().size(), 30u) << "every slot row drawn";
  }
}

TEST_F(ReplayScreensTest, TheSaveQuestionOffersSavingOnlyWithoutAContinue) {
  sessionState.gamePhase = GamePhase::ReplaySave;
  events.exitRequest = EXIT_NAME_ENTRY;
  frame();
  const auto question = find("リプレイを保存しますか？");
  ASSERT_TRUE(question);
  // The question sits at (165, 90). The chosen item is red (green 0) and the other stays white
  // (green 255).
  EXPECT_EQ(question->x, 165);
  EXPECT_EQ(question->y, 90);
  ASSERT_TRUE(find("保存する"));
  EXPECT_EQ(find("保存する")->r, 255);
  EXPECT_EQ(find("保存する")->g, 0) << "the chosen item in red";
  EXPECT_EQ(find("保存しない")->g, 255);
  // With two items, UP from 0 wraps to 1 and DOWN wraps back to 0.
  frame({KEY_UP});
  EXPECT_EQ(events.menuCursor, 1);
  frame({KEY_DOWN});
  EXPECT_EQ(events.menuCursor, 0);
  frame({KEY_Z});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::ReplaySlots);

  events.reset();
  // With a continue used, saving is refused. Z then asks for the title and leaves the phase as it
  // was.
  sessionState.continuesUsed = 1;
  sessionState.gamePhase = GamePhase::ReplaySave;
  frame();
  EXPECT_TRUE(find("コンテニューしているので、"));
  EXPECT_TRUE(find("リプレイは保存出来ません。"));
  frame({KEY_Z});
  EXPECT_EQ(events.exitRequest, EXIT_TITLE);
  EXPECT_EQ(sessionState.gamePhase, GamePhase::ReplaySave);
}

TEST_F(ReplayScreensTest, TheSlotChoiceSavesIntoTheChosenSlotOrLeavesWithStart) {
  std::strcpy(entryName, "MIKA_ZZ_");
  replayTape.replayBytes = {1, 2, 3};
  sessionState.gamePhase = GamePhase::ReplaySlots;
  frame();
  // Ten slots: UP from 0 wraps to 9. The empty frames between the DOWN presses release the key,
  // and the game ends on cursor 2, which saves into slot 3.
  frame({KEY_UP});
  EXPECT_EQ(events.menuCursor, 9);
  frame({KEY_DOWN});
  EXPECT_EQ(events.menuCursor, 0);
  frame();
  frame({KEY_DOWN});
  frame();
  frame({KEY_DOWN});
  frame({KEY_DOWN, KEY_Z});
  EXPECT_EQ(events.exitRequest, EXIT_TITLE);
  const auto saved = slotFile(3);
  ASSERT_TRUE(saved);
  // The name in the file is entryName as it stands when the save is made.
  EXPECT_EQ(std::string(saved->begin(), saved->begin() + 8), "MIKA_ZZ_") << "the name just entered";
  EXPECT_FALSE(slotFile(1));

  events.reset();
  replayTape.replayBytes = {1, 2, 3};
  sessionState.gamePhase = GamePhase::ReplaySlots;
  frame();
  // ESCAPE leaves for the title without writing any slot.
  frame({KEY_ESCAPE});
  EXPECT_EQ(events.exitRequest, EXIT_TITLE);
  EXPECT_FALSE(slotFile(1));
}

TEST_F(ReplayScreensTest, SlotRowsShowNameDateAndScore) {
  putSlot(2, encodeReplayFile("ROSE____", "0000777000", 5, {}));
  readReplaySlots(events.slotList);
  // The date is set by hand after the list is read, so the row shows a known value. Month and day
  // come out unpadded and the time zero-padded.
  replayDates[1] = ReplayDate{2026, 3, 4, 5, 6, 7};
  sessionState.gamePhase = GamePhase::ReplaySlots;
  frame();
  // DOWN selects the second row, at y 75, which is the slot-2 file. Its name, date and score
  // columns start at x 20, 100 and 280.
  frame({KEY_DOWN});
  const auto name = find("ROSE____");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->x, 20);
  EXPECT_EQ(name->y, 75);
  EXPECT_EQ(name->g, 0) << "the chosen row in red";
  const auto date = find("2026/3/4 05:06:07");
  ASSERT_TRUE(date);
  EXPECT_EQ(date->x, 100);
  const auto score = find("0000777000");
  ASSERT_TRUE(score);
  EXPECT_EQ(score->x, 280);
  EXPECT_TRUE(find("--------"));
}

TEST_F(ReplayScreensTest, APlayedBackReplayHasItsOwnPauseAndEndMenus) {
  replayTape.replayMode = ReplayMode::Slot;
  // The pause and continue menus hand over before reading any input.
  sessionState.gamePhase = GamePhase::Pause;
  // With started at 0, the first frame already runs the pause menu.
  events.started = 0;
  frame({KEY_ESCAPE});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::ReplayPause);
  std::vector<std::string> seen;
  for (const DrawnText& text : texts()) seen.push_back(text.text + "@" + std::to_string(text.y));
  // Three items, 40 apart, with Continue chosen.
  EXPECT_EQ(seen, (std::vector<std::string>{"Continue@200", "ReStart@240", "End@280"}));
  EXPECT_EQ(find("Continue")->g, 0);

  frame({KEY_UP});
  EXPECT_EQ(events.menuCursor, 2);
  frame({KEY_DOWN});
  EXPECT_EQ(events.menuCursor, 0);
  // Continue resumes play and steps the replay cursor back by one, here from 10 to 9.
  replayTape.replayCursor = 10;
  frame({KEY_Z});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
  EXPECT_EQ(replayTape.replayCursor, 9);

  // Stage music is playing, so the end menu can be seen pausing it.
  putFile("sound\\BGM\\stage.ogg", "music");
  bgmStage = platform::sound().loadMusic("sound\\BGM\\stage.ogg");
  platform::sound().play(bgmStage, platform::PlayMode::Loop, true);
  events.reset();
  sessionState.gamePhase = GamePhase::ContinueMenu;
  frame();
  // In a replay the continue menu becomes the replay's end menu. It pauses the stage music and
  // records which music was paused.
  EXPECT_EQ(sessionState.gamePhase, GamePhase::ReplayEnd);
  EXPECT_EQ(sessionState.pausedMusic, PausedMusic::Stage);
  EXPECT_FALSE(platform::sound().isPlaying(bgmStage));
  seen.clear();
  for (const DrawnText& text : texts()) seen.push_back(text.text + "@" + std::to_string(text.y));
  // Only ReStart and End are offered, so UP from 0 wraps to 1.
  EXPECT_EQ(seen, (std::vector<std::string>{"ReStart@240", "End@280"}));
  frame({KEY_UP});
  EXPECT_EQ(events.menuCursor, 1);
  frame({KEY_DOWN});
  EXPECT_EQ(events.menuCursor, 0);

  // ReStart plays the slot again from its start.
  putSlot(4, encodeReplayFile("A_______", "0000000001", 5, {9, 9}));
  // ReStart reads the slot named by gameSetup.replaySlot. The tape is cleared first, so {9, 9,
  // END} can only come from that file.
  gameSetup.replaySlot = 4;
  replayTape.replayBytes.clear();
  frame({KEY_Z});
  EXPECT_EQ(events.exitRequest, EXIT_NEW_GAME);
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
  EXPECT_EQ(replayTape.replayBytes, (Bytes{9, 9, REPLAY_END}));

  events.reset();
  sessionState.gamePhase = GamePhase::ReplayEnd;
  frame();
  // DOWN selects End, and Z on it leaves for the title.
  frame({KEY_DOWN});
  frame({KEY_Z});
  EXPECT_EQ(events.exitRequest, EXIT_TITLE);
}

}  // namespace
}  // namespace event_test
