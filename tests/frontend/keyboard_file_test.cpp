// SPDX-License-Identifier: MIT
// "keys.txt": the keyboard keys read from good and damaged files, written
// back and read again, and kept apart from "cfm.txt".
#include "frontend/keyboard_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/input.h"
#include "platform/platform.h"
#include "support/headless_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Wraps a string's bytes in the optional that parseKeyboardFile takes.
std::optional<Bytes> bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The shipped keys with some entries changed.
KeyboardKeys shippedWith(std::initializer_list<std::pair<int, int>> changes) {
  // A copy of the shipped table, with each listed entry set by its index.
  KeyboardKeys keys = kShippedKeyboardKeys;
  for (const auto& [entry, key] : changes) keys[static_cast<std::size_t>(entry)] = key;
  return keys;
}

// These are the indices of the actions in KeyboardKeys that the cases below change.
constexpr int kShot = 4;
constexpr int kBarrier = 5;
constexpr int kSlow = 8;
constexpr int kStart = 10;
constexpr int kUp = 0;

// Each bad line is dropped by itself, and the rest of the file still counts.
TEST(KeyboardFileTest, GoodAndDamagedFilesGiveTheShippedKeysForWhatCannotBeRead) {
  const struct {
    const char* what;
    std::optional<std::string> file;
    KeyboardKeys keys;
  } cases[] = {
      {"no file", std::nullopt, kShippedKeyboardKeys},
      {"an empty file", "", kShippedKeyboardKeys},
      {"one key", "shot=V\n", shippedWith({{kShot, KEY_V}})},
      {"a name with a blank", "slow=Right Shift\n", shippedWith({{kSlow, 54}})},
      {"blanks around, CR LF, no last line feed", "  shot = V \r\nstart=Return",
       shippedWith({{kShot, KEY_V}, {kStart, KEY_RETURN}})},
      {"comments and lines without '='", "# mine\nshot V\n\nshot=V\n",
       shippedWith({{kShot, KEY_V}})},
      {"an unknown key name", "shot=Hyper\nslow=V\n", shippedWith({{kSlow, KEY_V}})},
      {"a key name in the wrong case", "shot=left shift\n", kShippedKeyboardKeys},
      {"an unknown action", "fire=V\n", kShippedKeyboardKeys},
      {"an action in the wrong case", "Shot=V\n", kShippedKeyboardKeys},
      {"an action twice: the first line counts", "shot=V\nshot=Return\n",
       shippedWith({{kShot, KEY_V}})},
      {"a key twice: the earlier line keeps it", "shot=V\nslow=V\n", shippedWith({{kShot, KEY_V}})},
      {"a shipped key taken: its action gets the one left free", "shot=X\n",
       shippedWith({{kShot, KEY_X}, {kBarrier, KEY_Z}})},
      {"two keys swapped", "shot=X\nbarrier=Z\n", shippedWith({{kShot, KEY_X}, {kBarrier, KEY_Z}})},
      {"an action with no key", "shot=\n", kShippedKeyboardKeys},
      {"the up arrow elsewhere, up on W", "up=W\nshot=Up\n",
       shippedWith({{kUp, 0x11}, {kShot, KEY_UP}})},
      {"garbage", std::string("\x00\xff=\n==\n=Z\nshot==Z\n\xe3\x81\x82=V", 23),
       kShippedKeyboardKeys},
  };
  for (const auto& c : cases) {
    // nullopt means there is no file at all, which is not the same as an empty file.
    const std::optional<Bytes> file = c.file ? bytesOf(*c.file) : std::nullopt;
    EXPECT_EQ(parseKeyboardFile(file), c.keys) << c.what;
  }
}

