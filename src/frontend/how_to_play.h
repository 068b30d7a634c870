// SPDX-License-Identifier: MIT
// What the game tells a new player in words: the page that says how to play
// (the controls with the player's own keys, the barrier gauge and its three
// uses, the dialogue skip) and the short hints of the screens that take
// keys they do not explain. All in the player's language, with the keys by
// their names.
#pragma once

#include <string>

#include "frontend/language.h"

// The text in the current language with {up} {down} {left} {right} {shot}
// {slow} {barrier} {start} replaced by the names of the player's keys.
std::string withKeyNames(const Words& words);

// The how-to-play page over the title picture, whole screen.
void drawHowToPlay();

// One line of hint in the font layer at (x, y), in a soft yellow so that it
// reads as help and not as a menu item.
void drawHint(int x, int y, const Words& words);

// The hints, each drawn by its screen where the screen has room.
extern const Words kStartConfirmationHint;
extern const Words kNameEntryHint;
extern const Words kGameOverBannerHint;
// The banner after a practice, which has no name entry.
extern const Words kPracticeGameOverHint;
