// quillmere-replay FILE [--trace] [--max-frames N]
//
// Plays a replay file as a new game on the headless platform, as fast as
// the machine runs, from the game folder this program lives in. Prints one
// JSON line per frame with --trace, and always a final result line.
// Exit codes: 0 played, 2 unreadable or malformed file or bad arguments.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_runner.h"
#include "frontend/replay_file.h"
#include "platform/headless/headless_platform.h"
#include "platform/program_folder.h"

namespace {

int usage(const char* message) {
  std::fprintf(stderr,
               "quillmere-replay: %s\nusage: quillmere-replay FILE [--trace] [--max-frames N]\n",
               message);
  return 2;
}

// False for anything that is not a readable plain file (folders included).
bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> file;
  bool trace = false;
  std::optional<long> maxFrames;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--trace") {
      trace = true;
    } else if (argument == "--max-frames") {
      if (i + 1 >= argc) return usage("--max-frames needs a number");
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0' || value < 0) {
        return usage("--max-frames needs a number of frames (0 or more)");
      }
      maxFrames = value;
    } else if (!file && argument.rfind("--", 0) != 0) {
      file = argument;
    } else {
      return usage(("unexpected argument: " + argument).c_str());
    }
  }
  if (!file) return usage("no replay file given");

  // Read before changing folder, so a relative FILE means what the user typed.
  std::vector<std::uint8_t> bytes;
  if (!readFile(*file, bytes)) {
    std::fprintf(stderr, "quillmere-replay: cannot read %s\n", file->c_str());
    return 2;
  }
  std::string error;
  const auto replay = parseReplayFile(bytes, &error);
  if (!replay) {
    std::fprintf(stderr, "quillmere-replay: %s is not a replay file: %s\n", file->c_str(),
                 error.c_str());
    return 2;
  }

  std::error_code folderError;
  std::filesystem::current_path(platform::programFolder(argv[0]), folderError);
  platform::headless::HeadlessPlatform headless({.root = ".", .recordLog = false});
  headless.install();

  ReplayRunOptions options;
  options.maxFrames = maxFrames;
  if (trace) options.trace = &std::cout;
  const ReplayRunResult result = runReplay(*replay, options);
  std::cout << formatResult(result, true) << '\n';
  return 0;
}
