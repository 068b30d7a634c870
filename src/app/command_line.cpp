// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/version.h"
#include "frontend/replay_file.h"

// Reads the options from left to right, skipping argv[0]; an option that takes a value consumes
// the next argument through ++i. When an option is repeated, the later one wins, so "--lang ja
// --lang en" ends as English.
CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  // The loop stops at the first error, so `error` names only the first bad option.
  for (int i = 1; i < argc && line.error.empty(); ++i) {
    const std::string argument = argv[i];
    // A value is taken even when it looks like an option: "--lang --verbose" reads "--verbose" as
    // the language and fails.
    const bool hasValue = i + 1 < argc;
    if (argument == "--help" || argument == "-h") {
      line.help = true;
    } else if (argument == "--version") {
      line.version = true;
    } else if (argument == "--data-dir" || argument == "--save-dir") {
      // An empty folder argument, as in --data-dir "", is rejected rather than stored.
      if (!hasValue || argv[i + 1][0] == '\0') {
        line.error = argument + " needs a folder";
      } else {
        (argument == "--data-dir" ? line.dataDir : line.saveDir) = argv[++i];
      }
    } else if (argument == "--verbose") {
      line.verbose = true;
    } else if (argument == "--lang") {
      // A missing value becomes "", which matches neither ja nor en and so falls to the error.
      const std::string value = hasValue ? argv[++i] : "";
      if (value == "ja") {
        line.language = Language::Japanese;
      } else if (value == "en") {
        line.language = Language::English;
      } else {
        line.error = "--lang takes ja or en";
      }
    } else if (argument == "--frames") {
      const std::string value = hasValue ? argv[++i] : "";
      char* end = nullptr;
      // strtol leaves `end` on the first unread character, so "12x" stops at 'x' and is rejected.
      // strtol also skips leading blanks and accepts a sign, so " +5" passes as 5.
      const long frames = std::strtol(value.c_str(), &end, 10);
      // The empty check is needed because strtol of "" leaves `end` on the terminator; "0" and
      // anything above 100000000 are also refused.
      if (value.empty() || *end != '\0' || frames < 1 || frames > 100000000) {
        line.error = "--frames takes a number of frames (1 or more)";
      } else {
        line.frames = frames;
      }
    } else if (argument == "--practice") {
      const std::string value = hasValue ? argv[++i] : "";
      // An unknown or missing name leaves `practice` empty, which is what triggers the error
      // below.
      line.practice = practiceSectionNamed(value);
      if (!line.practice) {
        line.error = std::string("--practice takes one of the sections: ") + practiceSectionNames();
      }
    } else if (argument == "--replay") {
      if (hasValue) {
        // The path is only stored here; gameStartOf opens it later.
        line.replayFile = argv[++i];
      } else {
        line.error = "--replay needs a file";
      }
    } else {
      line.error = "unknown option: " + argument;
    }
  }
  // The check runs after the loop, so the clash is caught in either order, "--replay f --practice
  // boss" or the reverse, and only when no earlier error was found.
  if (line.error.empty() && line.practice && !line.replayFile.empty()) {
    line.error = "--practice and --replay cannot go together: a replay knows its own section";
  }
  return line;
}

// main calls this only after the folders are chosen, so the text shows the folders that --data-dir
// and --save-dir actually produce.
std::string usageText(const platform::GameFolders& folders) {
  return "Usage: quillmere [OPTION]...\n"
         "A vertically scrolling shooter: steer Yurika up a toy house at night.\n"
         "\n"
         "  --replay FILE    watch a replay file (back to the title at its end)\n"
         "  --practice SECTION\n"
         "                   practise one section of the stage: first (the first half),\n"
         "                   toys (the toy boxes), midboss, second (the second half)\n"
         "                   or boss\n"
         "  --lang ja|en     show the game in Japanese or English (default: the locale)\n"
         "  --data-dir DIR   read the game's pictures, sounds and data from DIR\n"
         "  --save-dir DIR   keep your settings, scores and replays in DIR\n"
         "  --frames N       quit after N frames, naming the scene on screen\n"
         "  --verbose        print the game's developer notes on standard error\n"
         "  -h, --help       show this help and quit\n"
         "  --version        show the version and quit\n"
         "\n"
         "Keys: arrows move, Z shoots (menus: choose), Left Shift slows (with Z: the\n"
         "laser), X raises the barrier (menus: back), Escape pauses, P fast-forwards\n"
         "a replay, Alt+Enter or F11 toggles full screen, F10 sharp or smooth scaling.\n"
         "\n"
         "Game data: " +
         folders.data +
         "\n"
         "Your files (cfm.txt settings, score.dat ranking, replay/): " +
         folders.save + "\n";
}

std::string versionText() { return std::string("quillmere ") + kGameVersion + "\n"; }

std::optional<ReplayFile> readReplayArgument(const std::string& path, std::string& error) {
  // A folder or a pipe is no file to read whole.
  std::error_code fileError;
  std::ifstream in(path, std::ios::binary);
  // The error_code overload keeps is_regular_file from throwing; a missing path, a folder or a
  // pipe is refused with the same message.
  if (!std::filesystem::is_regular_file(path, fileError) || !in) {
    error = "cannot read the replay file " + path;
    return std::nullopt;
  }
  // The whole file is read into memory before parsing.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  std::string reason;
  auto replay = parseReplayFile(bytes, &reason);
  // On success `error` is left untouched.
  if (!replay) error = path + " is not a replay file: " + reason;
  return replay;
}

bool gameStartOf(const CommandLine& options, GameStart& start, std::string& error) {
  // Resetting `start` first keeps a caller's earlier replay or practice from leaking into this
  // one.
  start = GameStart{};
  start.practice = options.practice;
  // The game itself shows the how-to-play page at a player's first start.
  start.howToPlayOnFirstStart = true;
  // The && short-circuits, so with no replay file nothing is opened and the result is true.
  // Otherwise the replay's own section replaces options.practice; parseCommandLine has already
  // refused the two options together.
  return options.replayFile.empty() || readReplayStart(options.replayFile, start, error);
}

bool readReplayStart(const std::string& path, GameStart& start, std::string& error) {
  const auto replay = readReplayArgument(path, error);
  if (!replay) return false;
  start.replayInputs = replay->inputs;
  start.replayDifficulty = replay->difficulty;
  start.practice = replay->practice;
  return true;
}
