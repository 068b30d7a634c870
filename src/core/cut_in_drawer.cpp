// SPDX-License-Identifier: MIT
#include <numbers>

#include "assets/catalogue.h"
#include "core/object_drawer.h"
#include "core/state_hash.h"
#include "platform/platform.h"

CutInDrawer::CutInDrawer(const std::string& path, int initialFrameCount, int initialPeriod)
    : ObjectDrawer(path, initialFrameCount, initialPeriod), frame(0), active(false) {}

void CutInDrawer::drawAt(int, int, double, int) const {}

void CutInDrawer::hashState(StateHasher& hasher) const {
  hasher.add(frame);
  hasher.add(active);
}

void CutInDrawer::startCutIn() {
  active = true;
  frame = 0;
  platform::sound().play(sePowerItem, platform::PlayMode::Once, true);
}

// 110 frames from its start, then it ends (its frame count runs on while
// idle, unseen).
void CutInDrawer::advance() {
  if (active && frame >= 110) {
    active = false;
    frame = 0;
  }
  frame += 1;
}

void CutInDrawer::drawCutIn(double angle, int y) const {
  const int t = frame;
  if (!active || t >= 110) return;
  auto& graphics = platform::graphics();
  const double radians = angle * 2.0 * std::numbers::pi;
  const platform::ImageHandle picture = images.empty() ? platform::kNoHandle : images[0];
  auto drawPicture = [&](int x, double scale) {
    if (picture == platform::kNoHandle) return;
    graphics.drawImageRotated(x, y, scale, radians, picture, false);
  };
  if (t < 10) {
    // Slides in from the right edge, 40 pixels a frame, brightening.
    graphics.setBlendMode(platform::BlendMode::Add, (t * 255) / 10);
    drawPicture(720 - 40 * t, 1.0);
  } else if (t < 100) {
    if (t < 30) {
      // A ghost that grows and fades over the first 20 frames of the hold.
      graphics.setBlendMode(platform::BlendMode::Add, ((30 - t) * 256) / 30);
      drawPicture(320, 1.0 + (t - 10) * 0.02);
    }
    graphics.setBlendMode(platform::BlendMode::None, 255);
    drawPicture(320, 1.0);
  } else {
    // Slides out to the left while fading.
    graphics.setBlendMode(platform::BlendMode::Alpha, ((110 - t) * 256) / 10);
    drawPicture(4320 - 40 * t, 1.0);
  }
  graphics.setBlendMode(platform::BlendMode::None, 255);
}
