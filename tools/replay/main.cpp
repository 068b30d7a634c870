// SPDX-License-Identifier: MIT
// quillmere-replay: plays a replay file headless and prints where it ended,
// or prints it as a key script of the same game; kAbout below says how.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_runner.h"
#include "common/arguments.h"
#include "frontend/replay_file.h"
#include "platform/headless/headless_platform.h"
#include "platform/program_folder.h"
#include "replay_keys.h"

namespace {

// This is the help text that tools::Arguments is given for the program's usage.
constexpr const char* kAbout =
    "Plays a replay file (the game's format) as a new game on the headless platform, as fast "
    "as the machine runs, from the game folder this program lives in, and prints one JSON "
    "result line: frames, score, lives, the generator's state and a hash of the whole game "
    "state. Standard output holds nothing but the game, so two machines that play alike print "
    "the same bytes; the speed (steps per second) goes to standard error as one JSON line.\n\n"
    "With --keys it plays nothing and prints the replay as a key script of quillmere-script "
    "instead: the title's START and its confirmation, then the keys of each byte for one frame "
    "each, so that the program plays the same game live from its fourth frame.\n\n"
    "Exit codes: 0 played, 2 an unreadable or malformed file or bad arguments.";

// False for anything that is not a readable plain file (folders included).
bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  // The error_code overload makes a missing path or a failed status check return false instead of
  // throwing.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // istreambuf_iterator reads raw characters without skipping whitespace, so every byte of the
  // file is kept.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching the end sets eof (and failbit), which is expected here; only bad() means the read
  // itself broke.
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  bool trace = false;
  // This stays empty unless --max-frames is given, and it is passed to runReplay unchanged.
  std::optional<long> maxFrames;
  bool keys = false;
  std::optional<std::size_t> continueAt;
  tools::Arguments arguments(
      "quillmere-replay",
      {"FILE [--trace] [--max-frames N] [--game-folder DIR]", "FILE --keys [--continue-at N]"},
      kAbout);
  arguments.positional({.name = "FILE", .needs = "replay file", .help = "the replay file"}, file);
  arguments.flag({.name = "--trace",
                  .help = "print one JSON line per frame before the result: position, lives, "
                          "gauge, score, object counts, the generator's state and the hash"},
                 trace);
  arguments.number({.name = "--max-frames", .value = "N", .help = "stop after N frames"}, maxFrames,
                   0);
  arguments.flag({.name = "--keys", .help = "print the replay as a key script instead of playing"},
                 keys);
  std::optional<std::string> gameFolder;
  arguments.text({.name = "--game-folder",
                  .value = "DIR",
                  .help = "play from this game folder instead of the one this program lives in "
                          "(a runner built for another machine, run from elsewhere)"},
                 gameFolder);
  arguments.number({.name = "--continue-at",
                    .value = "N",
                    .help = "with --keys: a game continued after the frame that used byte N lost "
                            "the last life (quillmere-bot --continue-first names N)"},
                   continueAt, 0);
  if (const auto code = arguments.parse(argc, argv)) return *code;
  // Only the key script uses a continue, so it is refused without --keys rather than ignored.
  if (continueAt && !keys) return arguments.fail("--continue-at goes with --keys");

  // Read before changing folder, so a relative FILE means what the user typed.
  std::vector<std::uint8_t> bytes;
  if (!readFile(file, bytes)) {
    std::fprintf(stderr, "quillmere-replay: cannot read %s\n", file.c_str());
    return 2;
  }
  std::string error;
  // On failure parseReplayFile leaves nothing and puts its reason in error, which the message
  // below prints.
  const auto replay = parseReplayFile(bytes, &error);
  if (!replay) {
    std::fprintf(stderr, "quillmere-replay: %s is not a replay file: %s\n", file.c_str(),
                 error.c_str());
    return 2;
  }

  // The key script only reads the input bytes, so this path exits before the folder change and the
  // platform install that playing needs.
  if (keys) {
    const auto script = replayKeyScript(replay->inputs, continueAt, error);
    if (!script) {
      std::fprintf(stderr, "quillmere-replay: %s\n", error.c_str());
      return 2;
    }
    std::cout << *script;
    return 0;
  }

  // With --game-folder the given folder is used; otherwise the folder holding the program is used.
  std::error_code folderError;
  std::filesystem::current_path(
      gameFolder ? std::filesystem::path(*gameFolder) : platform::programFolder(argv[0]),
      folderError);
  // A failed change is fatal only for a folder the user named. Without one, play goes on from the
  // current folder.
  if (gameFolder && folderError) {
    std::fprintf(stderr, "quillmere-replay: no game folder %s\n", gameFolder->c_str());
    return 2;
  }
  // The root "." is the game folder just made current, which is why FILE was read first.
  platform::headless::HeadlessPlatform headless({.root = ".", .recordLog = false});
  headless.install();

  ReplayRunOptions options;
  options.maxFrames = maxFrames;
  // Trace lines go to the same standard output before the result line, so a traced run's output
  // holds one line per frame and then the result.
  if (trace) options.trace = &std::cout;
  const ReplayRunResult result = runReplay(*replay, options);
  // Standard output is the game alone, the same on every machine; how fast
  // this one ran goes to standard error.
  std::cout << formatResult(result, false) << '\n';
  // The result is flushed before the speed line is written, so on a shared terminal the game's
  // line comes first.
  std::cout.flush();
  // %.0f rounds the speed to whole steps per second.
  std::fprintf(stderr, "{\"steps_per_second\":%.0f}\n", result.stepsPerSecond);
  return 0;
}
