// quillmere-bot --out FILE [--goal first-half|toy-boxes|midboss|boss]
//               [--lose | --continue-first] [--style volley|laser|barrier|bats]
//               [--max-frames N] [--seed N] [--step N] [--horizon N]
//
// Plays a new game headless with a searching player and writes what it
// played as a replay file. Before writing, the recorded bytes are played
// back by the replay runner: the file is written only when the playback
// ends in exactly the bot's own final state. The same options always write
// the same bytes.
//
// In the dialogues it reads each line for a while before turning it with
// SHOT, as a player would, and skips the rest of a long one with BARRIER.
//
// Goals: first-half stops once the mid-boss has arrived (first-half count
// 3440); toy-boxes stops there too, but stands under the robot toy boxes
// while they are in play so that they are broken; midboss stops once her
// defeat has handed over to the second half; boss at the clear after the
// boss's defeat (the default). --lose plays to lose every life and stops at
// game over. --max-frames N stops after N frames whatever the goal.
//
// --continue-first plays a game that uses one continue: it touches nothing
// until the last life is lost, takes Continue in the continue menu as a
// player does, then plays to the goal. The game itself never plays such a
// replay back (its playback ends at the continue menu), so the check plays
// the bytes again with the same continue, and the result line names the
// byte the lost life's frame used ("continue_at"), which the revival uses
// again: `quillmere-replay FILE --keys --continue-at N` makes the key
// script of the same game played live.
//
// Styles, for the title's demos: volley never holds slow, laser always
// does, barrier presses the barrier when the gauge can pay for the boost
// and the bomb too and the air is full of bullets, then boosts and bombs
// a while later each, and bats stands up among the bats while they fly.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_runner.h"
#include "bot_game.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "frontend/replay_file.h"
#include "platform/headless/headless_platform.h"
#include "search_player.h"
#include "session/gamemain.h"

namespace {

enum class Goal { FirstHalf, ToyBoxes, MidBoss, Boss };

constexpr int kMidBossArrived = 3440;

int usage(const std::string& message) {
  std::fprintf(
      stderr,
      "quillmere-bot: %s\nusage: quillmere-bot --out FILE [--goal "
      "first-half|toy-boxes|midboss|boss]"
      " [--lose | --continue-first] [--style volley|laser|barrier|bats] [--max-frames N] [--seed N]"
      " [--step N] [--horizon N]\n",
      message.c_str());
  return 2;
}

std::optional<long> number(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0) return std::nullopt;
  return value;
}

bool goalReached(BotGame& game, Goal goal) {
  switch (goal) {
    case Goal::FirstHalf:
    case Goal::ToyBoxes:
      return !game.inSecondHalf() && game.session().stage->count >= kMidBossArrived;
    case Goal::MidBoss:
      return game.inSecondHalf() && gamePhase == PHASE_PLAY;
    case Goal::Boss:
      return gamePhase == PHASE_CLEAR;
  }
  return false;
}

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

std::string paddedScore(long long score) {
  char text[16];
  std::snprintf(text, sizeof text, "%010lld", score % 10000000000LL);
  return text;
}

