// SPDX-License-Identifier: MIT
#include "key_script.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "core/input.h"

namespace {

// More frames than any run needs (over 190 days of play), so that the sum
// of a script's counts never overflows.
constexpr long kMaxCount = 1'000'000'000L;

struct KeyName {
  const char* name;
  int scanCode;
};

// Names are matched exactly and case-sensitively, so "z" is an unknown key.
constexpr KeyName kKeyNames[] = {
    {"UP", KEY_UP},        {"DOWN", KEY_DOWN},   {"LEFT", KEY_LEFT},  {"RIGHT", KEY_RIGHT},
    {"Z", KEY_Z},          {"X", KEY_X},         {"C", KEY_C},        {"A", KEY_A},
    {"SHIFT", KEY_LSHIFT}, {"Q", KEY_Q},         {"ESC", KEY_ESCAPE}, {"J", KEY_J},
    {"K", KEY_K},          {"SPACE", KEY_SPACE}, {"P", KEY_P},        {"V", KEY_V},
    {"ENTER", KEY_RETURN},
};

// Returns false for an empty range, so an empty count or "PAD:0x" with no digits is refused.
bool allOf(const std::string& text, std::size_t from, int (*test)(int)) {
  if (from >= text.size()) return false;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (!test(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

std::optional<long> parseCount(const std::string& word) {
  // Digits only, so signs, spaces and "+5" are refused before strtol sees them. errno then catches
  // a value too large for long.
  if (!allOf(word, 0, [](int c) { return c >= '0' && c <= '9' ? 1 : 0; })) return std::nullopt;
  errno = 0;
  const long count = std::strtol(word.c_str(), nullptr, 10);
  if (errno != 0 || count < 1 || count > kMaxCount) return std::nullopt;
  return count;
}

// "PAD:0x" and one to eight hex digits that fit the joypad word.
std::optional<int> parsePadWord(const std::string& word) {
  static const std::string kPrefix = "PAD:0x";
  // rfind(kPrefix, 0) == 0 tests that the word starts with the prefix. The size limit allows at
  // most 8 hex digits.
  if (word.rfind(kPrefix, 0) != 0 || word.size() > kPrefix.size() + 8) return std::nullopt;
  if (!allOf(word, kPrefix.size(), [](int c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ? 1 : 0;
      })) {
    return std::nullopt;
  }
  const unsigned long word16 = std::strtoul(word.c_str() + kPrefix.size(), nullptr, 16);
  // Eight hex digits can reach 0xFFFFFFFF; values above INT_MAX, from 0x80000000 up, are refused
  // so the result fits an int.
  if (word16 > static_cast<unsigned long>(INT_MAX)) return std::nullopt;
  return static_cast<int>(word16);
}

// KEYS: "-" or names joined with '+'.
bool parseKeys(const std::string& keys, KeyStretch& stretch, std::string& error) {
  if (keys == "-") return true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t plus = keys.find('+', start);
    // When there is no '+', a length of npos takes the rest of the text.
    const std::string name = keys.substr(start, plus == std::string::npos ? plus : plus - start);
    if (const auto code = scanCodeOfKey(name)) {
      stretch.scanCodes.push_back(*code);
    } else if (name.rfind("PAD:", 0) == 0) {
      const auto word = parsePadWord(name);
      if (!word) {
        error = "bad joypad word \"" + name + "\" (PAD:0x and up to 8 hex digits)";
        return false;
      }
      // Joypad words are ORed together, so "PAD:0x1+PAD:0x10" holds 0x11.
      stretch.padWord |= *word;
    } else {
      // An empty name comes from "Z++X" or a leading or trailing '+'.
      error = name.empty() ? "empty key name in \"" + keys + "\"" : "unknown key \"" + name + "\"";
      return false;
    }
    if (plus == std::string::npos) return true;
    start = plus + 1;
  }
}

}  // namespace

long KeyScript::length() const {
  long frames = 0;
  // A script from parseKeyScript totals at most kMaxCount frames, so this sum fits a long.
  for (const KeyStretch& stretch : stretches) frames += stretch.frames;
  return frames;
}

std::optional<int> scanCodeOfKey(const std::string& name) {
  for (const KeyName& key : kKeyNames) {
    if (name == key.name) return key.scanCode;
  }
  return std::nullopt;
}

std::optional<KeyScript> parseKeyScript(std::istream& in, std::string& error) {
  KeyScript script;
  long total = 0;
  std::string line;
  // Every line is numbered, blank and comment lines included, so an error names the line as it
  // stands in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    const auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    // A '#' cuts the line even in the middle of a word, so "1 Z#X" holds only Z.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string countWord;
    std::string keys;
    std::string extra;
    if (!(words >> countWord)) continue;  // blank or comment only
    const auto count = parseCount(countWord);
    if (!count)
      return fail("bad count \"" + countWord + "\" (a whole number of frames, 1 or more)");
    if (!(words >> keys)) return fail("no keys after the count (use - for none)");
    if (words >> extra) return fail("unexpected \"" + extra + "\" after the keys");
    KeyStretch stretch;
    stretch.frames = *count;
    std::string keyError;
    if (!parseKeys(keys, stretch, keyError)) return fail(keyError);
    // The total is checked after each line, and a stretch that would pass kMaxCount is refused
    // before it is added.
    total += *count;
    if (total > kMaxCount)
      return fail("the script is longer than " + std::to_string(kMaxCount) + " frames");
    script.stretches.push_back(std::move(stretch));
  }
  // Input with no stretch lines gives an empty script of length 0, not an error.
  return script;
}
