// SPDX-License-Identifier: MIT
#include "enemies/stage.h"

#include "assets/graphic_map.h"
#include "core/state_hash.h"
#include "platform/platform.h"

// The base stage never reports itself finished; STAGE1F overrides this to finish.
bool STAGE::advance() {
  count += 1;
  return false;
}

void STAGE::hashState(StateHasher& hasher) { hasher.add(count); }

void drawAisle(int frames) {
  // The value is truncated before it wraps: frames 600 gives 720 % 600 = 120.
  const int offset = static_cast<int>(frames * 1.2) % 600;
  const platform::ImageHandle aisle = graphicHandle("bkg\\1_1\\bg0101_aisle_re.png");
  platform::graphics().drawImage(120, offset, aisle, false);
  // A second copy one tile higher fills the gap above the first.
  platform::graphics().drawImage(120, offset - 600, aisle, false);
}
