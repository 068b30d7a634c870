// SPDX-License-Identifier: MIT
// The file layer over plain POSIX files, shared by the SDL platform and its
// headless twin. Paths are the game's own (backslashes, any letter case) and
// are resolved below the game folder; the player's own files may live in a
// folder of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/game_path.h"

namespace platform {

class PosixFiles : public Files {
 public:
  // Writes go to `saveRoot` (the game folder when empty); reads look there
  // first and then in the game folder, so the player's files and the game's
  // data read alike wherever each is kept.
  explicit PosixFiles(std::string root = ".", std::string saveRoot = {});

  // Opening reads the whole file: the game's data files are small, and a
  // file replaced while it is open keeps reading as it was.
  FileHandle openRead(const std::string& path) override;
  int readByte(FileHandle file) override;
  // A line longer than maxBytes - 1 keeps its first bytes (never half of a
  // Shift-JIS double-byte character) and the rest up to the line end is
  // skipped, so the next call reads the next line.
  bool readLine(FileHandle file, std::string& line, int maxBytes) override;
  long tell(FileHandle file) override;
  // Seeking past the end stops at the end, so seek(file, LONG_MAX) followed
  // by tell gives the file's size.
  bool seek(FileHandle file, long offset) override;
  void close(FileHandle file) override;

  std::optional<std::vector<std::uint8_t>> readAll(const std::string& path) override;
  bool writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
  std::optional<CalendarTime> lastWriteTime(const std::string& path) override;

  // The resolver of the game folder; other roles of a platform share it so
  // a file written here is found by them at once.
  GamePathResolver& resolver() { return resolver_; }
  // The existing file a read of `path` opens, or nullopt.
  std::optional<std::string> locate(const std::string& path);

 private:
  struct OpenFile {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
  };

  OpenFile* find(FileHandle file);

  GamePathResolver resolver_;
  GamePathResolver saveResolver_;
  std::map<FileHandle, OpenFile> open_;
  FileHandle nextHandle_ = 1;
};

// True for the first byte of a Shift-JIS double-byte character.
bool isShiftJisLeadByte(std::uint8_t byte);

// The local calendar form of a time in seconds since 1970; nullopt when the
// C library cannot convert it.
std::optional<CalendarTime> toLocalCalendar(long long secondsSinceEpoch);

}  // namespace platform
