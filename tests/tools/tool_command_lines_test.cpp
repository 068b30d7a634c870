// SPDX-License-Identifier: MIT
// Every program in tools/ is named quillmere-* and reads its command line
// through the shared parser: --help prints its usage on standard output
// with exit code 0, and an unknown option is named on standard error, with
// the usage, and exit code 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/command.h"

namespace {

std::vector<std::string> toolPrograms() {
  std::ifstream list(QM_TOOL_PROGRAMS);
  std::vector<std::string> programs;
  for (std::string line; std::getline(list, line);) {
    if (!line.empty()) programs.push_back(line);
  }
  return programs;
}

}  // namespace

TEST(ToolCommandLines, EveryToolAnswersHelpAndRefusesAnUnknownOption) {
  const std::vector<std::string> programs = toolPrograms();
  ASSERT_FALSE(programs.empty()) << "no programs listed in " << QM_TOOL_PROGRAMS;
  for (const std::string& program : programs) {
    const std::string name = std::filesystem::path(program).filename().string();
    SCOPED_TRACE(name);
    EXPECT_EQ(name.rfind("quillmere-", 0), 0u);

    const auto help = qmtest::runCommand("'" + program + "' --help 2>/dev/null");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output.rfind("usage: " + name + " ", 0), 0u) << help.output;
    EXPECT_NE(help.output.find("\n  -h, --help "), std::string::npos) << help.output;

    const auto refused = qmtest::runCommand("'" + program + "' --no-such-option 2>&1 >/dev/null");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.output.rfind(
                  name + ": unexpected argument: --no-such-option\nusage: " + name + " ", 0),
              0u)
        << refused.output;
  }
}
