// SPDX-License-Identifier: MIT
// The side panel's high score: the ranking's best until the score passes it.
#pragma once

struct DigitString;

// Compares digit by digit from the first; at the first digit that differs
// the larger string wins, and on a tie the ranking's best is shown.
const DigitString& shownHighScore(const DigitString& rankingBest, const DigitString& score);
