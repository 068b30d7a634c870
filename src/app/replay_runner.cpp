// SPDX-License-Identifier: MIT
#include "app/replay_runner.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>

#include "assets/catalogue.h"
#include "assets/digit_string.h"
#include "assets/effect_pool.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/practice.h"
#include "core/random.h"
#include "core/session_globals.h"
#include "scenes/sc_game.h"
#include "scenes/scene.h"

namespace {

// Writes one JSON line per frame. %.17g prints each double with enough digits to read back the
// same value, and the rng state and hash make two traces comparable line by line.
void writeTrace(std::ostream& out, long frame, scGame& game) {
  Gamemain& session = game.session;
  Player& player = session.player;
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"frame\":%ld,\"session\":%d,\"phase\":%d,\"stage\":%d,\"x\":%.17g,\"y\":%.17g,"
                "\"lives\":%d,\"gauge\":%.17g,\"score\":\"%s\",\"mult\":%d,\"enemies\":%zu,"
                "\"bullets\":%zu,\"shots\":%zu,\"laser\":%d,\"rng\":%" PRIu32 ",\"hash\":\"%s\"}\n",
                frame, sessionFrame, gamePhase, session.stage ? session.stage->count : 0, player.x,
                player.y, player.lives, player.gauge, scoreDigits.digits, killMultiplier,
                session.enemyList.size(), session.enemyBulletList.size(), session.shotList.size(),
                player.laser.active ? 1 : 0, randomState(), hashText(session.stateHash()).c_str());
  out << line;
}

}  // namespace

bool replayStopsAt(int phase) {
  return phase == PHASE_REPLAY_END || phase == PHASE_CONTINUE_MENU || phase == PHASE_CLEAR;
}

// Gives 16 zero-padded hex digits, so a hash of 255 becomes "00000000000000ff"; the 17th byte
// holds the terminator.
std::string hashText(std::uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

void resetForReplay() {
  resetInputGlobals();
  resetEffectGlobals();
  resetSessionGlobals();
  if (offscreen640x320 == platform::kNoHandle) createOffscreen();
}

// Sets the replay globals, plays until a stop, then restores live mode and no practice. The timing
// starts after enter and start, so stepsPerSecond covers only the frames.
ReplayRunResult runReplay(const ReplayFile& replay, const ReplayRunOptions& options) {
  resetForReplay();
  replayMode = REPLAY_MODE_SLOT;
  replayBytes = replay.inputs;
  // A practice replay starts at its section.
  practiceSection = replay.practice;

  auto game = std::make_unique<scGame>();
  game->enter();
  game->start();
  const auto started = std::chrono::steady_clock::now();
  long frames = 0;
  // Without maxFrames the loop runs until the game finishes or reaches a stop phase.
  while (!options.maxFrames || frames < *options.maxFrames) {
    readInput();
    game->frame();
    // The trace gets the frame index before the increment, so the first line is frame 0.
    if (options.trace != nullptr) writeTrace(*options.trace, frames, *game);
    ++frames;
    // The test comes after the frame, so the frame that reaches a stop phase is counted in
    // `frames`.
    if (game->finished || replayStopsAt(gamePhase)) break;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // The result is taken before leave() while the score and counters still hold this game's values.
  ReplayRunResult result = resultOfGame(game->session, frames);
  // A zero duration gives 0 steps per second instead of dividing by zero.
  result.stepsPerSecond = seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
  game->leave();
  game.reset();
  replayMode = REPLAY_MODE_LIVE;
  practiceSection.reset();
  return result;
}

// Reads the score, misses, continues and multiplier from the globals, so the caller must call it
// before those are reset.
ReplayRunResult resultOfGame(Gamemain& session, long frames) {
  ReplayRunResult result;
  result.frames = frames;
  result.phase = gamePhase;
  result.score = scoreDigits.str();
  result.lives = session.player.lives;
  result.misses = missCount;
  result.continues = continuesUsed;
  result.multiplier = killMultiplier;
  result.hash = session.stateHash();
  result.sectionEnded =
      practiceSection && endsWithFirstHalf(*practiceSection) && session.firstHalfHandedOver;
  return result;
}

// Builds the JSON line in pieces: the fields, then ",\"steps_per_second\":N" rounded to a whole
// number when asked, then "}}". For example, 5400 frames in 0.9 seconds adds 6000.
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
