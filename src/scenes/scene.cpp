// SPDX-License-Identifier: MIT
#include "scenes/scene.h"

#include <cstdio>

#include "core/state_hash.h"
#include "platform/globals_reset.h"
#include "platform/platform.h"

ProgramState program;

// Tests call this through the registered reset. The program state returns to its member defaults,
// so nextScene is Quit and windowedMode is 1.
void resetSceneGlobals() { program = {}; }

FPS::FPS() = default;

void FPS::draw(int x, int y) {
  // A rate of 0 means no measurement has finished yet, so the first 59 frames after reset draw
  // nothing.
  if (rate == 0.0f) return;
  std::snprintf(text, sizeof text, "%4.1f", static_cast<double>(rate));
  platform::fonts().drawText(x, y, text, platform::kWhite, font, platform::kBlack);
}

void FPS::reset() {
  rate = 0.0f;
  framesSinceMeasure = 0;
  lastMeasureMicros = platform::system().microseconds();
}

void FPS::countFrame() {
  if (++framesSinceMeasure < kFpsMeasureFrames) return;
  const std::int64_t now = platform::system().microseconds();
  // Sixty frames divided by the elapsed microseconds gives frames per second: 1,000,000
  // microseconds yields 60.0, and 1,200,000 yields 50.0.
  const std::int64_t elapsed = now - lastMeasureMicros;
  // A clock that did not move keeps the last rate rather than dividing by 0.
  if (elapsed > 0) rate = 60'000'000.0f / static_cast<float>(elapsed);
  lastMeasureMicros = now;
  framesSinceMeasure = 0;
}

// Each scene owns its meter's font from construction until its destructor deletes it.
Scene::Scene() { fps.font = createFpsFont(); }

Scene::~Scene() { platform::fonts().deleteFont(fps.font); }

void Scene::hashState(StateHasher& hasher) {
  hasher.add(finished);
  hasher.addFields(program);
}

platform::FontHandle createFpsFont() {
  platform::FontStyle style;
  style.size = 11;
  style.thickness = 0;
  style.type = platform::FontType::Plain;
  style.antialiased = false;
  return platform::fonts().createFont(style);
}

namespace {
[[maybe_unused]] const bool kGlobalsRegistered = registerGlobalsReset(resetSceneGlobals);
}  // namespace
