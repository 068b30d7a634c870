// SPDX-License-Identifier: MIT
// One session step at the busiest moments of a recorded full game, and the
// steps per second over whole recorded games.
//
// The moments are found by playing the recording once and counting enemies
// plus enemy bullets on every frame: the busiest frame of the first half's
// waves, of the mid-boss, of the second half's waves, of the boss's last
// phase (roses and knife curtains) and of her middle phase while the
// spiralling familiars fly. Each measurement replays the recording to a
// little before that frame, then times the steps across it.
//
// Runs from the game folder (its pictures loaded), as the game does; the
// recording is tests/data/replays/bot-boss.rpy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/replay_runner.h"
#include "bosses/boss.h"
#include "bosses/boss_middle.h"
#include "bot_game.h"
#include "enemies/ienemy014.h"
#include "frontend/replay_file.h"
#include "platform/headless/headless_platform.h"
#include "session/gamemain.h"

namespace {

constexpr int kWindow = 32;

const std::string kReplayDir = QM_REPLAY_DIR;

std::vector<std::uint8_t> readReplay(const std::string& name) {
  std::ifstream in(kReplayDir + "/" + name, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  const auto replay = parseReplayFile(bytes);
  if (!replay) {
    std::fprintf(stderr, "qm_bench: cannot read %s\n", name.c_str());
    std::exit(1);
  }
  return replay->inputs;
}

struct Moment {
  const char* name;
  long frame = -1;
  std::size_t objects = 0;
};

enum MomentKind { FirstHalf, MidBoss, SecondHalf, BossRoses, BossSpiral };

template <typename Kind>
Kind* findFirst(Gamemain& session) {
  for (STGObject* object : session.enemyList) {
    if (auto* found = dynamic_cast<Kind*>(object)) return found;
  }
  return nullptr;
}

// Plays `inputs` until `frames` frames have run (or the game stops).
void playTo(BotGame& game, const std::vector<std::uint8_t>& inputs, long frames) {
  while (game.frames() < frames && !game.over()) {
    const auto next = static_cast<std::size_t>(game.frames());
    game.step(next < inputs.size() ? inputs[next] : 0);
  }
}

std::vector<Moment> findMoments(const std::vector<std::uint8_t>& inputs) {
  std::vector<Moment> moments = {{"first half waves"},
                                 {"mid-boss"},
                                 {"second half waves"},
                                 {"boss roses and knives"},
                                 {"boss spiral"}};
  BotGame game;
  while (!game.over() && static_cast<std::size_t>(game.frames()) + 1 < inputs.size()) {
    game.step(inputs[static_cast<std::size_t>(game.frames())]);
    Gamemain& session = game.session();
    const std::size_t objects = session.enemyList.size() + session.enemyBulletList.size();
    const Boss* boss = findFirst<Boss>(session);
    MomentKind kind = game.inSecondHalf() ? SecondHalf : FirstHalf;
    if (findFirst<BossMiddle>(session) != nullptr) kind = MidBoss;
    if (boss != nullptr && boss->phase == 2) kind = BossRoses;
    if (boss != nullptr && boss->phase == 1) {
      if (findFirst<IEnemy014>(session) == nullptr) continue;
      kind = BossSpiral;
    }
    if (boss != nullptr && boss->phase == 0) continue;
    if (objects > moments[kind].objects)
      moments[kind] = {moments[kind].name, game.frames(), objects};
  }
  return moments;
}

// Manual time: each iteration reports the mean time of one step across
// the window around the moment.
void stepAt(benchmark::State& state, const std::vector<std::uint8_t>* inputs, Moment moment) {
  for (auto _ : state) {
    BotGame game;
    playTo(game, *inputs, moment.frame - kWindow / 2);
    const auto started = std::chrono::steady_clock::now();
    playTo(game, *inputs, moment.frame + kWindow / 2);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(seconds / kWindow);
  }
  state.counters["frame"] = static_cast<double>(moment.frame);
  state.counters["objects"] = static_cast<double>(moment.objects);
}

void wholeReplay(benchmark::State& state, const std::string& name) {
  std::ifstream in(kReplayDir + "/" + name, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  const auto replay = parseReplayFile(bytes);
  long frames = 0;
  double stepsPerSecond = 0.0;
  for (auto _ : state) {
    const ReplayRunResult result = runReplay(*replay);
    frames = result.frames;
    stepsPerSecond = result.stepsPerSecond;
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["steps_per_second"] = stepsPerSecond;
}

}  // namespace

int main(int argc, char** argv) {
  std::error_code error;
  std::filesystem::current_path(QM_GAME_DIR, error);
  platform::headless::HeadlessPlatform headless({.root = ".", .recordLog = false});
  headless.install();

  static const std::vector<std::uint8_t> inputs = readReplay("bot-boss.rpy");
  for (const Moment& moment : findMoments(inputs)) {
    if (moment.frame < 0) continue;
    benchmark::RegisterBenchmark(("step/" + std::string(moment.name)).c_str(), stepAt, &inputs,
                                 moment)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(10);
  }
  for (const char* name : {"bot-boss.rpy", "bot-first-half.rpy"}) {
    benchmark::RegisterBenchmark(("replay/" + std::string(name)).c_str(), wholeReplay,
                                 std::string(name))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
