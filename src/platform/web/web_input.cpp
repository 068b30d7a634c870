// SPDX-License-Identifier: MIT
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/web/key_codes.h"
#include "platform/web/web_roles.h"

namespace platform::web {
namespace {

// clang-format off
EM_JS(void, pageToggleFullScreen, (), { Quillmere.setFullScreen(!Quillmere.isFullScreen()); })
EM_JS(void, pageToggleSmooth, (), { Quillmere.toggleSmooth(); })
// clang-format on

constexpr double kStickDeadZone = 0.5;
// Buttons 1 to 14 of the pad give the words' button bits; on the
// browser's standard layout buttons 13 to 16 are the direction pad.
constexpr int kButtonBits = 12;
constexpr int kPadButtonUp = 12;
constexpr int kPadButtonDown = 13;
constexpr int kPadButtonLeft = 14;
constexpr int kPadButtonRight = 15;

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
  auto* input = static_cast<WebInput*>(data);
  const std::string_view code = event->code;
  const bool pressed = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (pressed && !event->repeat && code == "F11") {
    pageToggleFullScreen();
    return EM_TRUE;
  }
  if (pressed && !event->repeat && code == "F10") {
    pageToggleSmooth();
    return EM_TRUE;
  }
  const int scanCode = scanCodeOfKey(code);
  if (scanCode == 0) return EM_FALSE;
  input->down[static_cast<std::size_t>(scanCode)] = pressed ? 1 : 0;
  // The game's keys do not scroll the page or move the focus.
  return EM_TRUE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* data) {
  // Keys let go while the page had no focus would stay down for ever.
  static_cast<WebInput*>(data)->down.fill(0);
  return EM_FALSE;
}

}  // namespace

WebInput::WebInput() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onBlur);
}

WebInput::~WebInput() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

void WebInput::readKeyboard(KeyboardState& keys) { keys = down; }

int WebInput::joypadWord(int pad) {
  if (pad < 0 || pad >= kPadCount) return 0;
  // The pads are read once a frame, when the first one is asked for; a
  // browser without the Gamepad API has none.
  if (pad == 0) padsRead_ = emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS;
  if (!padsRead_ || pad >= emscripten_get_num_gamepads()) return 0;
  EmscriptenGamepadEvent state{};
  if (emscripten_get_gamepad_status(pad, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected) {
    return 0;
  }
  auto held = [&state](int button) {
    return button < state.numButtons && state.digitalButton[button] != 0;
  };
  const double stickX = state.numAxes > 0 ? state.axis[0] : 0.0;
  const double stickY = state.numAxes > 1 ? state.axis[1] : 0.0;
  unsigned word = 0;
  if (held(kPadButtonDown) || stickY > kStickDeadZone) word |= kPadDown;
  if (held(kPadButtonLeft) || stickX < -kStickDeadZone) word |= kPadLeft;
  if (held(kPadButtonRight) || stickX > kStickDeadZone) word |= kPadRight;
  if (held(kPadButtonUp) || stickY < -kStickDeadZone) word |= kPadUp;
  for (int button = 0; button < std::min(kButtonBits, state.numButtons); ++button) {
    if (held(button)) word |= 0x0010u << button;
  }
  return static_cast<int>(word);
}

}  // namespace platform::web
