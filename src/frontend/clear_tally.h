// SPDX-License-Identifier: MIT
// What the clear's tally adds: 1,500,000 points for each life left, counted
// up or skipped to, the same either way. A replay played back stops at the
// clear, before the tally; what the game saved after it is this.
#pragma once

#include "assets/digit_string.h"

// The bonus of the clear with `lives` lives left.
int clearBonusOf(int lives);

// The score the tally ends at, from the score at the clear.
DigitString talliedScore(const DigitString& atClear, int lives);
