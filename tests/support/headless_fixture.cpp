// SPDX-License-Identifier: MIT
#include "support/headless_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/globals_reset.h"

namespace qmtest {
namespace {

// Turns a game path's backslashes into slashes, e.g. "graphic\sys\a.png" becomes
// "graphic/sys/a.png".
std::string slashes(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// Makes each parent folder in turn, up to every slash. The search starts at index 1 so the leading
// slash of an absolute path does not yield an empty name. mkdir failing on folders that already
// exist is ignored.
void makeFolders(const std::string& filePath) {
  for (std::size_t slash = filePath.find('/', 1); slash != std::string::npos;
       slash = filePath.find('/', slash + 1)) {
    ::mkdir(filePath.substr(0, slash).c_str(), 0755);
  }
}

// Writes the low `bytes` bytes of value, most significant first; e.g. 13 in 4 bytes is 00 00 00
// 0D.
std::string bigEndian(unsigned value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace

TempFolder::TempFolder() {
  char pattern[] = "/tmp/qm_test_XXXXXX";
  // mkdtemp fills in the XXXXXX in place; on failure path_ stays empty.
  if (::mkdtemp(pattern) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
  // An empty path means no folder was made, so nothing is removed.
  if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
}

void TempFolder::write(const std::string& gamePath, const std::string& bytes) const {
  const std::string file = path_ + "/" + slashes(gamePath);
  makeFolders(file);
  std::ofstream(file, std::ios::binary) << bytes;
}

// The PNG signature, then an IHDR chunk whose 13 data bytes are width, height and five one-byte
// fields; nothing follows them.
std::string pngHeader(int width, int height) {
  return std::string("\x89PNG\r\n\x1A\n", 8) + bigEndian(13, 4) + "IHDR" +
         bigEndian(static_cast<unsigned>(width), 4) + bigEndian(static_cast<unsigned>(height), 4) +
         std::string("\x08\x06\x00\x00\x00", 5);
}

// The SOF length of 11 counts the length field, the precision byte, height before width, the
// component count and one three-byte component.
std::string jpegHeader(int width, int height, bool progressive) {
  // SOI, an APP0 segment to skip, then SOF0 (or SOF2) with one component.
  return std::string("\xFF\xD8\xFF\xE0", 4) + bigEndian(16, 2) + std::string("JFIF\0", 5) +
         std::string(9, '\0') + '\xFF' + (progressive ? '\xC2' : '\xC0') + bigEndian(11, 2) +
         '\x08' + bigEndian(static_cast<unsigned>(height), 2) +
         bigEndian(static_cast<unsigned>(width), 2) + std::string("\x01\x01\x11\x00", 4);
}

// The platform is installed before the globals are reset, and the destructor resets them before
// destroying the platform, so both resets run with the headless platform in place.
HeadlessTest::HeadlessTest(bool recordLog) {
  platform::headless::HeadlessOptions options;
  options.root = folder.path();
  options.recordLog = recordLog;
  headless = std::make_unique<platform::headless::HeadlessPlatform>(options);
  headless->install();
  resetGameGlobals();
}

HeadlessTest::~HeadlessTest() {
  resetGameGlobals();
  headless.reset();
}

void HeadlessTest::putPicture(const std::string& gamePath, int width, int height) {
  folder.write(gamePath, pngHeader(width, height));
}

void HeadlessTest::putFile(const std::string& gamePath, const std::string& bytes) {
  folder.write(gamePath, bytes);
}

// Unlike SessionTest::holdKeys, this does not call readInput; the keys take effect at the next
// readInput.
void HeadlessTest::holdKeys(std::initializer_list<int> scanCodes) {
  headless->releaseAll();
  for (int code : scanCodes) headless->setKey(code, true);
}

}  // namespace qmtest
