// SPDX-License-Identifier: MIT
#include "frontend/keyboard_file.h"

#include <string>
#include <string_view>

#include "frontend/saved_file.h"
#include "platform/key_names.h"
#include "platform/platform.h"

// The order is the keyboard screen's, not the table's: each slot from 0 to 13 appears once, and
// `entry` says which slot of KeyboardKeys a line of the file fills.
const std::array<KeyboardAction, kKeyboardActions> kKeyboardActionList = {{
    {0, "up", "Up"},
    {1, "down", "Down"},
    {2, "left", "Left"},
    {3, "right", "Right"},
    {4, "shot", "Shot"},
    {8, "slow", "Slow"},
    {5, "barrier", "Barrier"},
    {10, "start", "Start/Pause"},
    {6, "c", "Button C"},
    {7, "a", "Button A"},
    {9, "q", "Button Q"},
    {11, "j", "Button J"},
    {12, "k", "Button K"},
    {13, "space", "Button Space"},
}};

namespace {

// The header holds no '=', so parseKeyboardFile skips it like any other line that is not
// ACTION=KEY.
constexpr std::string_view kHeader =
    "# Quillmere keyboard keys: ACTION=KEY, each key as SDL names it\n";

// A trailing '\r' is stripped too, so a file saved with CR LF line ends still matches action and
// key names.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The binding-table entry of an action's file name, or -1.
int entryOfAction(std::string_view name) {
  for (const KeyboardAction& action : kKeyboardActionList) {
    if (name == action.fileName) return action.entry;
  }
  return -1;
}

bool holds(const KeyboardKeys& keys, int code) {
  for (const int key : keys) {
    if (key == code) return true;
  }
  return false;
}

}  // namespace

// A zero slot means unbound, both here and in the two passes that fill the gaps, which is why a
// key code of 0 is never accepted from a line.
KeyboardKeys parseKeyboardFile(const std::optional<std::vector<std::uint8_t>>& file) {
  KeyboardKeys keys{};  // 0: not read yet
  if (file) {
    const std::string_view text(reinterpret_cast<const char*>(file->data()), file->size());
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view line = text.substr(start, end - start);
      // Past the last line `start` goes beyond the text's size, which ends the loop also when the
      // file lacks a final newline.
      start = end + 1;
      const std::size_t equals = line.find('=');
      if (equals == std::string_view::npos) continue;
      const int entry = entryOfAction(trimmed(line.substr(0, equals)));
      const int code = platform::keyCodeOfName(trimmed(line.substr(equals + 1)));
      if (entry < 0 || code == 0) continue;
      // The first line for an action wins, and a key already bound on an earlier line is refused,
      // so no two actions share a key.
      if (keys[static_cast<std::size_t>(entry)] != 0 || holds(keys, code)) continue;
      keys[static_cast<std::size_t>(entry)] = code;
    }
  }
  // The actions not read: their shipped key while it is free, then the
  // shipped keys left over, in the table's order. There are always enough:
  // the actions read hold no more shipped keys than there are of them.
  for (std::size_t entry = 0; entry < keys.size(); ++entry) {
    // For example, a file that binds shot to slow's shipped key leaves slow unbound here; the next
    // pass then gives slow the first shipped key that no action holds, in the table's order.
    if (keys[entry] == 0 && !holds(keys, kShippedKeyboardKeys[entry])) {
      keys[entry] = kShippedKeyboardKeys[entry];
    }
  }
  for (int& key : keys) {
    if (key != 0) continue;
    for (const int shipped : kShippedKeyboardKeys) {
      if (!holds(keys, shipped)) {
        key = shipped;
        break;
      }
    }
  }
  return keys;
}

// The header comes first, then one line per action in the screen's order, with the key written
// under the name that keyNameOfCode gives it.
std::vector<std::uint8_t> keyboardFileBytes(const KeyboardKeys& keys) {
  std::string text(kHeader);
  for (const KeyboardAction& action : kKeyboardActionList) {
    text += action.fileName;
    text += '=';
    text += platform::keyNameOfCode(keys[static_cast<std::size_t>(action.entry)]);
    text += '\n';
  }
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The keys are bound even without a file, so the shipped ones take effect; the result only says
// whether the file was there.
bool loadKeyboardKeys() {
  const auto file = platform::files().readAll(kKeyboardFile);
  setKeyboardKeys(parseKeyboardFile(file));
  return file.has_value();
}

bool saveKeyboardKeys(const KeyboardKeys& keys) {
  return saveGameFile(kKeyboardFile, keyboardFileBytes(keys),
                      "the keyboard keys last only until the game ends");
}
