// SPDX-License-Identifier: MIT
// Text drawn one sprite-font cell per character.
#pragma once

// The cell of the sprite sheet a character is drawn from.
int spriteCellOf(char c);
void drawSpriteText(int x, int y, const char* text, bool large);
void drawSpriteTextf(int x, int y, bool large, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
