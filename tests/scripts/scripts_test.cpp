// SPDX-License-Identifier: MIT
// One test per key script of this folder (*.keys): the script runs through
// the whole program in a copy of the game folder and every "#!" check in it
// must hold. A new script is a new test; nothing here needs to change.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/script_run.h"

namespace fs = std::filesystem;

namespace {

class WholeProgramScript : public ::testing::Test {
 public:
  explicit WholeProgramScript(fs::path file) : file_(std::move(file)) {}

  void TestBody() override {
    std::ifstream in(file_);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string script = text.str();

    const qmtest::GameFolderCopy folder;
    const qmtest::ScriptRun run =
        qmtest::runScript(script, folder.path(), qmtest::scriptArguments(script));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(run.badLines.empty()) << run.badLines.front();
    for (const std::string& failure : qmtest::checkScript(script, run)) {
      ADD_FAILURE() << file_.filename().string() << " " << failure;
    }
  }

 private:
  fs::path file_;
};

std::vector<fs::path> scripts() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(QM_SCRIPTS_DIR)) {
    if (entry.path().extension() == ".keys") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (const fs::path& file : scripts()) {
    // A '-' would end the name in a test filter.
    std::string name = file.stem().string();
    std::replace(name.begin(), name.end(), '-', '_');
    ::testing::RegisterTest("WholeProgramScript", name.c_str(), nullptr, nullptr, __FILE__,
                            __LINE__,
                            [file]() -> ::testing::Test* { return new WholeProgramScript(file); });
  }
  return RUN_ALL_TESTS();
}
