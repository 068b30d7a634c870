// SPDX-License-Identifier: MIT
// The scene in which a game is played, a replay is played back or a demo
// runs. Its step is the one owner of the game's phase: each frame it makes
// the frame's command, runs the session or the event screen of the phase,
// ages what is in play, applies the phase asked for at its fixed points,
// and records (or reads) the frame's replay byte.
#pragma once

#include <optional>

#include "core/game_phase.h"
#include "frontend/ending.h"
#include "frontend/event_control.h"
#include "scenes/scene.h"
#include "session/gamemain.h"

class StateHasher;

class scGame : public Scene {
 public:
  scGame() = default;
  // Unpublishes the session's player and lists, so nothing can reach them
  // once the scene is gone.
  ~scGame() override;

  // Publishes the session's player and lists to the rest of the game.
  void enter() override;
  // A new game from its first frame.
  void start() override;
  // Closes an open dialogue, stops the stage music and drops the recording
  // unless the scene ends for a new game.
  void leave() override;
  // P held while watching a replay runs one more frame undrawn first.
  void frame() override;
  // The event screens' cursor (pause, continue, replay menus).
  std::optional<int> menuCursor() const override { return events.menuCursor; }
  void hashState(StateHasher& hasher) override;
  // The frame's picture as the game stands; changes nothing.
  void draw() const override;

  // One frame of the game: the step, with its picture when `drawn`. The
  // same frame drawn or not leaves the same game; an undrawn frame makes
  // no picture at all (a replay seeks, fast-forwards, checks with it).
  void runFrame(bool drawn);

  // Frames run, the undrawn ones included; drives the blink of "DEMO PLAY".
  int sceneFrames = 0;
  Gamemain session;
  EventControl events;
  Ending ending;
  bool endRequested = false;
  bool keepReplay = false;

 private:
  // The first half of the step: the frame's command (START may pause, the
  // replay's end marker ends it), then the session, the ending or the event
  // screen of the phase.
  void update();
  // The second half, after the playfield's picture: what is in play ages,
  // a dialogue that begins opens, the frame's replay byte is recorded (or
  // the cursor moves on), and the events' exit requests end the scene.
  void age(bool drawn);
  // The phase asked for in the step so far, applied; a menu that opens
  // shows the screen as it was last drawn.
  void applyPhaseRequest();
  // Counters for the next frame.
  void endFrame();

  void enterPause();
  void captureScreen();
  void makeCommand();
  void takeReplayByte();
  void recordOrRead();
  void actOnExitRequest();

  // The picture below the event screens; changes nothing.
  void drawPlayfield() const;
  // The event screens and "DEMO PLAY" over it; changes nothing.
  void drawOverlays() const;
  void drawInvertedCapture() const;
  // Whether this frame shows the playfield (play, the dialogues, the clear
  // and the menus over it) rather than a picture of its own.
  bool showsPlayfield() const;

  // The phase the frame began its step in.
  GamePhase phaseBeforeStep = GamePhase::Play;
  // The phase the first half of the step left.
  GamePhase phaseAfterUpdate = GamePhase::Play;
};
