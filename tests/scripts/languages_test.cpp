// SPDX-License-Identifier: MIT
// Every screen that shows words, in Japanese and in English, through the
// whole program: key scripts of this folder that together walk them all run
// once with --lang ja and once with --lang en. In English every text is
// printable ASCII; in both every text fits on the screen, and the screens
// written in words show theirs at the same places.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/session_globals.h"
#include "frontend/event_control.h"
#include "scenes/sc_option.h"
#include "scenes/scene.h"
#include "support/script_run.h"

namespace {

using nlohmann::json;
using qmtest::ScriptRun;

// The title everywhere; the clear, its dialogues, ending A and its staff
// roll, the name entry and the save question; a continue, the game-over
// banner and the notice that such a game cannot be saved; the slot choice,
// the options and the replay list; the key configuration; the pause menu;
// the keyboard screen and the START confirmation's hint; the how-to-play
// page.
constexpr const char* kScripts[] = {
    "clear_ending_a.keys",         "replay_save_after_continue.keys", "replay_save_and_play.keys",
    "key_config_shot_by_pad.keys", "pause_and_resume.keys",           "keyboard_shot_to_v.keys",
    "how_to_play_first_start.keys"};

struct NamedRun {
  std::string script;
  ScriptRun run;
};

std::string scriptText(const std::string& name) {
  std::ifstream in(std::string(QM_SCRIPTS_DIR) + "/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The runs of every script in one language, made once for all tests.
const std::vector<NamedRun>& runsIn(const std::string& language) {
  static std::map<std::string, std::vector<NamedRun>> runs;
  auto& made = runs[language];
  if (made.empty()) {
    for (const char* name : kScripts) {
      const std::string script = scriptText(name);
      std::vector<std::string> arguments = qmtest::scriptArguments(script);
      arguments.insert(arguments.end(), {"--lang", language});
      const qmtest::GameFolderCopy folder;
      made.push_back({name, qmtest::runScript(script, folder.path(), arguments)});
    }
  }
  return made;
}

bool is(const json& frame, const char* field, int value) {
  return frame.value(field, json()) == value;
}
bool is(const json& frame, const char* field, SceneCode scene) {
  return is(frame, field, sceneNumber(scene));
}
bool is(const json& frame, const char* field, GamePhase phase) {
  return is(frame, field, phaseCode(phase));
}
bool shows(const json& frame, OptionScreen screen) {
  return is(frame, "scene", SceneCode::Option) && is(frame, "screen", static_cast<int>(screen));
}

struct Screen {
  const char* name;
  std::function<bool(const json& frame)> shows;
};

const Screen kScreens[] = {
    {"title", [](const json& f) { return is(f, "scene", SceneCode::Title); }},
    {"options", [](const json& f) { return shows(f, OptionScreen::MainMenu); }},
    {"key configuration", [](const json& f) { return shows(f, OptionScreen::KeyConfig); }},
    {"keyboard screen", [](const json& f) { return shows(f, OptionScreen::Keyboard); }},
    {"how-to-play page of the options",
     [](const json& f) { return shows(f, OptionScreen::HowToPlay); }},
    {"how-to-play page of a first start",
     [](const json& f) { return is(f, "scene", SceneCode::Title) && f.at("cursor").is_null(); }},
    {"replay list", [](const json& f) { return shows(f, OptionScreen::ReplayList); }},
    {"pause", [](const json& f) { return is(f, "phase", GamePhase::Pause); }},
    {"continue menu",
     [](const json& f) {
       return is(f, "phase", GamePhase::ContinueMenu) && is(f, "exit", EXIT_NONE);
     }},
    {"game-over banner",
     [](const json& f) {
       return is(f, "phase", GamePhase::ContinueMenu) && is(f, "exit", EXIT_GAME_OVER_BANNER);
     }},
    {"name entry", [](const json& f) { return is(f, "phase", GamePhase::NameEntry); }},
    {"save question or notice",
     [](const json& f) { return is(f, "phase", GamePhase::ReplaySave); }},
    {"slot choice", [](const json& f) { return is(f, "phase", GamePhase::ReplaySlots); }},
    {"first dialogue", [](const json& f) { return is(f, "phase", GamePhase::DialogueFirst); }},
    {"second dialogue", [](const json& f) { return is(f, "phase", GamePhase::DialogueSecond); }},
    {"final dialogue", [](const json& f) { return is(f, "phase", GamePhase::DialogueFinal); }},
    {"clear tally", [](const json& f) { return is(f, "phase", GamePhase::Clear); }},
    {"ending page", [](const json& f) { return is(f, "phase", GamePhase::Ending); }},
    {"staff roll", [](const json& f) { return is(f, "phase", GamePhase::StaffRoll); }},
};

// The texts of the screens written in words, as each language has them, at
// the same place and in white (the save choices in the cursor's colour).
struct ScreenText {
  const char* japanese;
  const char* english;
  std::vector<int> at;
  std::vector<int> color;
};

const ScreenText kTexts[] = {
    {"(強制終了：alt+F4)", "(Force quit: Alt+F4)", {400, 440}, {255, 255, 255}},
    {"リプレイを保存しますか？", "Save the replay?", {165, 90}, {255, 255, 255}},
    {"保存する", "Save", {165, 150}, {}},
    {"保存しない", "Don't save", {165, 180}, {}},
    {"コンテニューしているので、", "This game used a continue,", {165, 90}, {255, 255, 255}},
    {"リプレイは保存出来ません。", "so its replay cannot be saved.", {165, 110}, {255, 255, 255}},
    {"ユリカ", "Yurika", {396, 357}, {255, 255, 255}},
    {"チル", "Chill", {142, 357}, {255, 255, 255}},
    {"ロゼッタ", "Rosetta", {142, 357}, {255, 255, 255}},
    // The hints and the how-to-play page, with the player's keys.
    {"V：開始　　X：戻る　　Up/Down：練習の選択",
     "V: begin    X: back    Up/Down: practise",
     {50, 250},
     {255, 230, 150}},
    // The sections to practise, below the confirmation's "START".
    {"練習", "Practice", {50, 290}, {255, 255, 255}},
    {"前半の始めから", "First half", {70, 318}, {255, 255, 255}},
    {"おもちゃ箱", "Toy boxes", {70, 342}, {255, 255, 255}},
    {"中ボス", "Mid-boss", {70, 366}, {255, 255, 255}},
    {"後半の始めから", "Second half", {70, 390}, {255, 255, 255}},
    {"ボス", "Boss", {70, 414}, {255, 255, 255}},
    {"「@」で名前を決定　X：一文字戻る",
     "Choose @ to finish    X: erase",
     {200, 380},
     {255, 230, 150}},
    {"Z：名前の入力へ", "Z: on to the name entry", {130, 420}, {255, 230, 150}},
    {"ショットで行を選び、新しいキーを押す",
     "Shot picks a row, then press its new key",
     {200, 380},
     {255, 230, 150}},
    {"新しいキーを押してください", "Press the new key", {200, 380}, {255, 230, 150}},
    {"操作", "Controls", {30, 64}, {255, 200, 90}},
    {"　移動：Up Down Left Right", "  Move: Up Down Left Right", {40, 86}, {255, 255, 255}},
    {"　1回目　バリア：8秒間。被弾するとボムが出る（さらに100）",
     "  1st  Barrier: 8 s; a hit sets off a bomb (100 more)",
     {40, 240},
     {255, 255, 255}},
    {"　Z：次の行　　X：会話を飛ばす",
     "  Z: the next line    X: skip the talk",
     {40, 372},
     {255, 255, 255}},
    {"何かキーを押すと戻ります", "Press any key to go back", {30, 440}, {255, 230, 150}},
};

bool anyFrame(const std::vector<NamedRun>& runs,
              const std::function<bool(const ScriptRun&, long)>& test) {
  for (const NamedRun& named : runs) {
    for (long n = 1; n <= static_cast<long>(named.run.frames.size()); ++n) {
      if (test(named.run, n)) return true;
    }
  }
  return false;
}

class Languages : public ::testing::TestWithParam<const char*> {};

TEST_P(Languages, TheRunsWalkEveryScreenThatShowsWords) {
  const auto& runs = runsIn(GetParam());
  for (const NamedRun& named : runs) {
    ASSERT_EQ(named.run.exitCode, 0) << named.script << ": " << named.run.errors;
    EXPECT_TRUE(named.run.errors.empty()) << named.script << ": " << named.run.errors;
  }
  for (const Screen& screen : kScreens) {
    EXPECT_TRUE(
        anyFrame(runs, [&](const ScriptRun& run, long n) { return screen.shows(run.frame(n)); }))
        << "no run shows the " << screen.name;
  }
}

TEST_P(Languages, TheScreensInWordsShowTheirsAtTheirPlaces) {
  const bool english = std::string(GetParam()) == "en";
  const auto& runs = runsIn(GetParam());
  for (const ScreenText& words : kTexts) {
    const std::string text = english ? words.english : words.japanese;
    EXPECT_TRUE(anyFrame(runs, [&](const ScriptRun& run,
                                   long n) { return run.hasText(n, text, words.at, words.color); }))
        << "no \"" << text << "\" at " << words.at[0] << "," << words.at[1];
  }
}

// In English every text is ASCII; in both every text fits.
TEST_P(Languages, EveryTextIsInTheLanguageAndFits) {
  const bool english = std::string(GetParam()) == "en";
  const std::string checks = english ? "#! texts ascii\n#! texts inside\n" : "#! texts inside\n";
  for (const NamedRun& named : runsIn(GetParam())) {
    for (const std::string& failure : qmtest::checkScript(checks, named.run)) {
      ADD_FAILURE() << named.script << " in " << GetParam() << ": " << failure;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(JapaneseAndEnglish, Languages, ::testing::Values("ja", "en"));

}  // namespace
