// SPDX-License-Identifier: MIT
#include "core/object_drawer.h"
#include "platform/platform.h"

PLaserDrawer::PLaserDrawer(const std::string& path, int initialFrameCount, int initialPeriod)
    : ObjectDrawer(path, initialFrameCount, initialPeriod), width(0), height(0) {
  if (!images.empty() && images[0] != platform::kNoHandle) {
    const platform::ImageSize size = platform::graphics().imageSize(images[0]);
    width = size.width;
    height = size.height;
  }
}

void PLaserDrawer::drawAt(int, int, double, int) const {}

void PLaserDrawer::drawStrip(int px, int py, int lx, int ly, int count) const {
  if (py < ly) return;
  // Without its picture the beam has no segment height to stack by.
  if (height <= 0 || frameCount <= 0) return;
  const int w = width;
  const int h = height;
  auto& graphics = platform::graphics();
  graphics.setBlendMode(platform::BlendMode::Add, 255);

  const int wholeSegments = (py - ly) / h;
  const platform::ImageHandle segment = pictureAt(count);
  for (int i = 0; i < wholeSegments; ++i) {
    // Nothing of a segment whose lower edge is above the screen can be seen,
    // and a beam that nothing stops keeps growing upwards for ever.
    if (py - i * h <= 0) break;
    if (segment != platform::kNoHandle) {
      graphics.drawImageRotated(px, py - h / 2 - i * h, 1.0, 0.0, segment, true);
    }
  }

  // The tip shows the lower rows of one picture and changes every frame.
  const int rest = (py - ly) % h;
  const int tipIndex = count % frameCount;
  if (tipIndex >= 0 && tipIndex < static_cast<int>(images.size())) {
    const platform::ImageHandle tip = images[static_cast<std::size_t>(tipIndex)];
    if (tip != platform::kNoHandle) {
      graphics.drawImageRegion(lx - w / 2, ly, 0, h - rest, w, rest, tip, true);
    }
  }
  graphics.setBlendMode(platform::BlendMode::None, 255);
}
