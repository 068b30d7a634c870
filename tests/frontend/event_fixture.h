// SPDX-License-Identifier: MIT
// The event screens of a game on the headless platform (and the menus of the
// title and option scenes, which draw the same way): a published player,
// the game scene's EventControl and Ending, data files and pictures in a
// temporary game folder, and what a frame drew read back from the log as
// texts (sprite text lines with their brightness, font texts).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/digit_string.h"
#include "core/frame_command.h"
#include "core/input.h"
#include "core/session_globals.h"
#include "frontend/ending.h"
#include "frontend/event_control.h"
#include "player/player.h"
#include "support/headless_fixture.h"

namespace event_test {

using platform::headless::LogEntry;

// One run of sprite-font cells on a row, or one font text.
struct DrawnText {
  std::string text;
  int x = 0;
  int y = 0;
  // The brightness it was drawn at (sprite text) or its colour (font text).
  int r = 255;
  int g = 255;
  int b = 255;
  bool large = true;
};

inline std::string argOf(const std::string& args, const std::string& key) {
  const std::string needle = key + "=";
  std::size_t at = args.find(needle);
  while (at != std::string::npos && at != 0 && args[at - 1] != ' ') at = args.find(needle, at + 1);
  if (at == std::string::npos) return "";
  const std::size_t start = at + needle.size();
  // Texts may hold blanks: a text runs up to the next known key.
  if (key == "text") {
    const std::size_t end = args.find(" color=", start);
    return args.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
  return args.substr(start, args.find(' ', start) - start);
}

inline int intArg(const std::string& args, const std::string& key) {
  return std::stoi(argOf(args, key));
}

class EventTest : public qmtest::HeadlessTest {
 protected:
  static constexpr int kSmallBase = 1000;
  static constexpr int kLargeBase = 2000;

  EventTest() {
    for (int i = 0; i < 96; ++i) {
      fontSmall[static_cast<std::size_t>(i)] = kSmallBase + i;
      fontLarge[static_cast<std::size_t>(i)] = kLargeBase + i;
    }
    player = std::make_unique<Player>();
    player->resetForNewGame();
    inPlay.thePlayer = player.get();
    events.reset();
  }
  ~EventTest() override { inPlay.thePlayer = nullptr; }

  // Input of the next frame: exactly these keys held.
  void press(std::initializer_list<int> keys = {}) {
    holdKeys(keys);
    readInput();
    makeFrameCommand(isDialoguePhase(sessionState.gamePhase) ? ReplayByteMeaning::Dialogue
                                                             : ReplayByteMeaning::Play);
  }
  // One frame of the event screens: input, update, then the drawing, whose
  // calls alone are kept in the log.
  void frame(std::initializer_list<int> keys = {}) {
    press(keys);
    events.update(ending);
    endStep();
    drawOnly();
  }
  // What the game scene's step does after the screens ran, in its order:
  // the phase asked for is applied, and a dialogue that begins opens.
  void endStep() {
    if (const auto next = takePhaseRequest()) sessionState.gamePhase = *next;
    if (isDialoguePhase(sessionState.gamePhase) && !events.dialogueOpen) {
      events.beginDialogue();
      if (const auto next = takePhaseRequest()) sessionState.gamePhase = *next;
    }
  }
  // The end of the step and the drawing of a frame without the screens'
  // update, as in the frame that starts a dialogue.
  void drawOnly() {
    endStep();
    beginDrawing();
    if (sessionState.gamePhase != GamePhase::Play) events.draw(ending);
  }
  // What is logged from here on is the drawing that texts() reads.
  void beginDrawing() { drawStart_ = headless->log().size(); }
  // The calls of the last drawing.
  std::vector<LogEntry> drawn() const {
    const auto& log = headless->log();
    return {log.begin() + static_cast<long>(std::min(drawStart_, log.size())), log.end()};
  }
  // Calls of `op` anywhere in the log.
  int calls(const std::string& op) const { return static_cast<int>(headless->entries(op).size()); }

  // The texts the log holds, in drawing order.
  std::vector<DrawnText> texts() const {
    std::vector<DrawnText> found;
    int r = 255, g = 255, b = 255;
    for (const LogEntry& entry : drawn()) {
      if (entry.op == "setBrightness") {
        r = intArg(entry.args, "r");
        g = intArg(entry.args, "g");
        b = intArg(entry.args, "b");
      } else if (entry.op == "drawImage") {
        const int image = intArg(entry.args, "image");
        const bool large = image >= kLargeBase && image < kLargeBase + 96;
        const bool small = image >= kSmallBase && image < kSmallBase + 96;
        if (!large && !small) continue;
        // The sheets keep '#' to '/' two cells early ('!' shares a cell
        // with '#', which the game never writes).
        const int cell = image - (large ? kLargeBase : kSmallBase);
        const char c = static_cast<char>(cell >= 3 && cell <= 13 ? cell + 34 : cell + 32);
        const int x = intArg(entry.args, "x");
        const int y = intArg(entry.args, "y");
        DrawnText* last = found.empty() ? nullptr : &found.back();
        const int advance = large ? 15 : 8;
        if (last != nullptr && last->large == large && last->y == y &&
            last->x + advance * static_cast<int>(last->text.size()) == x && last->r == r &&
            last->g == g && last->b == b) {
          last->text += c;
        } else {
          found.push_back({std::string(1, c), x, y, r, g, b, large});
        }
      } else if (entry.op == "drawDefaultText" || entry.op == "drawText") {
        const std::string color = argOf(entry.args, "color");
        DrawnText text{argOf(entry.args, "text"), intArg(entry.args, "x"), intArg(entry.args, "y")};
        std::sscanf(color.c_str(), "%d,%d,%d", &text.r, &text.g, &text.b);
        text.large = false;
        found.push_back(text);
      }
    }
    return found;
  }

  // The drawn text that reads exactly `text`, if any.
  std::optional<DrawnText> find(const std::string& text) const {
    for (const DrawnText& drawn : texts()) {
      if (drawn.text == text) return drawn;
    }
    return std::nullopt;
  }

  std::unique_ptr<Player> player;
  EventControl events;
  Ending ending;

 private:
  std::size_t drawStart_ = 0;
};

}  // namespace event_test
