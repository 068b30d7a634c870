#include "app/command_line.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "frontend/replay_file.h"

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc && line.error.empty(); ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--help" || argument == "-h") {
      line.help = true;
    } else if (argument == "--verbose") {
      line.verbose = true;
    } else if (argument == "--lang") {
      const std::string value = hasValue ? argv[++i] : "";
      if (value == "ja") {
        line.language = StoryLanguage::Japanese;
      } else if (value == "en") {
        line.language = StoryLanguage::English;
      } else {
        line.error = "--lang takes ja or en";
      }
    } else if (argument == "--replay") {
      if (hasValue) {
        line.replayFile = argv[++i];
      } else {
        line.error = "--replay needs a file";
      }
    } else {
      line.error = "unknown option: " + argument;
    }
  }
  return line;
}

std::string usageText() {
  return "Usage: quillmere [OPTION]...\n"
         "A vertically scrolling shooter: steer Yurika up a toy house at night.\n"
         "\n"
         "  --replay FILE   watch a replay file (back to the title at its end)\n"
         "  --lang ja|en    tell the story in Japanese or English (default: the locale)\n"
         "  --verbose       print the game's developer notes on standard error\n"
         "  -h, --help      show this help and quit\n"
         "\n"
         "Keys: arrows move, Z shoots (menus: choose), Left Shift slows (with Z: the\n"
         "laser), X raises the barrier (menus: back), Escape pauses, P fast-forwards\n"
         "a replay, Alt+Enter or F11 toggles full screen.\n";
}

bool readReplayStart(const std::string& path, GameStart& start, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the replay file " + path;
    return false;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  std::string reason;
  const auto replay = parseReplayFile(bytes, &reason);
  if (!replay) {
    error = path + " is not a replay file: " + reason;
    return false;
  }
  start.replayInputs = replay->inputs;
  start.replayDifficulty = replay->difficulty;
  return true;
}
