// SPDX-License-Identifier: MIT
// Keyboard and up to four joypads over SDL.
#pragma once

#include <SDL.h>

#include <array>

#include "platform/input.h"

namespace platform::sdl {

class SdlInput : public Input {
 public:
  SdlInput() = default;
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void detach();
  // Joypads plugged in or pulled out.
  void handleEvent(const SDL_Event& event);

  void readKeyboard(KeyboardState& keys) override;
  int joypadWord(int pad) override;
  // SDL's own name of the key; the table's for the keys SDL leaves unnamed.
  std::string keyName(int code) const override;

  // A stick must be pushed a third of the way before it counts.
  static constexpr int kStickDeadZone = 32767 / 3;
  // Buttons beyond this many do not fit in the joypad word.
  static constexpr int kButtonBits = 28;

 private:
  struct Pad {
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
  };

  void open(int deviceIndex);
  void close(SDL_JoystickID id);

  // Slots in order of connection; a pulled pad frees its slot.
  std::array<Pad, kPadCount> pads_{};
};

}  // namespace platform::sdl
