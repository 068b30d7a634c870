// SPDX-License-Identifier: MIT
// The story dialogues: which file each dialogue phase reads and how many
// lines it shows, the portraits, window and name labels, the two rows of a
// message, advancing, skipping, the time-out, replay bits, and bad files.
#include <functional>
#include <string>
#include <vector>

#include "event_fixture.h"

namespace event_test {
namespace {

// Dialogue lines: two portrait codes and the message, CR LF after each.
std::string dialogueFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

class DialogueTest : public EventTest {
 protected:
  DialogueTest() {
    for (const char* who : {"yurika", "chill", "rose"}) {
      for (int expression = 0; expression < 4; ++expression) {
        putPicture(std::string("graphic\\charastand\\stand_") + who + "0" +
                   std::to_string(expression) + ".png");
      }
    }
    putPicture("graphic\\sys\\msgwin.png", 380, 100);
  }

  // The phase set by the play step; its first frame is only drawn.
  void startDialogue(GamePhase phase) {
    sessionState.gamePhase = phase;
    drawOnly();
  }

  // Draw calls of pictures, with their blending: "path@x,y" or "path@x,y/128"
  // under alpha blending, "mirrored:" for the mirrored window.
  std::vector<std::string> pictures() const {
    std::vector<std::string> found;
    int alpha = 0;
    for (const LogEntry& entry : drawn()) {
      if (entry.op == "setBlendMode") {
        alpha = argOf(entry.args, "mode") == "alpha" ? intArg(entry.args, "param") : 0;
      } else if ((entry.op == "drawImage" || entry.op == "drawImageMirrored") &&
                 !entry.path.empty()) {
        std::string text = entry.op == "drawImageMirrored" ? "mirrored:" : "";
        text += entry.path.substr(entry.path.rfind('\\') + 1) + "@" + argOf(entry.args, "x") + "," +
                argOf(entry.args, "y");
        if (alpha != 0) text += "/" + std::to_string(alpha);
        found.push_back(text);
      }
    }
    return found;
  }
};

TEST_F(DialogueTest, EachDialogueShowsItsNumberOfLinesThenGoesOn) {
  struct Case {
    int phase;
    const char* file;
    int lines;
    int after;
  };
  const Case cases[] = {
      {10, "data\\1-1.dat", 3, 0},
      {11, "data\\1-2.dat", 10, 0},
      {46, "data\\3-2.dat", 7, 1000},
  };
  std::vector<std::string> twelveLines;
  for (int i = 0; i < 12; ++i) twelveLines.push_back("0010line " + std::to_string(i));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    putFile(c.file, dialogueFile(twelveLines));
    events.reset();
    headless->clearLog();
    startDialogue(static_cast<GamePhase>(c.phase));
    ASSERT_TRUE(find("line 0"));
    for (int line = 1; line <= c.lines; ++line) {
      ASSERT_EQ(phaseCode(sessionState.gamePhase), c.phase) << "before advance " << line;
      frame({KEY_Z});
      frame();
      if (line < c.lines) {
        EXPECT_TRUE(find("line " + std::to_string(line)));
      }
    }
    EXPECT_EQ(phaseCode(sessionState.gamePhase), c.after);
    EXPECT_EQ(events.dialogueOpen, 0);
    EXPECT_EQ(calls("openRead"), 1);
    EXPECT_EQ(calls("close"), 1);
  }
}

TEST_F(DialogueTest, PortraitsWindowAndNameLabel) {
  struct Case {
    const char* codes;
    std::vector<std::string> pictures;
    const char* label;
    int labelX;
  };
  const Case cases[] = {
      // Yurika speaks to Chill: her window points to her, Chill half seen.
      {"0312",
       {"stand_yurika03.png@336,171", "stand_chill02.png@82,171/128",
        "mirrored:msgwin.png@130,350"},
       "ユリカ",
       396},
      {"2100",
       {"stand_rose01.png@82,171", "stand_yurika00.png@336,171/128", "msgwin.png@130,350"},
       "ロゼッタ",
       142},
      {"1123",
       {"stand_chill01.png@82,171", "stand_rose03.png@82,171/128", "msgwin.png@130,350"},
       "チル",
       142},
      // An unknown speaker and codes beyond the characters: no portraits.
      {"3140", {"msgwin.png@130,350"}, "???", 142},
      {"5999", {"msgwin.png@130,350"}, "", 142},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes);
    putFile("data\\1-1.dat", dialogueFile({std::string(c.codes) + "Hello."}));
    events.reset();
    startDialogue(GamePhase::DialogueFirst);
    EXPECT_EQ(pictures(), c.pictures);
    const auto label = find(c.label);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->x, c.labelX);
    EXPECT_EQ(label->y, 357);
    const auto message = find("Hello.");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->x, 140);
    EXPECT_EQ(message->y, 388);
    frame({KEY_X});  // skip: the file is closed before the next case
  }
}

