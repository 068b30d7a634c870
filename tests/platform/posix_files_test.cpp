// SPDX-License-Identifier: MIT
#include "platform/posix_files.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform {
namespace {

// Each test gets a fresh directory under /tmp as the game root, removed again in TearDown. The
// helpers write and list files with plain POSIX and stream calls, so what is checked on disk does
// not go through PosixFiles itself.
class PosixFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the trailing XXXXXX in place, so the pattern must be a writable array; the
    // name it produced becomes root_.
    char pattern[] = "/tmp/qm_files_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  // The single quotes keep the whole temporary path as one argument to rm.
  void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }

  // Binary mode keeps "\r\n" exactly as written. Parent folders must already exist, and the stream
  // is a temporary, so the file is flushed and closed at the end of the statement.
  void put(const std::string& relative, const std::string& content) {
    std::ofstream(root_ + "/" + relative, std::ios::binary) << content;
  }
  // Raw entries of root_/folder in readdir order, without "." and "..". A folder that cannot be
  // opened gives an empty list, so an empty result also covers a folder that was never made.
  std::vector<std::string> names(const std::string& folder) const {
    std::vector<std::string> found;
    if (DIR* dir = ::opendir((root_ + "/" + folder).c_str())) {
      while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") found.push_back(name);
      }
      ::closedir(dir);
    }
    return found;
  }
  // Turns text into the byte vector that readAll returns and writeAll takes, for direct
  // comparison.
  static std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }

  std::string root_;
};

