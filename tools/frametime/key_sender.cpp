// SPDX-License-Identifier: MIT
#include "key_sender.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <random>

// Calling stop here joins the thread and closes the display, even when the owner never called stop
// itself.
KeySender::~KeySender() { stop(); }

// Opens the display named by the environment. On any failure it returns the text with display_
// still null, so a later stop touches no X connection.
std::optional<std::string> KeySender::start() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return "no X display to send keys to (run under xvfb-run)";
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    XCloseDisplay(display);
    return "the X server has no XTEST extension";
  }
  // The keycode is looked up once, and both run and stop use it.
  keycode_ = XKeysymToKeycode(display, XK_m);
  // The window is centred on the screen; with no window manager the key
  // goes to the window under the pointer.
  XTestFakeMotionEvent(display, -1, DisplayWidth(display, DefaultScreen(display)) / 2,
                       DisplayHeight(display, DefaultScreen(display)) / 2, CurrentTime);
  // The flush makes the pointer move reach the server before the thread sends any key.
  XFlush(display);
  display_ = display;
  // running_ must be true before the thread starts, or run would find it false and end at once.
  running_ = true;
  thread_ = std::thread([this] { run(); });
  return std::nullopt;
}

// A second call finds no joinable thread and a null display, and so does nothing. Sending a
// release after the join keeps the key from being left held down when the last event was a press.
void KeySender::stop() {
  running_ = false;
  if (thread_.joinable()) thread_.join();
  if (display_) {
    Display* display = static_cast<Display*>(display_);
    XTestFakeKeyEvent(display, keycode_, False, CurrentTime);
    XFlush(display);
    XCloseDisplay(display);
  }
  display_ = nullptr;
}

// Intervals of 50 to 150 ms, never in step with the frames; a fixed seed
// gives the same pattern on every run.
void KeySender::run() {
  Display* display = static_cast<Display*>(display_);
  std::minstd_rand generator(17);
  std::uniform_int_distribution<int> pause(50000, 150000);
  bool down = false;
  while (running_) {
    // Because the flag is checked again after each sleep, stop waits for at most one pause of up
    // to 150 ms.
    std::this_thread::sleep_for(std::chrono::microseconds(pause(generator)));
    if (!running_) break;
    // Toggling alternates press and release, and the first event is a press.
    down = !down;
    {
      std::lock_guard lock(mutex_);
      // The time is taken before the event goes to the server. The mutex is needed because
      // takeLatest reads sent_ from the game's thread.
      sent_.push_back(Sent{down, clock_()});
    }
    XTestFakeKeyEvent(display, keycode_, down ? True : False, CurrentTime);
    XFlush(display);
  }
}

// The search runs from the newest event back to the first one of the asked kind. The element
// behind the reverse iterator's base() is the one found, so the erase removes it and everything
// older. For example, with [P1, R1, P2, R2], takeLatest(true) returns P2's time and leaves [R2].
std::optional<std::int64_t> KeySender::takeLatest(bool press) {
  std::lock_guard lock(mutex_);
  const auto latest = std::find_if(sent_.rbegin(), sent_.rend(),
                                   [press](const Sent& sent) { return sent.press == press; });
  if (latest == sent_.rend()) return std::nullopt;
  const std::int64_t time = latest->time;
  sent_.erase(sent_.begin(), latest.base());
  return time;
}
