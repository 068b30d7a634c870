// SPDX-License-Identifier: MIT
// Fixed-length decimal digit strings: the score is one of these.
#pragma once

#include <string>

struct DigitString {
  explicit DigitString(int initialLength = 10);
  DigitString(const DigitString& other);
  DigitString& operator=(const DigitString& other);
  ~DigitString();

  int length;
  char* digits;  // `length` digits '0'..'9', most significant first, then 0

  std::string str() const { return std::string(digits, static_cast<std::size_t>(length)); }
};

void setDigits(int value, DigitString& target);
// Returns the carry left after the first digit (every caller drops it).
int addToDigits(int value, DigitString& target);
// Adds `source` into target, index by index (the clear tally adds the score).
void addDigitStrings(DigitString& target, const DigitString& source);