TEST_F(DialogueTest, AMessageIsCutIntoTwoRowsAtByte32) {
  const std::string thirtyTwo = "abcdefghijklmnopqrstuvwxyz012345";
  ASSERT_EQ(thirtyTwo.size(), 32u);
  putFile("data\\1-1.dat", dialogueFile({"0010" + thirtyTwo + "6", "0010" + thirtyTwo,
                                         "0010\x83\x86\x83\x8a\x83\x4a"}));
  startDialogue(GamePhase::DialogueFirst);
  ASSERT_TRUE(find(thirtyTwo));
  const auto second = find("6");
  ASSERT_TRUE(second) << "the 33rd byte shows alone on the second row";
  EXPECT_EQ(second->x, 140);
  EXPECT_EQ(second->y, 403);
  frame();  // drawn again: still two rows
  EXPECT_TRUE(find(thirtyTwo) && find("6"));

  // A turned line is read by the next frame's update.
  frame({KEY_Z});
  frame();
  EXPECT_TRUE(find(thirtyTwo));
  for (const DrawnText& text : texts()) EXPECT_NE(text.y, 403) << text.text;

  frame({KEY_Z});
  frame();
  EXPECT_TRUE(find("ユリカ")) << "the message is CP932, drawn as UTF-8";
}

TEST_F(DialogueTest, OnlyANewShotPressTurnsTheLineAndALineLeftAloneTurnsAfter421Frames) {
  putFile("data\\1-2.dat", dialogueFile({"0010one", "0010two", "0010three", "0010four"}));
  startDialogue(GamePhase::DialogueSecond);
  frame({KEY_Z});
  for (int held = 0; held < 30; ++held) frame({KEY_Z});
  EXPECT_EQ(events.lineIndex, 1) << "holding SHOT turns one line";
  EXPECT_TRUE(find("two"));

  frame();
  frame({KEY_Z});
  ASSERT_EQ(events.lineIndex, 2);
  int frames = 0;
  while (events.lineIndex == 2 && frames < 1000) {
    frame();
    ++frames;
  }
  EXPECT_EQ(frames, 421);
  frame();
  EXPECT_TRUE(find("four"));
}

// The line timer runs on from one dialogue into the next, which is not
// reset when it opens: after the last line was turned, skipped or left to
// time out, the next dialogue's first line turns by itself one frame
// sooner than a first line at the start of a game.
TEST_F(DialogueTest, TheNextDialoguesFirstLineTurnsOneFrameSooner) {
  putFile("data\\1-1.dat", dialogueFile(std::vector<std::string>(3, "0010hello")));
  putFile("data\\1-2.dat", dialogueFile(std::vector<std::string>(10, "1000again")));
  // Update frames until the line on screen turns, that frame included.
  const auto framesToTurn = [this] {
    const int line = events.lineIndex;
    int frames = 0;
    while (events.lineIndex == line && sessionState.gamePhase != GamePhase::Play && frames < 1000) {
      frame();
      ++frames;
    }
    return frames;
  };
  events.reset();
  startDialogue(GamePhase::DialogueFirst);
  const int fresh = framesToTurn();
  EXPECT_EQ(fresh, 422);

  struct Case {
    const char* how;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"turned",
       [this] {
         for (int line = 0; line < 3; ++line) {
           frame({KEY_Z});
           frame();
         }
       }},
      {"skipped after a line waited 200 frames",
       [this] {
         for (int wait = 0; wait < 200; ++wait) frame();
         frame({KEY_X});
       }},
      {"timed out",
       [&framesToTurn] {
         for (int line = 0; line < 3; ++line) framesToTurn();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    events.reset();
    startDialogue(GamePhase::DialogueFirst);
    c.end();
    ASSERT_EQ(sessionState.gamePhase, GamePhase::Play);
    startDialogue(GamePhase::DialogueSecond);
    EXPECT_EQ(framesToTurn(), fresh - 1);
  }
}

TEST_F(DialogueTest, ShotAndBarrierTogetherOnTheLastLineEndItOnce) {
  putFile("data\\3-2.dat", dialogueFile(std::vector<std::string>(7, "2000bye")));
  startDialogue(GamePhase::DialogueFinal);
  for (int line = 0; line < 6; ++line) {
    frame({KEY_Z});
    frame();
  }
  frame({KEY_Z, KEY_X});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Clear);
  EXPECT_EQ(calls("close"), 1);
  // The byte holds both presses; played back, the skip finds the dialogue
  // closed by the turn, as live play did.
  EXPECT_EQ(replayTape.replayByteOut, REPLAY_SHOT | REPLAY_BARRIER);
}

