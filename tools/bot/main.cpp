// SPDX-License-Identifier: MIT
// quillmere-bot: a searching player that plays a new game headless and
// writes it as a replay file (the golden replays and the demos are made
// with it); kAbout below says how.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_runner.h"
#include "assets/digit_string.h"
#include "bot_game.h"
#include "common/arguments.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "frontend/clear_tally.h"
#include "frontend/replay_file.h"
#include "platform/headless/headless_platform.h"
#include "search_player.h"
#include "session/gamemain.h"

namespace {

// FirstHalf and ToyBoxes share one stopping test; they differ only through the search flag set
// from the goal in main.
enum class Goal { FirstHalf, ToyBoxes, MidBoss, Boss };

// The first-half stage count at which goalReached treats the mid-boss as arrived.
constexpr int kMidBossArrived = 3440;

constexpr const char* kAbout =
    "Plays a new game headless with a searching player and writes what it played as a "
    "replay file. Every --step frames it forks one copy of the game per input (nine ways, "
    "shot or laser, and the barrier when every way loses a life) and plays each --horizon "
    "frames ahead, keeping the one that survives longest, then deals the most. In the "
    "dialogues it reads each line for a while before turning it with SHOT, as a player "
    "would, and skips the rest of a long one with BARRIER.\n"
    "\n"
    "Before writing, the recorded bytes are played back by the replay runner: the file is "
    "written only when the playback ends in exactly the bot's own final state (else it is "
    "kept as FILE.diverged and the exit code is 1). The same options always write the same "
    "bytes. It prints a progress line every 1000 frames on standard error, then one line "
    "{\"bot\":{...}} and the replay runner's result line.\n"
    "\n"
    "Goals: first-half stops once the mid-boss has arrived; toy-boxes stops there too, but "
    "stands under the robot toy boxes while they are in play (counting a box's hit points ten "
    "times and the robots it lets out not at all) so that they are broken; midboss stops once "
    "her defeat has handed over to the second half; boss at the clear after the boss's "
    "defeat.\n"
    "\n"
    "Styles, for the title's demos: volley never holds slow, laser always does, barrier "
    "presses the barrier when the gauge can pay for the boost and the bomb too and the air is "
    "full of bullets, the boost 150 frames later and the bomb 150 after that, and bats "
    "stands up among the bats while they fly.\n"
    "Exit codes: 0 written, 1 the playback differed or the file could not be written, 2 bad "
    "arguments.";

// MidBoss needs both the second-half stage and the Play phase, so it waits until the handover has
// finished. Boss waits for the Clear phase. The return after the switch covers any value outside
// the four cases.
bool goalReached(BotGame& game, Goal goal) {
  switch (goal) {
    case Goal::FirstHalf:
    case Goal::ToyBoxes:
      return !game.inSecondHalf() && game.session().stage->count >= kMidBossArrived;
    case Goal::MidBoss:
      return game.inSecondHalf() && sessionState.gamePhase == GamePhase::Play;
    case Goal::Boss:
      return sessionState.gamePhase == GamePhase::Clear;
  }
  return false;
}

// /proc/self/exe names the running executable wherever it was started from. The fallback makes
// argv0 absolute against the current folder, so it must be called before main changes folder.
std::filesystem::path programFolder(const char* argv0) {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
  return std::filesystem::absolute(argv0, error).parent_path();
}

// Written to a temporary name, then renamed over FILE.
bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

// The remainder keeps at most ten digits, and %010lld pads them with zeros: 12345 becomes
// "0000012345".
std::string paddedScore(long long score) {
  char text[16];
  std::snprintf(text, sizeof text, "%010lld", score % 10000000000LL);
  return text;
}

// The recorded bytes played again for `frames` frames, taking Continue
// wherever the continue menu opens, as the bot did.
ReplayRunResult playAgainWithContinue(const std::vector<std::uint8_t>& inputs, long frames,
                                      platform::headless::HeadlessPlatform& keys) {
  // The game starts from the recorded bytes. step(0) adds its 0 only once the recorded bytes run
  // out.
  BotGame game(inputs);
  while (game.frames() < frames) {
    // As in the bot's loop, Continue is taken at the continue menu, and the menu frames do not
    // consume a byte.
    if (sessionState.gamePhase == GamePhase::ContinueMenu) {
      game.takeContinue(keys);
    } else {
      game.step(0);
    }
  }
  return game.result();
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::string goalName = "boss";
  std::string styleName;
  long maxFrames = 40000;
  bool continueFirst = false;
  SearchOptions search;
  // The upper limit for --step and --horizon.
  constexpr long kMostFrames = std::numeric_limits<int>::max();
  tools::Arguments arguments("quillmere-bot",
                             {"--out FILE [--goal first-half|toy-boxes|midboss|boss]\n"
                              "[--lose | --continue-first] [--max-frames N]\n"
                              "[--style volley|laser|barrier|bats] [--seed N]\n"
                              "[--step N] [--horizon N]"},
                             kAbout);
  arguments.text({.name = "--out", .value = "FILE", .needs = "a file", .help = "the replay file"},
                 out);
  arguments.choice({.name = "--goal",
                    .value = "GOAL",
                    .help = "where the game stops: first-half, toy-boxes, midboss or boss (boss)"},
                   goalName, {"first-half", "toy-boxes", "midboss", "boss"});
  arguments.flag({.name = "--lose", .help = "play to lose every life and stop at game over"},
                 search.lose);
  arguments.flag(
      {.name = "--continue-first",
       .help = "touch nothing until the last life is lost, take Continue in the continue menu "
               "as a player does, then play to the goal; the result line names the byte the "
               "lost life's frame used (\"continue_at\", for quillmere-replay --keys "
               "--continue-at). The game never plays such a replay back (its playback ends at "
               "the continue menu), so the check plays the bytes again with the same continue"},
      continueFirst);
  arguments.choice({.name = "--style",
                    .value = "STYLE",
                    .help = "narrow the inputs for a demo: volley, laser, barrier or bats"},
                   styleName, {"volley", "laser", "barrier", "bats"});
  arguments.number({.name = "--max-frames", .value = "N", .help = "stop after N frames (40000)"},
                   maxFrames, 0);
  arguments.number({.name = "--seed", .value = "N", .help = "the search's seed (1)"}, search.seed,
                   0);
  arguments.number(
      {.name = "--step", .value = "N", .help = "frames between two decisions (8), 1 or more"},
      search.step, 0, kMostFrames);
  arguments.number({.name = "--horizon",
                    .value = "N",
                    .help = "frames each copy plays ahead (48), at least --step"},
                   search.horizon, 0, kMostFrames);
  // parse gives an exit code when the program must stop now, for help or bad arguments.
  if (const auto code = arguments.parse(argc, argv)) return *code;
  if (out.empty()) return arguments.fail("no --out FILE given");
  // choice only accepts the four names, so the last branch is reached by "boss" or when --goal is
  // left unset.
  const Goal goal = goalName == "first-half"  ? Goal::FirstHalf
                    : goalName == "toy-boxes" ? Goal::ToyBoxes
                    : goalName == "midboss"   ? Goal::MidBoss
                                              : Goal::Boss;
  // With no --style, search.style keeps its default.
  if (styleName == "volley") search.style = Style::Volley;
  if (styleName == "laser") search.style = Style::Laser;
  if (styleName == "barrier") search.style = Style::Barrier;
  if (styleName == "bats") search.style = Style::Bats;
  search.breakRobotBoxes = goal == Goal::ToyBoxes;
  if (continueFirst && search.lose) {
    return arguments.fail("--lose and --continue-first exclude each other");
  }
  // A step of 0 would make no decision ever advance a frame, and each decision plays ahead at
  // least as far as it commits.
  if (search.step < 1 || search.horizon < search.step) {
    return arguments.fail("--step must be 1 or more and --horizon at least --step");
  }
  // Absolute now: the run changes to the game folder.
  out = std::filesystem::absolute(out).string();

  std::error_code folderError;
  std::filesystem::current_path(programFolder(argv[0]), folderError);
  // The headless platform's root "." is the program folder, which is the current folder since the
  // previous line.
  platform::headless::HeadlessPlatform headless({.root = ".", .recordLog = false});
  headless.install();

  std::vector<std::uint8_t> inputs;
  long frames = 0;
  std::uint64_t finalHash = 0;
  long long score = 0;
  bool reached = false;
  // The byte the frame that lost the last life used.
  std::optional<int> continueAt;
  {
    // The scope ends this game before the check below builds a second BotGame, which puts every
    // subsystem back to its start. So every value the check needs is copied out first.
    BotGame game;
    SearchPlayer player(search);
    long reported = 0;
    while (game.frames() < maxFrames && !reached) {
      // The replay cursor at the moment the menu opens is the byte the lost life's frame used.
      // After Continue is taken, `continue` re-checks the loop's limits before anything else.
      if (continueFirst && !continueAt && sessionState.gamePhase == GamePhase::ContinueMenu) {
        continueAt = replayTape.replayCursor;
        game.takeContinue(headless);
        continue;
      }
      // This comes after the continue handling because over() is also true in the continue menu.
      if (game.over()) break;
      // Until the last life is lost, every frame gets byte 0: nothing held.
      if (continueFirst && !continueAt) {
        game.step(0);
        continue;
      }
      const GamePhase phase = sessionState.gamePhase;
      // decide gives the bytes for the next stretch of frames. They are played one by one, and the
      // stretch is cut short at the goal, at an end, at the frame limit, or when the phase
      // changes.
      for (std::uint8_t byte : player.decide(game)) {
        game.step(byte);
        // With --lose the goal never counts as reached; the loop ends at game over or at the frame
        // limit.
        reached = !search.lose && goalReached(game, goal);
        if (reached || game.over() || game.frames() >= maxFrames) break;
        // A dialogue starting or ending needs a decision of its own: a held
        // shot would otherwise turn every line at once.
        if (sessionState.gamePhase != phase) break;
      }
      // Progress is reported when 1000 or more frames have passed since the last report, not at
      // exact multiples, because a stretch of decided bytes can step past the mark.
      if (game.frames() - reported >= 1000) {
        reported = game.frames();
        std::fprintf(stderr, "frame %ld phase %d lives %d misses %d score %lld\n", game.frames(),
                     phaseCode(sessionState.gamePhase), game.session().player.lives,
                     sessionState.missCount, scoreValue());
      }
    }
    inputs = game.inputs();
    frames = game.frames();
    finalHash = game.session().stateHash();
    score = scoreValue();
    // At the clear the header claims the score the game saves, after the
    // tally's bonus for the lives left.
    if (sessionState.gamePhase == GamePhase::Clear) {
      // talliedScore adds the bonus for the lives left to the score digits; its text is converted
      // back to a number for the header.
      score = std::stoll(talliedScore(sessionState.scoreDigits, game.session().player.lives).str());
    }
  }

  // The file is built once, and the same bytes are both checked and written.
  const std::vector<std::uint8_t> bytes =
      encodeReplayFile("QMBOT___", paddedScore(score), 5, inputs);
  // Parsing the encoded bytes makes the check play exactly what the file holds.
  const auto replay = parseReplayFile(bytes);
  ReplayRunOptions options;
  // The playback is limited to the bot's frame count, so both runs end on the same frame before
  // their hashes are compared.
  options.maxFrames = frames;
  ReplayRunResult check;
  // A continued game goes through playAgainWithContinue because plain playback would stop at the
  // continue menu.
  if (replay && continueAt) {
    check = playAgainWithContinue(replay->inputs, frames, headless);
  } else if (replay) {
    check = runReplay(*replay, options);
  }
  // If parsing failed, `check` keeps its default values and the run is treated as diverged.
  if (!replay || check.frames != frames || check.hash != finalHash) {
    std::fprintf(stderr,
                 "quillmere-bot: the recorded bytes do not replay the game played: bot %ld frames "
                 "hash %s, replay %ld frames hash %s\n",
                 frames, hashText(finalHash).c_str(), check.frames, hashText(check.hash).c_str());
    // Kept for finding the cause, under a name no test reads.
    writeFile(out + ".diverged", bytes);
    // Exit code 1 means the check failed, whether or not the .diverged copy could be written.
    return 1;
  }
  if (!writeFile(out, bytes)) {
    std::fprintf(stderr, "quillmere-bot: cannot write %s\n", out.c_str());
    return 1;
  }
  // A continued game's own playback would stop at the continue menu.
  const ReplayRunResult whole = continueAt ? check : runReplay(*replay);
  std::cout << "{\"bot\":{\"frames\":" << frames << ",\"goal_reached\":" << (reached ? 1 : 0)
            << ",\"hash\":\"" << hashText(finalHash) << "\"";
  if (continueAt) std::cout << ",\"continue_at\":" << *continueAt;
  // The bot's own line comes first, then the replay runner's result line.
  std::cout << "}}\n" << formatResult(whole, false) << '\n';
  return 0;
}
