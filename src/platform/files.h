// SPDX-License-Identifier: MIT
// Files: the read-only game data layer and the few files the game writes.
//
// Every path is relative to the working directory and written the game's way
// (backslashes allowed, any letter case); see resolveGamePath.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

class Files {
 public:
  virtual ~Files() = default;

  // Read-only data files (dialogues, ending pages, replays).
  virtual FileHandle openRead(const std::string& path) = 0;
  // The next byte, or -1 at the end.
  virtual int readByte(FileHandle file) = 0;
  // Reads up to the next CR LF (or LF), which is consumed and not stored.
  // At most maxBytes - 1 bytes are read (a double-byte character is never
  // split); the rest of a longer line is what the next read gives. False at
  // the end of the file.
  virtual bool readLine(FileHandle file, std::string& line, int maxBytes) = 0;
  virtual long tell(FileHandle file) = 0;
  virtual bool seek(FileHandle file, long offset) = 0;
  virtual void close(FileHandle file) = 0;

  // Whole-file access for the settings, ranking and replay files.
  virtual std::optional<std::vector<std::uint8_t>> readAll(const std::string& path) = 0;
  // Replaces the file atomically (a temporary file, then a rename); creates
  // missing folders. False when it could not be written; the old file stays.
  virtual bool writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
  virtual std::optional<CalendarTime> lastWriteTime(const std::string& path) = 0;
};

}  // namespace platform
