// SPDX-License-Identifier: MIT
// Practice through the whole program, a section at a time: chosen on the
// title's confirmation, played a few seconds, paused and retried, played on
// until the last life is lost, saved from the question that follows the
// game-over banner (no name entry, no ranking), and played back from the
// options' replay list and from the command line to the same score. Where the last life is lost is
// found by a first run of the same keys.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/script_run.h"

namespace {

using nlohmann::json;
using qmtest::GameFolderCopy;
using qmtest::runScript;
using qmtest::ScriptRun;

struct Section {
  const char* name;   // as the trace and --practice name it
  int row;            // below "START" on the title's confirmation
  const char* label;  // in the replay list
};

constexpr int kBeforePause = 200;

// SHOT held nine frames of ten: the volley in play, a press every ten
// frames that turns the dialogues' lines.
std::string playing(int frames) {
  std::string keys;
  for (int frame = 0; frame < frames; ++frame) keys += frame % 10 == 9 ? "1 -\n" : "1 Z\n";
  return keys;
}

// The title, the confirmation's row of the section, then 200 frames of play
// (the boss's dialogue of ten lines turned), a pause and Retry: the section
// starts again in frame `restart`.
std::string startAndRetry(const Section& section, long& restart) {
  std::string keys = "1 Z\n1 -\n";  // frames 1-2: START
  for (int i = 0; i < section.row; ++i) keys += "1 DOWN\n1 -\n";
  keys += "1 Z\n";  // the section starts in the next frame
  keys += playing(kBeforePause);
  keys += "1 ESC\n1 -\n1 DOWN\n1 -\n1 Z\n";  // pause, "Retry"
  restart = 2 + 2 * section.row + 1 + kBeforePause + 5 + 1;
  return keys;
}

std::optional<long> firstFrameOf(const ScriptRun& run, long from, const json& phase) {
  for (long n = from; n <= static_cast<long>(run.frames.size()); ++n) {
    if (run.frame(n).value("phase", json()) == phase) return n;
  }
  return std::nullopt;
}

class PracticeRun : public ::testing::TestWithParam<Section> {};

TEST_P(PracticeRun, ChosenPausedRetriedLostSavedAndPlayedBack) {
  const Section& section = GetParam();
  long restart = 0;
  const std::string start = startAndRetry(section, restart);
  const json name = section.name;

  // Where the last life is lost after the retry.
  const GameFolderCopy probeFolder;
  const ScriptRun probe = runScript(start + playing(4000), probeFolder.path());
  ASSERT_EQ(probe.exitCode, 0) << probe.errors;
  const auto lost = firstFrameOf(probe, restart, 200);
  ASSERT_TRUE(lost) << "no game over in 4000 frames of " << section.name;
  const long played = *lost - restart + 1;

  std::string keys = start + playing(static_cast<int>(played));
  keys += "1 -\n1 DOWN\n1 -\n1 DOWN\n1 -\n1 Z\n";  // the continue menu's "End"
  keys += "20 -\n1 Z\n1 -\n";                      // the banner: the save question
  keys += "1 Z\n1 -\n";                            // "Save": the slots
  keys += "1 Z\n1 -\n";                            // slot 1; the title
  keys += "1 DOWN\n1 -\n1 Z\n";                    // the options
  keys += "1 DOWN\n1 -\n1 DOWN\n1 -\n1 DOWN\n1 -\n1 DOWN\n1 -\n1 Z\n1 -\n";  // the replay list
  keys += "1 Z\n";                                                           // slot 1 plays back
  keys += "3000 P\n";  // two steps a frame to its end
  const GameFolderCopy folder;
  const ScriptRun run = runScript(keys, folder.path(), {"--lang", "en"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  // The confirmation chose the section; the game is a practice of it from
  // its first frame, and again after the retry, from a score of 0.
  const long first = 2 + 2 * section.row + 2;
  EXPECT_EQ(run.frame(first - 1)["cursor"], section.row);
  EXPECT_EQ(run.frame(first - 2)["practice"], json()) << "not before it is chosen";
  EXPECT_EQ(run.frame(first)["practice"], name);
  EXPECT_EQ(run.frame(first)["scene"], 1);
  EXPECT_EQ(run.frame(first + kBeforePause)["phase"], 100) << "paused";
  EXPECT_EQ(run.frame(restart - 1)["exit"], 2) << "Retry";
  EXPECT_EQ(run.frame(restart)["practice"], name);
  EXPECT_EQ(run.frame(restart)["score"], "0000000000");
  EXPECT_EQ(run.frame(restart)["lives"], 2);

  // Lost, the same frame as in the probe: the banner, then the save question
  // headed by the section, never the name entry.
  EXPECT_EQ(run.frame(*lost)["phase"], 200);
  const json score = run.frame(*lost)["score"];
  const auto question = firstFrameOf(run, *lost, 1002);
  ASSERT_TRUE(question);
  EXPECT_TRUE(run.hasText(*question, std::string("Practice: ") + section.label, {165, 60}))
      << run.frame(*question).dump();
  EXPECT_FALSE(run.passesThrough("phase", {1001})) << "no name entry";
  EXPECT_FALSE(folder.exists("score.dat")) << "no ranking";

  // The replay list names the section; the playback is the same practice
  // and ends in the replay's end menu with the score of the game.
  const auto list = firstFrameOf(run, *question, json());
  ASSERT_TRUE(list);
  bool listed = false;
  for (long n = *list; n < static_cast<long>(run.frames.size()) && !listed; ++n) {
    listed = run.hasText(n, std::string("Practice: ") + section.label, {390, 40});
  }
  EXPECT_TRUE(listed);
  const auto playback = firstFrameOf(run, *list + 1, 0);
  ASSERT_TRUE(playback);
  EXPECT_EQ(run.frame(*playback)["replayMode"], 1);
  EXPECT_EQ(run.frame(*playback)["practice"], name);
  const auto end = firstFrameOf(run, *playback, 2000);
  ASSERT_TRUE(end) << "the playback reached no end";
  EXPECT_EQ(run.frame(*end)["score"], score);

  // The saved file, watched as quillmere --replay FILE watches it.
  ASSERT_TRUE(folder.exists("replay/replay1.rpy"));
  const ScriptRun watched =
      runScript("3000 P\n", folder.path(), {"--replay", folder.path() + "/replay/replay1.rpy"});
  ASSERT_EQ(watched.exitCode, 0) << watched.errors;
  EXPECT_EQ(watched.frame(1)["practice"], name);
  const auto watchedEnd = firstFrameOf(watched, 1, 2000);
  ASSERT_TRUE(watchedEnd);
  EXPECT_EQ(watched.frame(*watchedEnd)["score"], score);
}

INSTANTIATE_TEST_SUITE_P(EverySection, PracticeRun,
                         ::testing::Values(Section{"first", 1, "First half"},
                                           Section{"toys", 2, "Toy boxes"},
                                           Section{"midboss", 3, "Mid-boss"},
                                           Section{"second", 4, "Second half"},
                                           Section{"boss", 5, "Boss"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
