// SPDX-License-Identifier: MIT
// The scene in which a game is played, a replay is played back or a demo
// runs. Each frame it steps the session or the event screen of the current
// phase, feeds the replay byte in or out, and draws the phase's backdrop.
#pragma once

#include "frontend/ending.h"
#include "frontend/event_control.h"
#include "scenes/scene.h"
#include "session/gamemain.h"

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
  void frame() override;
  // The event screens' cursor (pause, continue, replay menus).
  std::optional<int> menuCursor() const override { return events.menuCursor; }

  void gameUpdate();
  // The frame's picture below the event screens; changes nothing.
  void gameDraw();
  // The event screens, the meter and the flip, after the ticks; changes
  // nothing.
  void drawOverlays();

  // Frames run, the extra steps of fast-forward included; drives the blink
  // of "DEMO PLAY".
  int sceneFrames = 0;
  Gamemain session;
  EventControl events;
  Ending ending;
  bool endRequested = false;
  bool keepReplay = false;

 private:
  void enterPause();
  void makeCommand();
  void takeReplayByte();
  void drawInvertedCapture();
  // After each update: a frame that ends in play or a dialogue consumed (or
  // recorded) one replay byte.
  void countFrame();
  // Whether this frame shows the playfield (play, the dialogues, the clear
  // and the menus over it) rather than a picture of its own.
  bool showsPlayfield() const;
  // After the playfield's drawing, or in its place in a fast-forward step:
  // the effects and every object in play age by a frame.
  void ageAndTick();

  // A byte was appended to the recording in this frame's update, and the
  // phase the update left.
  bool byteRecorded = false;
  int phaseAfterUpdate = 0;
};