TEST(KeyboardFileTest, EveryActionEndsWithAKeyOfItsOwn) {
  // Every action on a key another took first.
  std::string file;
  // Every action's line asks for Z, so only the first line, up, may keep it, and each later action
  // has to be given another key.
  for (const KeyboardAction& action : kKeyboardActionList) {
    file += std::string(action.fileName) + "=Z\n";
  }
  const KeyboardKeys keys = parseKeyboardFile(bytesOf(file));
  EXPECT_EQ(keys[kUp], KEY_Z) << "the first line keeps Z";
  // All entries must end nonzero and no two may share a key.
  for (std::size_t a = 0; a < keys.size(); ++a) {
    EXPECT_NE(keys[a], 0);
    for (std::size_t b = a + 1; b < keys.size(); ++b) EXPECT_NE(keys[a], keys[b]) << a << " " << b;
  }
}

TEST(KeyboardFileTest, WrittenKeysReadBackTheSame) {
  const KeyboardKeys keys =
      shippedWith({{kShot, KEY_RETURN}, {kSlow, 0x2B}, {kStart, 0x56}, {kUp, 0x48}});
  const Bytes bytes = keyboardFileBytes(keys);
  const std::string text(bytes.begin(), bytes.end());
  // Substring checks leave the order of the lines open. A key with no name is written as "Key" and
  // its decimal number (0x56 is 86), and the file opens with a comment line.
  EXPECT_NE(text.find("shot=Return\n"), std::string::npos);
  EXPECT_NE(text.find("slow=\\\n"), std::string::npos);
  EXPECT_NE(text.find("start=Key 86\n"), std::string::npos) << "a key SDL leaves unnamed";
  EXPECT_NE(text.find("up=Keypad 8\n"), std::string::npos);
  EXPECT_EQ(text.front(), '#');
  // The written bytes read back to the same table, both for the changed keys and for the shipped
  // ones.
  EXPECT_EQ(parseKeyboardFile(bytes), keys);
  EXPECT_EQ(parseKeyboardFile(keyboardFileBytes(kShippedKeyboardKeys)), kShippedKeyboardKeys);
}

class KeyboardFileSaveTest : public qmtest::HeadlessTest {};

TEST_F(KeyboardFileSaveTest, SavedKeysAreLoadedAndBoundAndCfmStaysAway) {
  // The headless fixture starts without a keys file.
  EXPECT_FALSE(platform::files().readAll(kKeyboardFile).has_value());
  const KeyboardKeys keys = shippedWith({{kShot, KEY_V}});
  ASSERT_TRUE(saveKeyboardKeys(keys));
  EXPECT_TRUE(platform::files().readAll(kKeyboardFile).has_value());
  EXPECT_FALSE(platform::files().readAll("cfm.txt"));
  // The bindings are reset to the shipped keys first, so only loading the file can give shot V
  // again.
  setKeyboardKeys(kShippedKeyboardKeys);
  loadKeyboardKeys();
  EXPECT_EQ(keyboardKeys, keys);
  EXPECT_EQ(inputState.keyBindings.sets[0].keyCode[kShot], KEY_V);
  // A reset of the bindings (the title's, the pad screen's) keeps them.
  resetKeyBindings();
  EXPECT_EQ(inputState.keyBindings.sets[0].keyCode[kShot], KEY_V);
  // The second set still has KEY_NUMPAD8 in entry 0.
  EXPECT_EQ(inputState.keyBindings.sets[1].keyCode[0], KEY_NUMPAD8);
}

TEST_F(KeyboardFileSaveTest, AFolderThatCannotBeWrittenKeepsTheOldFile) {
  ASSERT_TRUE(saveKeyboardKeys(shippedWith({{kShot, KEY_V}})));
  // With the folder read-only the save reports failure, and the file keeps the keys from the first
  // save.
  headless->setReadOnly(true);
  EXPECT_FALSE(saveKeyboardKeys(kShippedKeyboardKeys));
  headless->setReadOnly(false);
  EXPECT_EQ(parseKeyboardFile(platform::files().readAll(kKeyboardFile)),
            shippedWith({{kShot, KEY_V}}));
}

}  // namespace
