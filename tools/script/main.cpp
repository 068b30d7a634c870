// quillmere-script SCRIPT [--dir DIR] [--save-dir DIR] [--time YYYY-MM-DDTHH:MM:SS]
//                         [--lang ja|en] [--replay FILE] [--max-frames N] [--trace]
//                         [--sdl] [--pictures DIR --at N[,N...]]
//
// Runs the whole program, start-up and every scene, exactly as quillmere
// does, on the headless platform with DIR (by default this program's own
// folder) as working directory and game folder, holding the keys SCRIPT
// names frame by frame (SCRIPT "-" is standard input). --save-dir keeps the
// player's files (settings, ranking, replays) in a folder of their own, as
// the installed game does. With --trace one JSON
// line per frame; the last line is always {"result":{...}}. The game
// speaks Japanese unless --lang en: the locale never changes a run.
// --sdl runs on the real SDL platform instead (set SDL_VIDEODRIVER=
// offscreen without a display): every frame drawn, the sounds played and
// the files read and written by SDL's roles, with the script's keys and
// clock; the trace names the same texts. --pictures runs on SDL too and
// saves frames N... as DIR/frame-N.png.
// Exit codes: 0 the run ended as asked, 1 the program crashed or refused to
// start, 2 bad arguments or a script it cannot read (naming the line).
#include <execinfo.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "frontend/language.h"
#include "key_script.h"
#include "picture_system.h"
#include "platform/headless/headless_platform.h"
#include "platform/program_folder.h"
#include "platform/sdl/sdl_platform.h"
#include "script_runner.h"
#include "text_tee.h"

namespace {

constexpr const char* kUsage =
    "usage: quillmere-script SCRIPT [--dir DIR] [--save-dir DIR] [--time YYYY-MM-DDTHH:MM:SS] "
    "[--lang ja|en] [--replay FILE] [--max-frames N] [--trace] [--sdl] "
    "[--pictures DIR --at N[,N...]]\n";

// Nothing has run: prints the result line and the reason, and gives code 2.
int refuse(const std::string& message) {
  std::fprintf(stderr, "quillmere-script: %s\n%s", message.c_str(), kUsage);
  std::printf("%s\n", formatScriptResult(ScriptRunResult{}, message).c_str());
  return 2;
}

// Appends a decimal number to a buffer; safe inside a signal handler.
std::size_t appendNumber(char* buffer, std::size_t at, long value) {
  char digits[24];
  std::size_t count = 0;
  const bool negative = value < 0;
  unsigned long rest = negative ? 0UL - static_cast<unsigned long>(value) : value;
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (negative) buffer[at++] = '-';
  while (count > 0) buffer[at++] = digits[--count];
  return at;
}

std::size_t appendText(char* buffer, std::size_t at, const char* text) {
  while (*text != '\0') buffer[at++] = *text++;
  return at;
}

// A crash still ends with the result line and exit code 1; the stack goes to
// standard error. Only calls that are safe in a signal handler.
void onCrash(int signal) {
  char line[200];
  std::size_t at = appendText(line, 0, "{\"result\":{\"frames\":");
  at = appendNumber(line, at, framesReported());
  at = appendText(line, at, ",\"scene\":");
  const int scene = lastSceneReported();
  at = scene == -2 ? appendText(line, at, "null") : appendNumber(line, at, scene);
  at = appendText(line, at, ",\"quit\":false,\"error\":\"crashed on signal ");
  at = appendNumber(line, at, signal);
  at = appendText(line, at, "\"}}\n");
  ssize_t written = ::write(STDOUT_FILENO, line, at);
  void* stack[64];
  ::backtrace_symbols_fd(stack, ::backtrace(stack, 64), STDERR_FILENO);
  (void)written;
  ::_exit(1);
}

// "N,N,..." as frame numbers (1 or more), or nullopt.
std::optional<std::set<long>> parseFrames(const std::string& text) {
  std::set<long> frames;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    char* end = nullptr;
    const long frame = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != '\0' || frame < 1) return std::nullopt;
    frames.insert(frame);
  }
  if (frames.empty()) return std::nullopt;
  return frames;
}