// The recorded bytes played again for `frames` frames, taking Continue
// wherever the continue menu opens, as the bot did.
ReplayRunResult playAgainWithContinue(const std::vector<std::uint8_t>& inputs, long frames,
                                      platform::headless::HeadlessPlatform& keys) {
  BotGame game(inputs);
  while (game.frames() < frames) {
    if (gamePhase == PHASE_CONTINUE_MENU) {
      game.takeContinue(keys);
    } else {
      game.step(0);
    }
  }
  return resultOfGame(game.session(), game.frames());
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> out;
  Goal goal = Goal::Boss;
  long maxFrames = 40000;
  bool continueFirst = false;
  SearchOptions search;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--lose") {
      search.lose = true;
    } else if (argument == "--continue-first") {
      continueFirst = true;
    } else if (argument == "--out" && hasValue) {
      out = std::filesystem::absolute(argv[++i]).string();
    } else if (argument == "--goal" && hasValue) {
      const std::string name = argv[++i];
      if (name == "first-half") {
        goal = Goal::FirstHalf;
      } else if (name == "toy-boxes") {
        goal = Goal::ToyBoxes;
      } else if (name == "midboss") {
        goal = Goal::MidBoss;
      } else if (name == "boss") {
        goal = Goal::Boss;
      } else {
        return usage("unknown goal: " + name);
      }
    } else if (argument == "--style" && hasValue) {
      const std::string name = argv[++i];
      if (name == "volley") {
        search.style = Style::Volley;
      } else if (name == "laser") {
        search.style = Style::Laser;
      } else if (name == "barrier") {
        search.style = Style::Barrier;
      } else if (name == "bats") {
        search.style = Style::Bats;
      } else {
        return usage("unknown style: " + name);
      }
    } else if ((argument == "--max-frames" || argument == "--seed" || argument == "--step" ||
                argument == "--horizon") &&
               hasValue) {
      const auto value = number(argv[++i]);
      if (!value) return usage(argument + " needs a number (0 or more)");
      if (argument == "--max-frames") maxFrames = *value;
      if (argument == "--seed") search.seed = static_cast<std::uint64_t>(*value);
      if (argument == "--step") search.step = static_cast<int>(*value);
      if (argument == "--horizon") search.horizon = static_cast<int>(*value);
    } else {
      return usage("unexpected argument: " + argument);
    }
  }
  if (!out) return usage("no --out FILE given");
  search.breakRobotBoxes = goal == Goal::ToyBoxes;
  if (continueFirst && search.lose) return usage("--lose and --continue-first exclude each other");
  if (search.step < 1 || search.horizon < search.step) {
    return usage("--step must be 1 or more and --horizon at least --step");
  }

  std::error_code folderError;
  std::filesystem::current_path(programFolder(argv[0]), folderError);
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
    BotGame game;
    SearchPlayer player(search);
    long reported = 0;
    while (game.frames() < maxFrames && !reached) {
      if (continueFirst && !continueAt && gamePhase == PHASE_CONTINUE_MENU) {
        continueAt = replayCursor;
        game.takeContinue(headless);
        continue;
      }
      if (game.over()) break;
      if (continueFirst && !continueAt) {
        game.step(0);
        continue;
      }
      const int phase = gamePhase;
      for (std::uint8_t byte : player.decide(game)) {
        game.step(byte);
        reached = !search.lose && goalReached(game, goal);
        if (reached || game.over() || game.frames() >= maxFrames) break;
        // A dialogue starting or ending needs a decision of its own: a held
        // shot would otherwise turn every line at once.
        if (gamePhase != phase) break;
      }
      if (game.frames() - reported >= 1000) {
        reported = game.frames();
        std::fprintf(stderr, "frame %ld phase %d lives %d misses %d score %lld\n", game.frames(),
                     gamePhase, game.session().player.lives, missCount, scoreValue());
      }
    }
    inputs = game.inputs();
    frames = game.frames();
    finalHash = game.session().stateHash();
    score = scoreValue();
  }

  const std::vector<std::uint8_t> bytes =
      encodeReplayFile("QMBOT___", paddedScore(score), 5, inputs);
  const auto replay = parseReplayFile(bytes);
  ReplayRunOptions options;
  options.maxFrames = frames;
  ReplayRunResult check;
  if (replay && continueAt) {
    check = playAgainWithContinue(replay->inputs, frames, headless);
  } else if (replay) {
    check = runReplay(*replay, options);
  }
  if (!replay || check.frames != frames || check.hash != finalHash) {
    std::fprintf(stderr,
                 "quillmere-bot: the recorded bytes do not replay the game played: bot %ld frames "
                 "hash %s, replay %ld frames hash %s\n",
                 frames, hashText(finalHash).c_str(), check.frames, hashText(check.hash).c_str());
    // Kept for finding the cause, under a name no test reads.
    writeFile(*out + ".diverged", bytes);
    return 1;
  }
  if (!writeFile(*out, bytes)) {
    std::fprintf(stderr, "quillmere-bot: cannot write %s\n", out->c_str());
    return 1;
  }
  // A continued game's own playback would stop at the continue menu.
  const ReplayRunResult whole = continueAt ? check : runReplay(*replay);
  std::cout << "{\"bot\":{\"frames\":" << frames << ",\"goal_reached\":" << (reached ? 1 : 0)
            << ",\"hash\":\"" << hashText(finalHash) << "\"";
  if (continueAt) std::cout << ",\"continue_at\":" << *continueAt;
  std::cout << "}}\n" << formatResult(whole, false) << '\n';
  return 0;
}
