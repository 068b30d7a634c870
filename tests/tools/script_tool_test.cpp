// SPDX-License-Identifier: MIT
// quillmere-script itself: its script reader, its arguments, how a run ends,
// its folder, and the pieces of its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "script_runner.h"
#include "support/script_run.h"

namespace {

using nlohmann::json;
using platform::CalendarTime;
using qmtest::GameFolderCopy;
using qmtest::runScript;
using qmtest::ScriptRun;

// Nothing ran: no frame, and a result that says why.
void expectRefused(const ScriptRun& run, const std::string& reason) {
  // A refusal shows in four places at once: exit code 2, no frame lines, a result that still
  // reports zero frames and no quit, and the reason in both the result's error and standard error.
  // The defaults -1 and true make a missing key fail rather than pass.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.frames.empty());
  EXPECT_EQ(run.result.value("frames", -1), 0);
  EXPECT_EQ(run.result.value("quit", true), false);
  EXPECT_NE(run.result.value("error", "").find(reason), std::string::npos) << run.result.dump();
  EXPECT_NE(run.errors.find(reason), std::string::npos) << run.errors;
}

TEST(ScriptTool, ABadScriptStopsBeforeTheProgramNamingTheLine) {
  struct Case {
    const char* script;
    const char* reason;
  };
  const Case cases[] = {
      {"10 -\n1 Z+FOO\n", "line 2: unknown key \"FOO\""},
      {"# a comment\n\nx Z\n", "line 3: bad count \"x\""},
      {"0 Z\n", "line 1: bad count \"0\""},
      {"-3 Z\n", "line 1: bad count \"-3\""},
      {"2.5 Z\n", "line 1: bad count \"2.5\""},
      {"99999999999999999999 Z\n", "line 1: bad count"},
      {"5 # keys forgotten\n", "line 1: no keys"},
      {"5 Z X\n", "line 1: unexpected \"X\""},
      {"5 Z+\n", "line 1: empty key name"},
      {"5 z\n", "line 1: unknown key \"z\""},
      {"5 -+Z\n", "line 1: unknown key \"-\""},
      {"5 PAD:0xZZ\n", "line 1: bad joypad word \"PAD:0xZZ\""},
      {"5 PAD:16\n", "line 1: bad joypad word"},
      {"5 PAD:0x123456789\n", "line 1: bad joypad word"},
      {"600000000 -\n600000000 -\n", "line 2: the script is longer"},
  };
  // One empty folder does for all cases, since a refused script never starts the program and so
  // never writes there.
  const qmtest::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    expectRefused(runScript(c.script, folder.path()), c.reason);
  }
}

// The --time cases cover a day that does not exist (February 29 of 2023, April 31), a space in
// place of T, hour 24 and an unpadded month. --pictures and --at are refused unless both are
// given, and --at wants frame numbers above zero with nothing between its commas.
TEST(ScriptTool, BadArgumentsStopBeforeTheProgram) {
  struct Case {
    std::vector<std::string> arguments;
    const char* reason;
  };
  const Case cases[] = {
      {{"--time", "2023-02-29T00:00:00"}, "--time"},
      {{"--time", "2024-04-31T12:00:00"}, "--time"},
      {{"--time", "2024-01-01 00:00:00"}, "--time"},
      {{"--time", "2024-01-01T24:00:00"}, "--time"},
      {{"--time", "2024-1-01T00:00:00"}, "--time"},
      {{"--time"}, "--time"},
      {{"--max-frames", "-1"}, "--max-frames"},
      {{"--max-frames", "ten"}, "--max-frames"},
      {{"--dir", "/nonexistent/quillmere"}, "cannot work in /nonexistent/quillmere"},
      {{"--save-dir"}, "--save-dir needs a folder"},
      {{"--speed"}, "unexpected argument: --speed"},
      {{"--pictures", "shots"}, "--pictures and --at go together"},
      {{"--at", "5"}, "--pictures and --at go together"},
      {{"--pictures", "shots", "--at", "0"}, "--at needs frame numbers"},
      {{"--pictures", "shots", "--at", "3,,4"}, "--at needs frame numbers"},
  };
  // "1 -" is a valid script, so only the arguments can cause each refusal.
  const qmtest::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    expectRefused(runScript("1 -\n", folder.path(), c.arguments), c.reason);
  }
  // With no script path, or with a folder where the script file should be, the tool refuses before
  // it plays anything.
  expectRefused(qmtest::runScriptTool({"--trace"}), "no script given");
  expectRefused(qmtest::runScriptTool({folder.path()}), "cannot read the script");
}

