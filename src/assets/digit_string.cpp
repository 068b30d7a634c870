// SPDX-License-Identifier: MIT
#include "assets/digit_string.h"

#include <algorithm>
#include <cstdint>

// A negative length is clamped to 0, which gives a buffer holding just the terminator.
// DigitString(3) holds "000".
DigitString::DigitString(int initialLength)
    : length(std::max(initialLength, 0)),
      digits(new char[static_cast<std::size_t>(this->length) + 1]) {
  std::fill(digits, digits + this->length, '0');
  digits[this->length] = '\0';
}

DigitString::DigitString(const DigitString& other)
    : length(other.length), digits(new char[static_cast<std::size_t>(other.length) + 1]) {
  // Copies length + 1 bytes, so the terminator comes along.
  std::copy(other.digits, other.digits + length + 1, digits);
}

DigitString& DigitString::operator=(const DigitString& other) {
  if (this != &other) {
    // The new buffer is filled before the old one is freed. If new throws, this object keeps its
    // old digits.
    char* copy = new char[static_cast<std::size_t>(other.length) + 1];
    std::copy(other.digits, other.digits + other.length + 1, copy);
    delete[] digits;
    digits = copy;
    length = other.length;
  }
  return *this;
}

DigitString::~DigitString() { delete[] digits; }

// Scores only grow: a negative value counts as 0.
void setDigits(int value, DigitString& target) {
  value = std::max(value, 0);
  // Digits are written from the right. A value too long for the string keeps only its low digits:
  // 12345 into length 3 gives "345".
  for (int i = target.length - 1; i >= 0; --i) {
    target.digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

int addToDigits(int value, DigitString& target) {
  // Wide enough that the largest int plus a digit cannot overflow.
  std::int64_t carry = std::max(value, 0);
  for (int i = target.length - 1; i >= 0; --i) {
    carry += target.digits[i] - '0';
    target.digits[i] = static_cast<char>('0' + carry % 10);
    carry /= 10;
  }
  // Worked example: adding 1 to "999" leaves "000" and returns carry 1.
  return static_cast<int>(carry);
}

void addDigitStrings(DigitString& target, const DigitString& source) {
  int carry = 0;
  // Any carry out of digit 0 is dropped, so the total wraps within the string's length.
  for (int i = target.length - 1; i >= 0; --i) {
    const int score = i < source.length ? source.digits[i] - '0' : 0;
    carry += (target.digits[i] - '0') + score;
    target.digits[i] = static_cast<char>('0' + carry % 10);
    carry /= 10;
  }
}
