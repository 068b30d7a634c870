// SPDX-License-Identifier: MIT
#include "support/command.h"

#include <sys/wait.h>

#include <cstdio>

namespace qmtest {

CommandResult runCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  // If the shell cannot be started, the result is the default one: exitCode -1 and no output.
  if (pipe == nullptr) return {};
  CommandResult result;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
  const int status = pclose(pipe);
  // A command ended by a signal reports -1 instead of an exit code.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace qmtest