TEST(ScriptTool, TheRunEndsWhenTheProgramQuitsOrAfterItsFrames) {
  struct Case {
    const char* script;
    std::vector<std::string> arguments;
    long frames;
    json scene;
    bool quit;
  };
  // In the first case the second ESC, on frame 6, quits, so the last five frames of the script are
  // never played. Without --max-frames the tool plays one frame past the script with nothing held.
  // A larger --max-frames keeps playing with nothing held. With 0 no frame runs and the scene is
  // null.
  const Case cases[] = {
      {"3 -\n1 ESC\n1 -\n1 ESC\n5 -\n", {}, 6, 0, true},
      {"3 -\n1 ESC\n1 -\n1 ESC\n5 -\n", {"--max-frames", "2"}, 2, 0, false},
      {"3 -\n", {}, 4, 0, false},  // one frame with nothing held after the script
      {"3 -\n", {"--max-frames", "10"}, 10, 0, false},
      {"3 -\n", {"--max-frames", "0"}, 0, nullptr, false},
      {"1 Z\n1 -\n1 Z\n", {"--max-frames", "5"}, 5, 1, false},
  };
  const GameFolderCopy folder;
  for (const Case& c : cases) {
    // The trace adds the --max-frames value, so cases that share a script can still be told apart.
    SCOPED_TRACE(std::string(c.script) + (c.arguments.empty() ? "" : c.arguments[1]));
    const ScriptRun run = runScript(c.script, folder.path(), c.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(run.badLines.empty());
    // The result must hold exactly these three keys and no others.
    EXPECT_EQ(run.result, (json{{"frames", c.frames}, {"scene", c.scene}, {"quit", c.quit}}));
    ASSERT_EQ(static_cast<long>(run.frames.size()), c.frames);
    // Frame lines are numbered from 1, so n runs from 1 to the count.
    for (long n = 1; n <= c.frames; ++n) EXPECT_EQ(run.frame(n)["frame"], n);
  }
}

TEST(ScriptTool, KeysAreHeldFrameByFrameAndPressedOnlyAfterAFrameWithout) {
  const GameFolderCopy folder;
  const ScriptRun run = runScript(
      "1 Z\n"            // frame 1: START on the title
      "1 Z\n"            // 2: still held, so no press
      "1 -\n"            // 3
      "1 Z\n"            // 4: confirmed, the game starts
      "20 -\n"           // 5-24
      "1 ESC\n"          // 25: pause
      "1 ESC\n"          // 26: still held, so no press
      "1 -\n"            // 27
      "1 PAD:0x1000\n",  // 28: START from joypad 1 resumes
      folder.path());
  // The script covers 28 frames, and the tool adds one more with nothing held, which makes 29.
  ASSERT_EQ(run.frames.size(), 29u) << run.errors;
  // The phase is null while on the title, 0 in play and 100 while paused. A held ESC on frame 26
  // leaves the pause as it is, and the joypad press on frame 28 clears it on that same frame.
  const std::vector<std::pair<long, json>> phases = {
      {2, nullptr}, {4, nullptr}, {5, 0}, {24, 0}, {25, 100}, {26, 100}, {27, 100}, {28, 0}};
  for (const auto& [frame, phase] : phases) EXPECT_EQ(run.frame(frame)["phase"], phase) << frame;

  // Two plus one plus one plus one scripted frames, and then the added frame, make frame 6 the
  // first one that can show the game scene after the second press.
  const ScriptRun pad = runScript("2 -\n1 PAD:0x0010\n1 -\n1 PAD:0x0010\n", folder.path());
  EXPECT_EQ(pad.frame(6)["scene"], 1) << "joypad 1's shot bit starts a game";
}

// --pictures draws for real: the frames asked for are saved as pictures
// while the run, its keys and its clock stay the script's.
TEST(ScriptTool, PicturesOfTheFramesAskedFor) {
  const GameFolderCopy folder;
  const qmtest::TempFolder pictures;
  const ScriptRun run = runScript("1 Z\n1 -\n1 Z\n3 -\n", folder.path(),
                                  {"--pictures", pictures.path(), "--at", "2,5"});
  // The script's six frames plus the added one make 7, the same count as a run without pictures.
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.result, (json{{"frames", 7}, {"scene", 1}, {"quit", false}}));
  std::vector<std::string> saved;
  for (const auto& entry : std::filesystem::directory_iterator(pictures.path())) {
    saved.push_back(entry.path().filename().string());
    // A file over 1000 bytes is taken as a sign that a real picture was drawn and saved.
    EXPECT_GT(std::filesystem::file_size(entry.path()), 1000u) << saved.back();
  }
  // The directory gives its entries in no set order, so they are sorted before the names are
  // compared.
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(saved, (std::vector<std::string>{"frame-2.png", "frame-5.png"}));
}

