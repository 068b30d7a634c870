// SPDX-License-Identifier: MIT
// The picture generator's command line: help, refusals, and pictures and
// contact sheets written in one run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/command.h"

namespace fs = std::filesystem;

namespace {

using qmtest::CommandResult;

// Runs the generator with `arguments`, keeping what it prints on stdout.
CommandResult assetgen(const std::string& arguments) {
  // The command runs through the shell, with the built tool's path quoted. Standard error goes to
  // /dev/null, so `output` holds only what the tool printed on standard output.
  return qmtest::runCommand(std::string("\"") + QM_ASSETGEN + "\" " + arguments + " 2>/dev/null");
}

// The source-folder macro is pasted in as adjacent string literals, quoted so that blanks in the
// path survive the shell.
const std::string kManifest = "--manifest \"" QM_SOURCE_DIR "/tools/assetgen/manifest.txt\"";

}  // namespace

TEST(AssetgenCommand, HelpPrintsUsageAndSucceeds) {
  for (const char* flag : {"--help", "-h"}) {
    const CommandResult run = assetgen(flag);
    EXPECT_EQ(run.exitCode, 0) << flag;
    EXPECT_NE(run.output.find("usage: quillmere-assetgen"), std::string::npos) << flag;
    EXPECT_NE(run.output.find("--contact-sheets"), std::string::npos) << flag;
  }
}

TEST(AssetgenCommand, RefusesAMissingTargetOrAnUnknownOption) {
  // Each of these is refused with exit code 2: no arguments, no --out, --out with no value, an
  // unknown option, and --out with no manifest.
  for (const std::string& arguments :
       {std::string(), kManifest, kManifest + " --out", kManifest + " --bogus x",
        std::string("--out /tmp/nowhere")}) {
    EXPECT_EQ(assetgen(arguments).exitCode, 2) << arguments;
  }
}

TEST(AssetgenCommand, WritesPicturesAndContactSheetsInOneRun) {
  // The process id keeps concurrent test runs apart, and the removal first clears anything a
  // crashed run left behind.
  const fs::path scratch =
      fs::temp_directory_path() / ("qm_assetgen_both_" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  const CommandResult run =
      assetgen(kManifest + " --out \"" + (scratch / "game").string() +
               "\" --only sys_frame --contact-sheets \"" + (scratch / "sheets").string() + "\"");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(fs::is_regular_file(scratch / "game" / "graphic" / "sys" / "sys_frame.png"));
  // --only narrows the pictures written, never the sheets.
  EXPECT_FALSE(fs::exists(scratch / "game" / "graphic" / "sys" / "title.png"));
  // The sheets are all written even though --only picked a single picture.
  EXPECT_TRUE(fs::is_regular_file(scratch / "sheets" / "00_play_room.png"));
  EXPECT_TRUE(fs::is_regular_file(scratch / "sheets" / "01.png"));
  fs::remove_all(scratch);
}
