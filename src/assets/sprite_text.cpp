// SPDX-License-Identifier: MIT
#include "assets/sprite_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "assets/catalogue.h"
#include "platform/platform.h"

namespace {

// The longest text one call draws.
constexpr int kMaxCharacters = 256;

}  // namespace

int spriteCellOf(char c) {
  // Bytes are signed here, so every byte from 128 up is negative and falls
  // outside the table like any other unknown character.
  const int character = static_cast<signed char>(c);
  int code = character;
  // The sheets have no room for '#' to '/': they sit two cells earlier.
  if (character >= '#' && character <= '/') code = character - 2;
  if (code < 32 || code > 127) code = 45;  // cell 13, where the slash is drawn from
  return code - 32;
}

void drawSpriteText(int x, int y, const char* text, bool large) {
  if (text == nullptr) return;
  const auto& font = large ? fontLarge : fontSmall;
  const int advance = large ? 15 : 8;
  platform::graphics().textDrawn(x, y, std::string_view(text, ::strnlen(text, kMaxCharacters)),
                                 advance);
  for (int i = 0; i < kMaxCharacters && text[i] != '\0'; ++i) {
    platform::graphics().drawImage(x, y, font[static_cast<std::size_t>(spriteCellOf(text[i]))],
                                   true);
    x += advance;
  }
}

void drawSpriteTextf(int x, int y, bool large, const char* format, ...) {
  char buffer[kMaxCharacters];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  drawSpriteText(x, y, buffer, large);
}