TEST_F(PosixFilesTest, ReadLineDropsLineEndsAndCutsLongLinesWhole) {
  struct Case {
    const char* content;
    int maxBytes;
    std::vector<std::string> lines;
  };
  // Worked cut: "abcdefgh" with maxBytes 5 yields "abcd" (4 bytes), then "efgh", which fits in 4.
  // A lone "\r" not followed by "\n" stays in the line, and a last line with no ending is still
  // returned.
  const Case cases[] = {
      {"one\r\ntwo\nthree", 64, {"one", "two", "three"}},
      {"\r\n\r\nlast\r\n", 64, {"", "", "last"}},
      {"a\rb\n", 64, {"a\rb"}},
      // The cut keeps maxBytes - 1 bytes; the rest of the line is read next.
      {"abcdefgh\r\nnext\r\n", 5, {"abcd", "efgh", "next"}},
      // A double-byte character that would straddle the cut is read next, whole.
      {"abc\x82\xa0xyz\r\nnext\r\n", 5, {"abc", "\x82\xa0xy", "z", "next"}},
      {"ab\x82\xa0xyz\r\n", 5, {"ab\x82\xa0", "xyz"}},
      {"\xe0\x40\xfc\xfc\r\n", 4, {"\xe0\x40", "\xfc\xfc"}},
      // Room for no character at all: the line is skipped, reading moves on.
      {"\x82\xa0\x82\xa0\r\nok\r\n", 2, {"", "o", "k"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    // put overwrites the file each round and a new PosixFiles opens it, so no case sees what the
    // one before left behind.
    put("dialogue.dat", c.content);
    PosixFiles files(root_);
    const FileHandle file = files.openRead("dialogue.dat");
    ASSERT_NE(file, kNoHandle);
    std::vector<std::string> lines;
    std::string line;
    while (files.readLine(file, line, c.maxBytes)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
    files.close(file);
  }
}

TEST_F(PosixFilesTest, ReadsBytesSeeksAndTellsLikeTheDemoLoaderNeeds) {
  ::mkdir((root_ + "/data").c_str(), 0755);
  put("data/demo1.rpy", std::string("\x01\x02\xff", 3));
  PosixFiles files(root_);
  // The file on disk is data/demo1.rpy, so openRead must turn backslashes into separators and
  // match each name regardless of letter case.
  const FileHandle file = files.openRead("DATA\\Demo1.RPY");
  ASSERT_NE(file, kNoHandle);
  // Seeking far past the end is expected to succeed and leave the position at the length, 3, where
  // readByte has nothing left to give.
  EXPECT_TRUE(files.seek(file, LONG_MAX));
  EXPECT_EQ(files.tell(file), 3);
  EXPECT_EQ(files.readByte(file), -1);
  EXPECT_TRUE(files.seek(file, 1));
  // Bytes come back as 0..255, so 0xff reads as 255; -1 is kept for end of file or a bad handle.
  EXPECT_EQ(files.readByte(file), 2);
  EXPECT_EQ(files.readByte(file), 255);
  EXPECT_EQ(files.readByte(file), -1);
  EXPECT_FALSE(files.seek(file, -1));
  files.close(file);
  // A closed or never opened handle reads nothing and does not crash.
  EXPECT_EQ(files.readByte(file), -1);
  EXPECT_EQ(files.tell(kNoHandle), -1);
  // The line starts non-empty to show that a failed readLine clears it rather than leaving the old
  // text.
  std::string line = "stale";
  EXPECT_FALSE(files.readLine(file, line, 16));
  EXPECT_EQ(line, "");
}

TEST_F(PosixFilesTest, MissingOrUnreadableFilesGiveNothing) {
  ::mkdir((root_ + "/replay").c_str(), 0755);
  PosixFiles files(root_);
  EXPECT_EQ(files.openRead("data\\1-1.dat"), kNoHandle);
  EXPECT_EQ(files.openRead("replay"), kNoHandle);
  // A path that climbs above the root with ".." is refused just like a missing file; a folder is
  // not something openRead or readAll will return.
  EXPECT_EQ(files.openRead("..\\outside.dat"), kNoHandle);
  EXPECT_EQ(files.readAll("score.dat"), std::nullopt);
  EXPECT_EQ(files.readAll("replay"), std::nullopt);
  EXPECT_EQ(files.lastWriteTime("replay\\replay1.rpy"), std::nullopt);
}

// A zero byte ends a path for the system: the name checked would not be the
// name used. The first path is the one the fuzzer found.
TEST_F(PosixFilesTest, PathsWithAZeroByteAreRefused) {
  using namespace std::string_literals;
  put("score.dat", "old");
  // The s suffix makes each literal a std::string of its full length, so the characters after the
  // first \0 are kept rather than cut off.
  const std::string paths[] = {
      "data\\..\xe7\\\0\0\x30`\0\0\xf1\xf1\x86\xf1xt"s,
      "..\0x\\outside.dat"s,
      "score.dat\0.png"s,
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(::testing::PrintToString(path));
    // Both the resolver on its own and PosixFiles built on it are checked, for reading and for
    // writing.
    GamePathResolver resolver(root_);
    EXPECT_EQ(resolver.resolve(path), std::nullopt);
    EXPECT_EQ(resolver.resolveForWriting(path), std::nullopt);
    PosixFiles files(root_);
    EXPECT_EQ(files.readAll(path), std::nullopt);
    EXPECT_FALSE(files.writeAll(path, bytesOf("new")));
  }
  EXPECT_EQ(names("data"), std::vector<std::string>{}) << "no folder was made for them";
  // The root still holds only score.dat: the refused writes made no file or folder beside it.
  EXPECT_EQ(names("").size(), 1u);
}

TEST_F(PosixFilesTest, WriteAllReplacesAtomicallyAndCreatesFolders) {
  PosixFiles files(root_);
  // The first look-up caches the empty root listing; writing must not leave
  // the new folder invisible to case-insensitive look-ups.
  EXPECT_EQ(files.readAll("Replay\\replay1.rpy"), std::nullopt);
  ASSERT_TRUE(files.writeAll("replay\\replay1.rpy", bytesOf("first")));
  // A different letter case for the folder must reach the same folder and replace the file. One
  // entry therefore remains, holding the second content.
  ASSERT_TRUE(files.writeAll("REPLAY\\replay1.rpy", bytesOf("second")));
  EXPECT_EQ(files.readAll("Replay\\Replay1.rpy"), bytesOf("second"));
  EXPECT_EQ(names("replay"), std::vector<std::string>{"replay1.rpy"});

  struct stat info {};
  ASSERT_EQ(::stat((root_ + "/replay/replay1.rpy").c_str(), &info), 0);
  // Only the permission bits are compared; a written file is expected to be rw-r--r--.
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// Installed, the player's files live apart from the game's data: writes go
// to the save folder (made, with its parents, at the first write), reads
// look there first and then among the data.
TEST_F(PosixFilesTest, ASaveFolderTakesTheWritesAndComesFirstForReads) {
  ::mkdir((root_ + "/data").c_str(), 0755);
  put("data/1-1.dat", "stage");
  put("score.dat", "beside the data");
  // None of the three folders below root_ exist yet; the first writeAll has to create them all.
  const std::string save = root_ + "/home/.local/share/quillmere";
  PosixFiles files(root_, save);

  // A file found only among the data is still read through the case-insensitive lookup.
  EXPECT_EQ(files.readAll("DATA\\1-1.dat"), bytesOf("stage"));
  EXPECT_EQ(files.readAll("score.dat"), bytesOf("beside the data"));
  ASSERT_TRUE(files.writeAll("score.dat", bytesOf("saved")));
  ASSERT_TRUE(files.writeAll("replay\\replay1.rpy", bytesOf("replay")));
  // score.dat now exists in both places, and the copy in the save folder wins.
  EXPECT_EQ(files.readAll("score.dat"), bytesOf("saved"));
  EXPECT_EQ(files.locate("Replay\\replay1.rpy"), save + "/replay/replay1.rpy");
  EXPECT_TRUE(files.lastWriteTime("replay\\replay1.rpy").has_value());
  const FileHandle replay = files.openRead("replay\\replay1.rpy");
  EXPECT_EQ(files.readByte(replay), 'r');
  files.close(replay);

  // Read straight from disk: the write left the data root's own score.dat unchanged, and no replay
  // folder appeared there.
  std::ifstream beside(root_ + "/score.dat");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(beside), {}), "beside the data");
  EXPECT_EQ(names("replay"), std::vector<std::string>{});
  EXPECT_EQ(files.resolver().root(), root_);
}

TEST_F(PosixFilesTest, FailedWriteKeepsTheOldFile) {
  put("score.dat", "old");
  // blocker is a regular file, so no folder of that name can be made for blocker\score.dat, and
  // writeAll reports failure.
  put("blocker", "a file where a folder is wanted");
  PosixFiles files(root_);
  EXPECT_FALSE(files.writeAll("blocker\\score.dat", bytesOf("new")));
  EXPECT_FALSE(files.writeAll("..\\score.dat", bytesOf("new")));
  ::mkdir((root_ + "/locked").c_str(), 0755);
  put("locked/score.dat", "old");
  ::chmod((root_ + "/locked").c_str(), 0555);
  if (::geteuid() != 0) {
    EXPECT_FALSE(files.writeAll("locked\\score.dat", bytesOf("new")));
    EXPECT_EQ(files.readAll("locked\\score.dat"), bytesOf("old"));
  }
  ::chmod((root_ + "/locked").c_str(), 0755);
  // After every refused write, the top-level score.dat still holds its old content.
  EXPECT_EQ(files.readAll("score.dat"), bytesOf("old"));
}

TEST_F(PosixFilesTest, LastWriteTimeIsTheLocalCalendar) {
  put("replay1.rpy", "x");
  // Both the access and modification times are set to the same count of seconds since the epoch.
  utimbuf times{1700000000, 1700000000};
  ASSERT_EQ(::utime((root_ + "/replay1.rpy").c_str(), &times), 0);
  // The text is copied into saved before setenv can change the environment; savedZone is
  // afterwards tested only for null.
  const char* savedZone = std::getenv("TZ");
  const std::string saved = savedZone ? savedZone : "";
  ::setenv("TZ", "JST-9", 1);
  ::tzset();
  const auto when = PosixFiles(root_).lastWriteTime("replay1.rpy");
  // TZ is restored before any assertion, so a failing ASSERT cannot leave the zone changed for
  // later tests.
  if (savedZone) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
  ASSERT_TRUE(when.has_value());
  const int fields[] = {when->year, when->month, when->day, when->hour, when->minute, when->second};
  // The expected fields are the stamp's UTC calendar time moved nine hours ahead. The year is
  // given in full and the month counts from 1, unlike struct tm's offsets from 1900 and from 0.
  const int expected[] = {2023, 11, 15, 7, 13, 20};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fields[i], expected[i]) << "field " << i;
}

}  // namespace
}  // namespace platform
