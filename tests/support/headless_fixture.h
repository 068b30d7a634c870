// SPDX-License-Identifier: MIT
// A test fixture that runs the game on the headless platform rooted at a
// fresh temporary game folder, with every global of the game at program
// start (resetGameGlobals) when it begins and when it ends.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"

namespace qmtest {

// A folder under /tmp that is removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file at a game path ("graphic\sys\a.png"), making its folders.
  void write(const std::string& gamePath, const std::string& bytes) const;

 private:
  std::string path_;
};

// The first bytes of a PNG or baseline JPEG of the given size: enough for
// the headless platform, which reads sizes from headers and never decodes.
std::string pngHeader(int width, int height);
std::string jpegHeader(int width, int height, bool progressive = false);

class HeadlessTest : public ::testing::Test {
 protected:
  explicit HeadlessTest(bool recordLog = true);
  ~HeadlessTest() override;

  // A picture file at a game path, its size in its header.
  void putPicture(const std::string& gamePath, int width = 16, int height = 16);
  void putFile(const std::string& gamePath, const std::string& bytes = "x");
  // Keys down for the next readInput (the rest up).
  void holdKeys(std::initializer_list<int> scanCodes);

  TempFolder folder;
  std::unique_ptr<platform::headless::HeadlessPlatform> headless;
};

}  // namespace qmtest
