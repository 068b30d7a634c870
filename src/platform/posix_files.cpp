// SPDX-License-Identifier: MIT
#include "platform/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <utility>

namespace platform {
namespace {

// stat follows symbolic links, so a link to a regular file passes, while folders, devices and
// missing paths give false.
bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Reads in 16 KiB blocks until read returns 0, retrying interrupted reads; any other error closes
// the descriptor and drops the bytes read so far. An empty file gives an empty vector, not
// nullopt.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
  if (!isRegularFile(path)) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t block[16384];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), block, block + got);
  }
  ::close(fd);
  return bytes;
}

// write may take fewer bytes than asked, so the loop resumes from `done`; a return of 0 or an
// error other than EINTR fails. An empty vector succeeds at once.
bool writeFully(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// For example "a/b/c.sav" gives "a/b", "c.sav" gives ".", and "/x" gives the empty string, which
// makeFolders treats as nothing to make.
std::string parentFolder(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// mkdir -p for the folders of a resolved path.
bool makeFolders(const std::string& folder) {
  if (folder.empty() || folder == ".") return true;
  struct stat info {};
  // An existing non-folder at this path fails the call rather than being replaced.
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  if (!makeFolders(parentFolder(folder))) return false;
  // EEXIST counts as success, so a folder that appeared after the stat above does not fail the
  // call.
  return ::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

// Makes a finished rename survive a power cut; failure here is harmless.
void syncFolder(const std::string& folder) {
  // O_DIRECTORY makes the open fail on anything but a folder, and every error here is ignored.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// Half-width katakana bytes 0xA1–0xDF and all ASCII stand alone, so they give false.
bool isShiftJisLeadByte(std::uint8_t byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::optional<CalendarTime> toLocalCalendar(long long secondsSinceEpoch) {
  const std::time_t seconds = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  // The reentrant form fills `local` instead of a shared static buffer.
  if (::localtime_r(&seconds, &local) == nullptr) return std::nullopt;
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
  return CalendarTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour,        local.tm_min,     local.tm_sec};
}

// resolver_ is declared before saveResolver_, so it copies `root` before the save resolver may
// move from it.
PosixFiles::PosixFiles(std::string root, std::string saveRoot)
    : resolver_(root), saveResolver_(saveRoot.empty() ? std::move(root) : std::move(saveRoot)) {}

std::optional<std::string> PosixFiles::locate(const std::string& path) {
  // The save folder is searched only when it differs from the game folder; a saved file then
  // shadows a game file of the same name.
  if (saveResolver_.root() != resolver_.root()) {
    if (auto saved = saveResolver_.resolve(path)) return saved;
  }
  return resolver_.resolve(path);
}

// Gives nullptr for an unknown or closed handle; the pointer stays valid while other files open,
// since std::map keeps its elements in place.
PosixFiles::OpenFile* PosixFiles::find(FileHandle file) {
  const auto found = open_.find(file);
  return found == open_.end() ? nullptr : &found->second;
}

FileHandle PosixFiles::openRead(const std::string& path) {
  const auto resolved = locate(path);
  if (!resolved) return kNoHandle;
  auto bytes = readFile(*resolved);
  if (!bytes) return kNoHandle;
  const FileHandle handle = nextHandle_;
  // Handles count up from 1 and wrap from INT_MAX back to 1, so they stay positive and the
  // increment never overflows.
  nextHandle_ = nextHandle_ == INT_MAX ? 1 : nextHandle_ + 1;
  open_[handle] = OpenFile{std::move(*bytes), 0};
  return handle;
}

int PosixFiles::readByte(FileHandle file) {
  OpenFile* open = find(file);
  // -1 at the end or for an unknown handle; otherwise a byte 0..255, since the vector holds
  // uint8_t.
  if (!open || open->position >= open->bytes.size()) return -1;
  return open->bytes[open->position++];
}

bool PosixFiles::readLine(FileHandle file, std::string& line, int maxBytes) {
  line.clear();
  OpenFile* open = find(file);
  if (!open || open->position >= open->bytes.size()) return false;
  const std::vector<std::uint8_t>& bytes = open->bytes;
  std::size_t end = open->position;
  while (end < bytes.size() && bytes[end] != '\n') ++end;
  std::size_t contentEnd = end;
  // The guard keeps an empty line from looking before its start; dropping the '\r' makes CRLF
  // lines read like LF ones.
  if (contentEnd > open->position && bytes[contentEnd - 1] == '\r') --contentEnd;

  // For example maxBytes 4 on "ab" followed by a double-byte character: room 3, a and b take 2,
  // the pair would make 4, so 2 are kept and the pair starts the next read.
  const std::size_t room = maxBytes > 1 ? static_cast<std::size_t>(maxBytes - 1) : 0;
  std::size_t keep = 0;
  for (std::size_t i = open->position; i < contentEnd;) {
    const std::size_t width =
        (isShiftJisLeadByte(bytes[i]) && i + 1 < contentEnd) ? std::size_t{2} : std::size_t{1};
    if (keep + width > room) break;
    keep += width;
    i += width;
  }
  line.assign(bytes.begin() + static_cast<std::ptrdiff_t>(open->position),
              bytes.begin() + static_cast<std::ptrdiff_t>(open->position + keep));
  // A line cut short leaves its rest for the next read, as the next line.
  // (A buffer too small for even one character skips the line instead,
  // so reading always moves on.)
  const bool cut = open->position + keep < contentEnd;
  if (cut && keep > 0) {
    open->position += keep;
  } else {
    // Moves past the '\n'; a last line with no newline leaves the position at the end, so the next
    // call returns false.
    open->position = end < bytes.size() ? end + 1 : end;
  }
  return true;
}

long PosixFiles::tell(FileHandle file) {
  OpenFile* open = find(file);
  return open ? static_cast<long>(open->position) : -1;
}

bool PosixFiles::seek(FileHandle file, long offset) {
  OpenFile* open = find(file);
  // A negative offset is refused and leaves the position unchanged.
  if (!open || offset < 0) return false;
  open->position = std::min(static_cast<std::size_t>(offset), open->bytes.size());
  return true;
}

// Erasing frees the file's bytes; an unknown handle is a no-op.
void PosixFiles::close(FileHandle file) { open_.erase(file); }

std::optional<std::vector<std::uint8_t>> PosixFiles::readAll(const std::string& path) {
  const auto resolved = locate(path);
  if (!resolved) return std::nullopt;
  return readFile(*resolved);
}

bool PosixFiles::writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Writes go only below the save folder, never to the game folder's copy that locate might have
  // found.
  const auto target = saveResolver_.resolveForWriting(path);
  if (!target) return false;
  const std::string folder = parentFolder(*target);
  if (!makeFolders(folder)) return false;

  // The temporary file sits beside the target, on the same file system, so the rename replaces the
  // target in one step; mkstemp fills the XXXXXX in place, hence a mutable string.
  std::string temporary = *target + ".tmpXXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  // mkstemp makes the file private; game files are ordinary ones.
  const bool written = ::fchmod(fd, 0644) == 0 && writeFully(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  // close can report a deferred write error, so it is checked too; on any failure the temporary
  // file is removed and the target keeps its old contents.
  if (!written || !closed || ::rename(temporary.c_str(), target->c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolder(folder);
  // New files and folders must be visible to the next case-insensitive look-up.
  resolver_.clear();
  saveResolver_.clear();
  return true;
}

std::optional<CalendarTime> PosixFiles::lastWriteTime(const std::string& path) {
  const auto resolved = locate(path);
  if (!resolved) return std::nullopt;
  struct stat info {};
  if (::stat(resolved->c_str(), &info) != 0) return std::nullopt;
  // st_mtime is whole seconds; the file looked at is the one a read would open, so a saved copy
  // wins.
  return toLocalCalendar(static_cast<long long>(info.st_mtime));
}

}  // namespace platform