TEST(ScriptTool, TheProgramRunsInTheFolderGiven) {
  const GameFolderCopy game;
  const qmtest::TempFolder empty;
  const ScriptRun inGame = runScript("1 Z\n1 -\n1 Z\n", game.path());
  const ScriptRun inEmpty = runScript("1 Z\n1 -\n1 Z\n", empty.path());
  ASSERT_EQ(inGame.frames.size(), 4u) << inGame.errors;
  ASSERT_EQ(inEmpty.frames.size(), 4u) << inEmpty.errors;
  // The same three-frame script reaches the game in both folders. Only the folder decides whether
  // a music file is found to play.
  EXPECT_EQ(inGame.frame(4)["music"], json{"bgmStage"});
  EXPECT_EQ(inEmpty.frame(4)["music"], json::array()) << "no music files in the empty folder";

  // "-" reads the script from standard input (empty here).
  const ScriptRun fromInput = qmtest::runScriptTool({"-", "--dir", empty.path()});
  // An empty standard input is a script of no frames, so the one added frame is all that runs, and
  // it stays on the title.
  EXPECT_EQ(fromInput.exitCode, 0);
  EXPECT_EQ(fromInput.result, (json{{"frames", 1}, {"scene", 0}, {"quit", false}}));
}

// Writes the same zero-padded form that --time reads, so parsing a time and writing it back gives
// the same text. snprintf with sizeof keeps the output inside the buffer.
std::string timeText(const CalendarTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  return text;
}

// The installed game's way: the settings the option scene writes on leaving
// land in the save folder, made at that first write, and the game folder
// stays as it was.
TEST(ScriptTool, ThePlayersFilesGoToTheSaveFolder) {
  const GameFolderCopy game;
  const qmtest::TempFolder home;
  // The save folder does not exist before the run, so finding the file there shows that the tool
  // made the folder at its first write.
  const std::string save = home.path() + "/share/quillmere";
  const ScriptRun run = runScript("10 -\n1 DOWN\n1 -\n1 Z\n20 -\n1 X\n1 -\n1 X\n20 -\n",
                                  game.path(), {"--save-dir", save});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The scene goes from the title (0) to the option scene (2), and leaving that scene brings it
  // back to 0.
  EXPECT_TRUE(run.passesThrough("scene", {0, 2, 0}));
  EXPECT_TRUE(std::filesystem::is_regular_file(save + "/cfm.txt"));
  EXPECT_FALSE(game.exists("cfm.txt"));
}

