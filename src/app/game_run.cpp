// SPDX-License-Identifier: MIT
#include "app/game_run.h"

#include "assets/catalogue.h"
#include "assets/effect_pool.h"
#include "core/frame_command.h"
#include "core/game_setup.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "scenes/sc_game.h"

// A replay stops at these three phases; any other phase lets playback go on.
bool replayStopsAt(GamePhase phase) {
  return phase == GamePhase::ReplayEnd || phase == GamePhase::ContinueMenu ||
         phase == GamePhase::Clear;
}

// The offscreen layer is made only once, so later games reuse it.
void resetForGame() {
  resetInputGlobals();
  resetFrameCommandGlobals();
  resetEffectGlobals();
  resetSessionGlobals();
  if (offscreen640x320 == platform::kNoHandle) createOffscreen();
}

void loadTape(const GameTape& tape) {
  replayTape.replayMode = tape.mode;
  replayTape.replayBytes = tape.bytes;
  gameSetup.practiceSection = tape.practice;
}

// The order matters: globals reset, then the tape and section loaded, and only then the scene is
// built and entered, so it sees them.
GameRun::GameRun(const GameTape& tape) {
  resetForGame();
  loadTape(tape);
  owned_ = std::make_unique<scGame>();
  scene_ = owned_.get();
  scene_->enter();
  scene_->start();
}

// A follower owns nothing, so its destructor neither leaves the scene nor touches the globals.
GameRun::GameRun(scGame& running) : scene_(&running) {}

// After handOver, owned_ is null, so the loop's game keeps the replay mode and the section.
GameRun::~GameRun() {
  if (!owned_) return;
  owned_->leave();
  owned_.reset();
  replayTape.replayMode = ReplayMode::Live;
  gameSetup.practiceSection.reset();
}

void GameRun::step(bool drawn) {
  readInput();
  scene_->runFrame(drawn);
  ++frames_;
}

// `ran` counts only this call's frames, not frames_. over() is tested before each step, and
// afterFrame runs after the frame has already been counted.
long GameRun::run(const std::function<bool(GameRun&)>& afterFrame, std::optional<long> frames) {
  long ran = 0;
  while (!over() && (!frames || ran < *frames)) {
    step();
    ++ran;
    if (afterFrame && !afterFrame(*this)) break;
  }
  return ran;
}

bool GameRun::over() const { return scene_->finished || replayStopsAt(phase()); }

GamePhase GameRun::phase() const { return sessionState.gamePhase; }

std::uint64_t GameRun::stateHash() const { return scene_->session.stateHash(); }

Gamemain& GameRun::session() { return scene_->session; }

ReplayRunResult GameRun::result() const {
  ReplayRunResult result;
  result.frames = frames_;
  result.phase = phaseCode(sessionState.gamePhase);
  result.score = sessionState.scoreDigits.str();
  result.lives = scene_->session.player.lives;
  result.misses = sessionState.missCount;
  result.continues = sessionState.continuesUsed;
  result.multiplier = sessionState.killMultiplier;
  result.hash = stateHash();
  // This is true only for a practice section that ends with the first half and whose hand-over has
  // happened.
  result.sectionEnded = gameSetup.practiceSection &&
                        endsWithFirstHalf(*gameSetup.practiceSection) &&
                        scene_->session.firstHalfHandedOver;
  return result;
}

// scene_ still points at the scene, which the caller now owns.
std::unique_ptr<scGame> GameRun::handOver() { return std::move(owned_); }
