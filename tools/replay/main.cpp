// quillmere-replay FILE [--trace] [--max-frames N]
// quillmere-replay FILE --keys [--continue-at N]
//
// Plays a replay file as a new game on the headless platform, as fast as
// the machine runs, from the game folder this program lives in. Prints one
// JSON line per frame with --trace, and always a final result line.
// With --keys it plays nothing and prints the replay as a key script of
// quillmere-script instead: from the title, the same game played live
// (--continue-at N: continued after the frame that used byte N lost the
// last life).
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
#include "replay_keys.h"

namespace {

int usage(const char* message) {
  std::fprintf(stderr,
               "quillmere-replay: %s\nusage: quillmere-replay FILE [--trace] [--max-frames N]\n"
               "       quillmere-replay FILE --keys [--continue-at N]\n",
               message);
  return 2;
}

std::optional<long> count(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0) return std::nullopt;
  return value;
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
  bool keys = false;
  std::optional<std::size_t> continueAt;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--trace") {
      trace = true;
    } else if (argument == "--keys") {
      keys = true;
    } else if (argument == "--max-frames" || argument == "--continue-at") {
      const auto value = i + 1 < argc ? count(argv[++i]) : std::nullopt;
      if (!value) return usage((argument + " needs a number (0 or more)").c_str());
      if (argument == "--max-frames") maxFrames = *value;
      if (argument == "--continue-at") continueAt = static_cast<std::size_t>(*value);
    } else if (!file && argument.rfind("--", 0) != 0) {
      file = argument;
    } else {
      return usage(("unexpected argument: " + argument).c_str());
    }
  }
  if (!file) return usage("no replay file given");
  if (continueAt && !keys) return usage("--continue-at goes with --keys");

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

  if (keys) {
    const auto script = replayKeyScript(replay->inputs, continueAt, error);
    if (!script) {
      std::fprintf(stderr, "quillmere-replay: %s\n", error.c_str());
      return 2;
    }
    std::cout << *script;
    return 0;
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
