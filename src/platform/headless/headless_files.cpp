// SPDX-License-Identifier: MIT
#include "platform/headless/headless_roles.h"

namespace platform::headless {

// Returns the path given to openRead while the handle is open, and "" otherwise, so log entries
// for unknown or closed handles carry an empty path.
std::string HeadlessFiles::pathOf(FileHandle file) const {
  const auto found = openPaths_.find(file);
  return found == openPaths_.end() ? std::string() : found->second;
}

FileHandle HeadlessFiles::openRead(const std::string& path) {
  const FileHandle file = posix_.openRead(path);
  // Only successful opens are remembered; close erases the entry again.
  if (file != kNoHandle) openPaths_[file] = path;
  if (log_.on) log_.add("openRead", Args()("handle", file), path);
  return file;
}

int HeadlessFiles::readByte(FileHandle file) {
  const int byte = posix_.readByte(file);
  if (log_.on) log_.add("readByte", Args()("file", file)("byte", byte), pathOf(file));
  return byte;
}

bool HeadlessFiles::readLine(FileHandle file, std::string& line, int maxBytes) {
  const bool read = posix_.readLine(file, line, maxBytes);
  if (log_.on) {
    log_.add("readLine", Args()("file", file)("maxBytes", maxBytes)("read", read), pathOf(file));
  }
  return read;
}

long HeadlessFiles::tell(FileHandle file) {
  const long position = posix_.tell(file);
  if (log_.on) log_.add("tell", Args()("file", file)("position", position), pathOf(file));
  return position;
}

bool HeadlessFiles::seek(FileHandle file, long offset) {
  const bool done = posix_.seek(file, offset);
  if (log_.on) log_.add("seek", Args()("file", file)("offset", offset)("done", done), pathOf(file));
  return done;
}

void HeadlessFiles::close(FileHandle file) {
  // The call is logged before the entry is erased, so the close entry still shows its path.
  if (log_.on) log_.add("close", Args()("file", file), pathOf(file));
  posix_.close(file);
  openPaths_.erase(file);
}

std::optional<std::vector<std::uint8_t>> HeadlessFiles::readAll(const std::string& path) {
  auto bytes = posix_.readAll(path);
  if (log_.on) {
    // A failed read is logged as -1 bytes, which tells it apart from an empty file's 0.
    log_.add("readAll", Args()("bytes", bytes ? static_cast<long long>(bytes->size()) : -1LL),
             path);
  }
  return bytes;
}

bool HeadlessFiles::writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // When read-only, the posix write is never attempted and the result is false.
  const bool written = !readOnly_ && posix_.writeAll(path, bytes);
  if (written && clock_ != nullptr) {
    // The fake local time is stored under what posix_.locate gives for the path, so lastWriteTime
    // can answer it later in place of the file system's own time.
    if (const auto file = posix_.locate(path)) writeTimes_[*file] = clock_->localTime();
  }
  if (log_.on) log_.add("writeAll", Args()("bytes", bytes.size())("written", written), path);
  return written;
}

// The recorded time replaces the real one only when the file system still reports the file; a
// written file that is gone afterwards gives nullopt, and files never written here keep their real
// time.
std::optional<CalendarTime> HeadlessFiles::lastWriteTime(const std::string& path) {
  auto time = posix_.lastWriteTime(path);
  if (time) {
    const auto file = posix_.locate(path);
    const auto written = file ? writeTimes_.find(*file) : writeTimes_.end();
    if (written != writeTimes_.end()) time = written->second;
  }
  if (log_.on) log_.add("lastWriteTime", Args()("found", time.has_value()), path);
  return time;
}

}  // namespace platform::headless