void catchCrashes() {
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, onCrash);
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> scriptPath;
  std::optional<std::string> folder;
  std::string saveFolder;
  ScriptRunOptions options;
  std::optional<long> maxFrames;
  bool onSdl = false;
  std::optional<std::filesystem::path> pictureFolder;
  std::set<long> pictureFrames;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--trace") {
      options.trace = true;
    } else if (argument == "--dir") {
      if (!hasValue) return refuse("--dir needs a folder");
      folder = argv[++i];
    } else if (argument == "--save-dir") {
      if (!hasValue || argv[i + 1][0] == '\0') return refuse("--save-dir needs a folder");
      // Absolute now: the run changes to the game folder.
      std::error_code saveError;
      saveFolder = std::filesystem::absolute(argv[++i], saveError).string();
    } else if (argument == "--time") {
      const auto time = hasValue ? parseCalendarTime(argv[++i]) : std::nullopt;
      if (!time) return refuse("--time needs a date and time as YYYY-MM-DDTHH:MM:SS");
      options.startTime = *time;
    } else if (argument == "--replay") {
      if (!hasValue) return refuse("--replay needs a file");
      std::string error;
      if (!readReplayStart(argv[++i], options.start, error)) return refuse(error);
    } else if (argument == "--lang") {
      const std::string value = hasValue ? argv[++i] : "";
      if (value != "ja" && value != "en") return refuse("--lang takes ja or en");
      gameLanguage = value == "en" ? Language::English : Language::Japanese;
    } else if (argument == "--max-frames") {
      char* end = nullptr;
      const long value = hasValue ? std::strtol(argv[++i], &end, 10) : -1;
      if (value < 0 || end == nullptr || end == argv[i] || *end != '\0') {
        return refuse("--max-frames needs a number of frames (0 or more)");
      }
      maxFrames = value;
    } else if (argument == "--sdl") {
      onSdl = true;
    } else if (argument == "--pictures") {
      if (!hasValue) return refuse("--pictures needs a folder");
      pictureFolder = std::filesystem::absolute(argv[++i]);
    } else if (argument == "--at") {
      const auto frames = hasValue ? parseFrames(argv[++i]) : std::nullopt;
      if (!frames) return refuse("--at needs frame numbers (1 or more) joined by commas");
      pictureFrames = *frames;
    } else if (!scriptPath && (argument == "-" || argument.rfind("--", 0) != 0)) {
      scriptPath = argument;
    } else {
      return refuse("unexpected argument: " + argument);
    }
  }
  if (!scriptPath) return refuse("no script given");
  if (pictureFolder.has_value() == pictureFrames.empty()) {
    return refuse("--pictures and --at go together");
  }

  // Read before changing folder, so a relative SCRIPT means what was typed.
  std::string error;
  std::optional<KeyScript> script;
  if (*scriptPath == "-") {
    script = parseKeyScript(std::cin, error);
  } else {
    std::error_code fileError;
    std::ifstream in(*scriptPath);
    if (!std::filesystem::is_regular_file(*scriptPath, fileError) || !in) {
      return refuse("cannot read the script " + *scriptPath);
    }
    script = parseKeyScript(in, error);
  }
  if (!script) return refuse(*scriptPath + " " + error);
  options.script = std::move(*script);
  // After the last line nothing is held for one more frame, so the release
  // of the last keys is seen.
  options.maxFrames = maxFrames.value_or(options.script.length() + 1);

  std::error_code folderError;
  std::filesystem::current_path(
      folder ? std::filesystem::path(*folder) : platform::programFolder(argv[0]), folderError);
  if (folderError) {
    return refuse("cannot work in " + folder.value_or("the program's folder") + ": " +
                  folderError.message());
  }

  catchCrashes();
  platform::headless::HeadlessPlatform headless(
      {.root = ".", .recordLog = false, .saveRoot = saveFolder});
  std::optional<platform::sdl::SdlPlatform> screen;
  std::optional<PictureSystem> pictureSystem;
  std::optional<TextTeeGraphics> teeGraphics;
  std::optional<TextTeeFonts> teeFonts;
  if (onSdl || pictureFolder) {
    platform::sdl::SdlOptions display;
    display.paced = false;
    display.saveRoot = saveFolder;
    screen.emplace(".", display);
    platform::Platform roles = screen->roles();
    const platform::Platform script = headless.roles();
    pictureSystem.emplace(*roles.system, *script.system);
    teeGraphics.emplace(*roles.graphics, *script.graphics);
    teeFonts.emplace(*roles.fonts, *script.fonts);
    roles.system = &*pictureSystem;
    roles.graphics = &*teeGraphics;
    roles.fonts = &*teeFonts;
    roles.input = script.input;
    options.roles = roles;
  }
  if (pictureFolder) {
    std::filesystem::create_directories(*pictureFolder, folderError);
    options.afterFrame = [&screen, &pictureFrames, &pictureFolder](long frame) {
      if (pictureFrames.count(frame) == 0) return;
      const auto path = *pictureFolder / ("frame-" + std::to_string(frame) + ".png");
      if (!screen->saveScreenshot(path.string())) {
        std::fprintf(stderr, "quillmere-script: cannot write %s\n", path.c_str());
      }
    };
  }
  ScriptRunResult result;
  std::string failure;
  try {
    result = runScript(headless, options);
    // The roles were installed by hand; none may outlive the platforms.
    if (options.roles) platform::uninstall();
    if (!result.started) failure = "the program refused to start";
  } catch (const std::exception& exception) {
    result.frames = framesReported();
    if (lastSceneReported() != -2) result.scene = lastSceneReported();
    failure = std::string("crashed: ") + exception.what();
  }
  std::printf("%s\n", formatScriptResult(result, failure).c_str());
  if (!failure.empty()) std::fprintf(stderr, "quillmere-script: %s\n", failure.c_str());
  return failure.empty() ? 0 : 1;
}
