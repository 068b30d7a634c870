// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_input.h"

#include <algorithm>

#include "platform/key_names.h"
#include "platform/sdl/scan_codes.h"

namespace platform::sdl {

SdlInput::~SdlInput() { detach(); }

// Each slot closes its controller before its joystick and is then reset to an empty `Pad`, so
// `joypadWord` reads 0 for every pad until a device-added event opens one again.
void SdlInput::detach() {
  for (Pad& pad : pads_) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (pad.joystick) SDL_JoystickClose(pad.joystick);
    pad = Pad{};
  }
}

// Added events carry a device index, while removed events carry an instance id, which is why
// `open` and `close` take different kinds of number.
void SdlInput::handleEvent(const SDL_Event& event) {
  if (event.type == SDL_JOYDEVICEADDED) open(event.jdevice.which);
  if (event.type == SDL_JOYDEVICEREMOVED) {
    // Rescanning every device is harmless, because `open` skips a joystick already held in a slot
    // and does nothing while no slot is free.
    close(event.jdevice.which);
    // A pad that found every slot taken gets the one just freed.
    for (int device = 0; device < SDL_NumJoysticks(); ++device) open(device);
  }
}

// A negative instance id means the index names no device. The first empty slot takes the pad, and
// that slot's position is the pad number `joypadWord` reads.
void SdlInput::open(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0) return;
  for (const Pad& pad : pads_) {
    if (pad.joystick && pad.id == id) return;
  }
  const auto free = std::find_if(pads_.begin(), pads_.end(),
                                 [](const Pad& pad) { return pad.joystick == nullptr; });
  if (free == pads_.end()) return;
  Pad pad;
  pad.joystick = SDL_JoystickOpen(deviceIndex);
  // If SDL cannot open the joystick, the slot stays empty.
  if (!pad.joystick) return;
  pad.id = SDL_JoystickInstanceID(pad.joystick);
  // A known controller also reads its d-pad and left stick through its
  // mapping; buttons stay in the joystick's own numbering.
  if (SDL_IsGameController(deviceIndex)) pad.controller = SDL_GameControllerOpen(deviceIndex);
  *free = pad;
}

void SdlInput::close(SDL_JoystickID id) {
  for (Pad& pad : pads_) {
    if (pad.joystick && pad.id == id) {
      if (pad.controller) SDL_GameControllerClose(pad.controller);
      SDL_JoystickClose(pad.joystick);
      pad = Pad{};
    }
  }
}

// Codes that are 0 or below have no classic counterpart, so those SDL keys never show as pressed.
void SdlInput::readKeyboard(KeyboardState& keys) {
  keys.fill(0);
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (!state) return;
  for (int key = 0; key < count; ++key) {
    if (!state[key]) continue;
    const int code = classicScanCode(static_cast<SDL_Scancode>(key));
    if (code > 0) keys[static_cast<std::size_t>(code)] = 1;
  }
}

// A code with no SDL scancode yields an empty name. The fallback table is consulted only when SDL
// names the key with an empty string.
std::string SdlInput::keyName(int code) const {
  const SDL_Scancode key = sdlScanCode(code);
  if (key == SDL_SCANCODE_UNKNOWN) return {};
  const char* name = SDL_GetScancodeName(key);
  if (name != nullptr && *name != '\0') return name;
  return std::string(keyNameOfCode(code));
}

int SdlInput::joypadWord(int index) {
  // A slot out of range, empty, or whose device is no longer attached reads as no input.
  if (index < 0 || index >= kPadCount) return 0;
  const Pad& pad = pads_[static_cast<std::size_t>(index)];
  if (!pad.joystick || !SDL_JoystickGetAttached(pad.joystick)) return 0;

  bool down = false, left = false, right = false, up = false;
  int stickX = 0;
  int stickY = 0;
  if (pad.controller) {
    down = SDL_GameControllerGetButton(pad.controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    left = SDL_GameControllerGetButton(pad.controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    right = SDL_GameControllerGetButton(pad.controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    up = SDL_GameControllerGetButton(pad.controller, SDL_CONTROLLER_BUTTON_DPAD_UP);
    stickX = SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX);
    stickY = SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY);
  }
  // Hat 0 is ORed in, so either the controller mapping or the raw hat can set a direction.
  if (SDL_JoystickNumHats(pad.joystick) > 0) {
    const Uint8 hat = SDL_JoystickGetHat(pad.joystick, 0);
    down = down || (hat & SDL_HAT_DOWN);
    left = left || (hat & SDL_HAT_LEFT);
    right = right || (hat & SDL_HAT_RIGHT);
    up = up || (hat & SDL_HAT_UP);
  }
  // Raw axes 0 and 1 stand in for the left stick only when no controller mapping exists.
  if (!pad.controller && SDL_JoystickNumAxes(pad.joystick) >= 2) {
    stickX = SDL_JoystickGetAxis(pad.joystick, 0);
    stickY = SDL_JoystickGetAxis(pad.joystick, 1);
  }
  // Positive Y is down. The dead zone is 32767/3 = 10922, so stickX = -20000 sets left while -8000
  // sets nothing.
  unsigned word = 0;
  if (down || stickY > kStickDeadZone) word |= kPadDown;
  if (left || stickX < -kStickDeadZone) word |= kPadLeft;
  if (right || stickX > kStickDeadZone) word |= kPadRight;
  if (up || stickY < -kStickDeadZone) word |= kPadUp;

  // Buttons start at bit 4. Button 0 sets 0x10, and button 27, the last allowed, sets bit 31 of
  // the unsigned word before the cast.
  const int buttons = std::min(SDL_JoystickNumButtons(pad.joystick), kButtonBits);
  for (int button = 0; button < buttons; ++button) {
    if (SDL_JoystickGetButton(pad.joystick, button)) word |= 0x0010u << button;
  }
  return static_cast<int>(word);
}

}  // namespace platform::sdl
