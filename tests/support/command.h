// SPDX-License-Identifier: MIT
// Runs a command line through the shell, as a person would type it.
#pragma once

#include <string>

namespace qmtest {

struct CommandResult {
  int exitCode = -1;  // -1 when it did not exit by itself
  std::string output;
};

// Runs `command` with /bin/sh, keeping what it prints on standard output
// (redirect standard error in the command to keep that instead).
CommandResult runCommand(const std::string& command);

}  // namespace qmtest
