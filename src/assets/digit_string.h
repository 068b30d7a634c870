// Fixed-length decimal digit strings: the score is one of these.
#pragma once

#include <string>

struct DigitString {
  explicit DigitString(int length = 10);
  DigitString(const DigitString& other);
  DigitString& operator=(const DigitString& other);
  ~DigitString();

  int length;
  char* digits;  // `length` digits '0'..'9', most significant first, then 0

  std::string str() const { return std::string(digits, static_cast<std::size_t>(length)); }
};

extern DigitString scoreDigits;
extern int killMultiplier;

void setDigits(int value, DigitString& target);
// Returns the carry left after the first digit (every caller drops it).
int addToDigits(int value, DigitString& target);
// Adds scoreDigits into target, index by index.
void addDigitStrings(DigitString& target);

// Tests: score to all zeros, multiplier 1.
void resetScoreGlobals();
