// SPDX-License-Identifier: MIT
// The game itself (quillmere, on SDL's offscreen display and dummy audio)
// under any locale a player's machine may have: it starts, reaches the
// title and keeps running, with nothing on standard error. Which language
// each locale gives is the locale table's test.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/script_run.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LocaleStart, AnyLocaleStartsTheGameQuietly) {
  const qmtest::TempFolder files;
  for (const char* locale : {"xx_YY.nonsense", "", "C", "POSIX", "ja_JP.UTF-8", "en_GB.UTF-8"}) {
    SCOPED_TRACE(std::string("LANG=\"") + locale + "\"");
    const fs::path out = fs::path(files.path()) / "out";
    const fs::path err = fs::path(files.path()) / "err";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("LANG", locale, 1);
      ::setenv("LC_ALL", locale, 1);
      ::unsetenv("LANGUAGE");
      const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(outFile, STDOUT_FILENO);
      ::dup2(errFile, STDERR_FILENO);
      ::execl(QM_GAME_PROGRAM, QM_GAME_PROGRAM, "--save-dir", files.path().c_str(), "--frames",
              "30", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readText(err);
    EXPECT_EQ(readText(out), "quillmere: quit after 30 frames on the title scene\n");
    EXPECT_EQ(readText(err), "");
  }
}

}  // namespace