TEST_F(DialogueTest, LivePlayRecordsTurnsAndSkipsAndPlaybackFollowsThem) {
  putFile("data\\1-2.dat", dialogueFile(std::vector<std::string>(10, "1000hi")));
  startDialogue(GamePhase::DialogueSecond);
  frame({KEY_Z});
  EXPECT_EQ(replayTape.replayByteOut, REPLAY_SHOT);
  replayTape.replayByteOut = 0;
  frame({KEY_Z});
  EXPECT_EQ(replayTape.replayByteOut, 0) << "held, not pressed";
  frame({KEY_X});
  EXPECT_EQ(replayTape.replayByteOut, REPLAY_BARRIER);
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);

  // Playback reads the bits and never the buttons.
  replayTape.replayMode = ReplayMode::Slot;
  replayTape.replayByteOut = 0;
  events.reset();
  startDialogue(GamePhase::DialogueSecond);
  replayTape.replayByteIn = 0;
  frame({KEY_Z});
  EXPECT_EQ(events.lineIndex, 0);
  replayTape.replayByteIn = REPLAY_SHOT;
  frame();
  frame();
  EXPECT_EQ(events.lineIndex, 2) << "a bit in every byte is a turn in every frame";
  replayTape.replayByteIn = REPLAY_BARRIER;
  frame();
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
  EXPECT_EQ(replayTape.replayByteOut, 0);
  replayTape.replayMode = ReplayMode::Live;
  replayTape.replayByteIn = 0;
}

TEST_F(DialogueTest, BadFilesNeverStopTheGame) {
  // No file: play goes on at once (the clear after the last dialogue).
  startDialogue(GamePhase::DialogueFirst);
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
  startDialogue(GamePhase::DialogueFinal);
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Clear);

  // A message longer than 255 bytes: its first 255 are one message, and
  // the rest of the line is read as the next one, codes and all.
  putFile("data\\1-1.dat", "0010" + std::string(255, 'x') + "2000rest of it\r\n");
  sessionState.gamePhase = GamePhase::DialogueFirst;
  events.reset();
  drawOnly();
  EXPECT_TRUE(find(std::string(32, 'x')));
  const auto rest = find(std::string(255 - 32, 'x'));
  ASSERT_TRUE(rest) << "255 bytes make the first message";
  EXPECT_EQ(rest->y, 403);
  frame({KEY_Z});
  frame();
  EXPECT_TRUE(find("rest of it"));
  EXPECT_TRUE(find("ロゼッタ")) << "the rest begins with the next message's codes";

  // A file shorter than its dialogue: the missing lines show no portraits,
  // no name and the last text, and the dialogue still ends.
  frame({KEY_Z});
  frame();
  EXPECT_TRUE(find("rest of it"));
  EXPECT_EQ(pictures(), std::vector<std::string>{"msgwin.png@130,350"});
  EXPECT_TRUE(find(""));
  frame({KEY_Z});
  EXPECT_EQ(sessionState.gamePhase, GamePhase::Play);
  EXPECT_EQ(calls("close"), 1);
}

}  // namespace
}  // namespace event_test
