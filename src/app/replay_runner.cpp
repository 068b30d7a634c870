// SPDX-License-Identifier: MIT
#include "app/replay_runner.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "core/random.h"
#include "core/session_globals.h"
#include "scenes/sc_game.h"

namespace {

void writeTrace(std::ostream& out, long frame, GameRun& run) {
  const Gamemain& session = run.session();
  const Player& player = session.player;
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"frame\":%ld,\"session\":%d,\"phase\":%d,\"stage\":%d,\"x\":%.17g,\"y\":%.17g,"
                "\"lives\":%d,\"gauge\":%.17g,\"score\":\"%s\",\"mult\":%d,\"enemies\":%zu,"
                "\"bullets\":%zu,\"shots\":%zu,\"laser\":%d,\"rng\":%" PRIu32 ",\"hash\":\"%s\"}\n",
                frame, sessionState.sessionFrame, phaseCode(run.phase()),
                session.stage ? session.stage->count : 0, player.x, player.y, player.lives,
                player.gauge, sessionState.scoreDigits.digits, sessionState.killMultiplier,
                session.enemyList.size(), session.enemyBulletList.size(), session.shotList.size(),
                player.laser.active ? 1 : 0, randomState(), hashText(run.stateHash()).c_str());
  out << line;
}

}  // namespace

std::string hashText(std::uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

GameTape tapeOf(const ReplayFile& replay) {
  // A practice replay starts at its section.
  return GameTape{ReplayMode::Slot, replay.inputs, replay.practice};
}

ReplayRunResult runReplay(const ReplayFile& replay, const ReplayRunOptions& options) {
  GameRun game(tapeOf(replay));
  const auto started = std::chrono::steady_clock::now();
  game.run(
      [&options](GameRun& run) {
        if (options.trace != nullptr) writeTrace(*options.trace, run.frames() - 1, run);
        return true;
      },
      options.maxFrames);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ReplayRunResult result = game.result();
  result.stepsPerSecond = seconds > 0.0 ? static_cast<double>(result.frames) / seconds : 0.0;
  return result;
}

std::string formatResult(const ReplayRunResult& result, bool withSpeed) {
  char line[512];
  int length =
      std::snprintf(line, sizeof line,
                    "{\"result\":{\"frames\":%ld,\"phase\":%d,\"score\":\"%s\",\"lives\":%d,"
                    "\"misses\":%d,\"continues\":%d,\"mult\":%d,\"hash\":\"%s\"",
                    result.frames, result.phase, result.score.c_str(), result.lives, result.misses,
                    result.continues, result.multiplier, hashText(result.hash).c_str());
  if (withSpeed) {
    length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length),
                            ",\"steps_per_second\":%.0f", result.stepsPerSecond);
  }
  std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length), "}}");
  return line;
}
