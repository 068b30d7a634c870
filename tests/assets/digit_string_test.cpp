// SPDX-License-Identifier: MIT
#include "assets/digit_string.h"

#include <gtest/gtest.h>

namespace {

// Copies the first ten characters of text into a ten-digit string; text must have at least ten.
DigitString digitsOf(const char* text) {
  DigitString digits(10);
  for (int i = 0; i < 10; ++i) digits.digits[i] = text[i];
  return digits;
}

TEST(DigitStringTest, AddingCarriesAndLosesWhatPassesTheFirstDigit) {
  struct Case {
    const char* before;
    int value;
    const char* after;
    int carry;
  };
  // Addition works in decimal on the ten digits and reports a carry out of the first: 9999999999 +
  // 1 gives all zeros with carry 1, and 9999999999 + 2147483647 gives 2147483646 with carry 1.
  const Case cases[] = {
      {"0000000950", 150, "0000001100", 0},        {"9999999999", 1, "0000000000", 1},
      {"0000000000", 2147483647, "2147483647", 0}, {"9999999999", 2147483647, "2147483646", 1},
      {"5000000000", 2147483647, "7147483647", 0}, {"0000000009", 0, "0000000009", 0},
      {"1234567890", 10, "1234567900", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " + " + std::to_string(c.value));
    DigitString digits = digitsOf(c.before);
    EXPECT_EQ(addToDigits(c.value, digits), c.carry);
    EXPECT_EQ(digits.str(), c.after);
    // The terminator after the last digit is left in place by the addition.
    EXPECT_EQ(digits.digits[10], '\0');
  }
}

TEST(DigitStringTest, SettingKeepsTheLastDigits) {
  struct Case {
    int length;
    int value;
    const char* digits;
  };
  // Only the low digits fit: 123456 into four digits leaves 3456, and a negative value gives all
  // zeros.
  const Case cases[] = {
      {10, 0, "0000000000"}, {10, 2147483647, "2147483647"}, {10, 42, "0000000042"},
      {4, 123456, "3456"},   {10, -5, "0000000000"},
  };
  for (const Case& c : cases) {
    DigitString digits(c.length);
    // A nonzero first digit shows that setDigits rewrites every position and does not add.
    digits.digits[0] = '7';
    setDigits(c.value, digits);
    EXPECT_EQ(digits.str(), c.digits) << c.value;
  }
}

// Adding the score into a zero string copies it; adding it again doubles it to 2469135780, and
// 9999999999 + 1 wraps to zeros.
TEST(DigitStringTest, AddingTheScoreIntoAnotherString) {
  DigitString score = digitsOf("1234567890");
  DigitString copy(10);
  addDigitStrings(copy, score);
  EXPECT_EQ(copy.str(), "1234567890") << "adding into zeros copies the score";
  addDigitStrings(copy, score);
  EXPECT_EQ(copy.str(), "2469135780");
  DigitString nines = digitsOf("9999999999");
  setDigits(1, score);
  addDigitStrings(nines, score);
  EXPECT_EQ(nines.str(), "0000000000");
}

// Changing the original leaves the copy and the assigned string alone, and assignment takes the
// source's length of 10 over its own 3.
TEST(DigitStringTest, CopiesOwnTheirDigits) {
  DigitString original = digitsOf("0000000123");
  DigitString copy(original);
  DigitString assigned(3);
  assigned = original;
  addToDigits(1, original);
  EXPECT_EQ(copy.str(), "0000000123");
  EXPECT_EQ(assigned.length, 10);
  EXPECT_EQ(assigned.str(), "0000000123");
}

}  // namespace