// The key scripts' rules for texts, one drawn text in one frame at a time:
// ASCII is 0x20-0x7E; a text ends by x 640, and in the game scene one that
// starts in the playfield ends by x 540, save the points popping up in play.
TEST(ScriptChecks, TextsAreAsciiAndInsideTheirRoom) {
  struct Case {
    json frame;  // scene and phase
    json text;   // [text, x, y, r, g, b, width]
    bool ascii;
    bool inside;
  };
  const json title = {{"scene", 0}, {"phase", nullptr}};
  const json play = {{"scene", 1}, {"phase", 0}};
  const json dialogue = {{"scene", 1}, {"phase", 10}};
  // A text's end is x plus its width. 576 + 64 = 640 passes and 577 + 64 = 641 fails. In dialogue,
  // 484 + 56 = 540 passes and 485 fails. "0000100000" starts at 542, outside the playfield, so it
  // only has to end by 640. "22200" at 528 passes in phase 0 but fails in dialogue. "DEMO PLAY"
  // ends at 635 and fails even in play.
  const Case cases[] = {
      {title, {"Ver 2.00", 577, 440, 255, 255, 255, 64}, true, false},
      {title, {"Ver 2.00", 576, 440, 255, 255, 255, 64}, true, true},
      {title, {" ~", 600, 440, 255, 255, 255, 40}, true, true},
      {title, {"\x7F", 0, 0, 255, 255, 255, 16}, false, true},
      {title, {"tab\t", 0, 0, 255, 255, 255, 40}, false, true},
      {title, {"ユリカ", 396, 357, 255, 255, 255, 48}, false, true},
      {dialogue, {"Rosetta", 484, 357, 255, 255, 255, 56}, true, true},
      {dialogue, {"Rosetta", 485, 357, 255, 255, 255, 56}, true, false},
      {dialogue, {"0000100000", 542, 150, 255, 255, 255, 80}, true, true},
      {play, {"22200", 528, 235, 255, 255, 255, 40}, true, true},
      {play, {"DEMO PLAY", 500, 220, 255, 255, 255, 135}, true, false},
      {dialogue, {"22200", 528, 235, 255, 255, 255, 40}, true, false},
      {play, {"22200", 620, 235, 255, 255, 255, 40}, true, false},
  };
  for (const Case& c : cases) {
    ScriptRun run;
    json frame = c.frame;
    frame["texts"] = json::array({c.text});
    run.frames.push_back(frame);
    // checkScript returns one complaint per broken rule, so an empty list means the frame passed.
    const auto ascii = qmtest::checkScript("#! texts ascii\n", run);
    const auto inside = qmtest::checkScript("#! texts inside\n", run);
    EXPECT_EQ(ascii.empty(), c.ascii) << c.text.dump() << (ascii.empty() ? "" : ascii[0]);
    EXPECT_EQ(inside.empty(), c.inside) << c.text.dump() << (inside.empty() ? "" : inside[0]);
  }
  ScriptRun run;
  // Unknown text rules are reported even when there is no frame to check: one complaint for each
  // of the two lines.
  EXPECT_EQ(qmtest::checkScript("#! texts wide\n#! texts inside now\n", run).size(), 2u);
}

TEST(ScriptClock, SecondsRunOnOverMidnightsMonthsAndLeapYears) {
  struct Case {
    const char* start;
    long long seconds;
    const char* expected;
  };
  // 2024 and 2000 are leap years, while 2023 and 2100 are not. A negative count of seconds goes
  // back across a month end.
  const Case cases[] = {
      {"2024-02-28T23:59:59", 1, "2024-02-29T00:00:00"},
      {"2024-02-29T23:59:59", 1, "2024-03-01T00:00:00"},
      {"2023-02-28T23:59:59", 1, "2023-03-01T00:00:00"},
      {"2100-02-28T23:59:59", 1, "2100-03-01T00:00:00"},
      {"2000-02-28T23:59:59", 1, "2000-02-29T00:00:00"},
      {"2025-12-31T23:59:30", 45, "2026-01-01T00:00:15"},
      {"2026-04-30T10:00:00", 86400, "2026-05-01T10:00:00"},
      {"1970-01-01T00:00:00", 365LL * 86400, "1971-01-01T00:00:00"},
      {"2026-03-01T00:00:00", -1, "2026-02-28T23:59:59"},
  };
  for (const Case& c : cases) {
    const auto start = parseCalendarTime(c.start);
    ASSERT_TRUE(start) << c.start;
    // Parsing and then formatting must give back the starting text before any seconds are added.
    EXPECT_EQ(timeText(*start), c.start);
    EXPECT_EQ(timeText(addSeconds(*start, c.seconds)), c.expected) << c.start << " + " << c.seconds;
  }
}

TEST(ScriptReport, TextsAreJsonStringsOfValidUtf8) {
  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"PAUSE", "\"PAUSE\""},
      {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
      {"a\nb\x01\x7F", "\"a\\u000ab\\u0001\\u007f\""},
      {"メニュー", "\"メニュー\""},
      {"\xF0\x9F\x8E\xB2", "\"\xF0\x9F\x8E\xB2\""},
      {"\x82\xA0", "\"\\ufffd\\ufffd\""},                        // Shift-JIS
      {"\xC0\x80", "\"\\ufffd\\ufffd\""},                        // overlong
      {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},             // a surrogate
      {"\xE3\x83", "\"\\ufffd\\ufffd\""},                        // cut short
      {"\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},  // past U+10FFFF
  };
  for (const Case& c : cases) {
    const std::string written = jsonString(c.text);
    EXPECT_EQ(written, c.json);
    // With exceptions turned off, parse returns a discarded value rather than throwing, so this
    // checks that the output is JSON a parser accepts.
    EXPECT_FALSE(json::parse(written, nullptr, false).is_discarded()) << written;
  }
}

}  // namespace
