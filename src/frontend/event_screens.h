// What the event screens share: the stage music they stop and the way a
// menu marks the item under its cursor.
#pragma once

#include "platform/types.h"

// Stops the stage music and the boss music, whichever is playing.
void stopStageMusic();

// Draws a menu item in the large sprite font, at the marking brightness
// when `selected`, then sets the brightness back to white.
void drawMenuItem(int x, int y, const char* text, bool selected, platform::Color marking);

// The marking colours: blue in the pause and continue menus and the name
// entry after a game over, red elsewhere.
inline constexpr platform::Color kMarkBlue{0, 0, 255};
inline constexpr platform::Color kMarkRed{255, 0, 0};
