// SPDX-License-Identifier: MIT
// What the event screens share: the stage music they stop and the way a
// menu marks the item under its cursor.
#pragma once

#include "frontend/replay_slots.h"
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

// How a list of the replay slots writes a slot's date: the slot choice
// after a game, and the options' replay list, which shows the difficulty
// too.
enum class SlotListStyle { SlotChoice, ReplayList };

// The ten slot rows (y 40, 75, ... 355) in the small sprite font: name at
// x 20, date at 100, score at 280 and, in the replay list, the difficulty
// label at 390; the row under `cursor` in red.
void drawReplaySlotRows(const ReplaySlotList& list, int cursor, SlotListStyle style);
