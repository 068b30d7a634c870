// SPDX-License-Identifier: MIT
// quillmere-script: the whole program, start-up and every scene, headless
// (or on SDL), driven by a key script; kAbout below says how.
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
#include "common/arguments.h"
#include "core/practice.h"
#include "frontend/language.h"
#include "key_script.h"
#include "picture_system.h"
#include "platform/headless/headless_platform.h"
#include "platform/program_folder.h"
#include "platform/sdl/sdl_platform.h"
#include "script_runner.h"
#include "text_tee.h"

namespace {

// Handed to tools::Arguments as the long description; the result line and the exit codes it
// promises are produced by refuse, onCrash and the end of main, so a change to any of them belongs
// here too.
constexpr const char* kAbout =
    "Runs the whole program, start-up and the scene runner with every scene, exactly as "
    "quillmere does, on the headless platform, as fast as the machine runs, holding the keys "
    "SCRIPT names frame by frame. DIR (by default this program's own folder) is the working "
    "directory and the game folder: what the program reads or writes there is read and "
    "written for real, so run it in a copy of the game folder. SCRIPT is a file, or - for "
    "standard input. The game speaks Japanese unless --lang en: the locale never changes a "
    "run.\n"
    "\n"
    "A script is one line per stretch of frames, COUNT KEYS: KEYS held for COUNT frames. KEYS "
    "is - (nothing) or names joined with +: UP DOWN LEFT RIGHT Z X C A SHIFT Q ESC J K SPACE "
    "P V ENTER, and PAD:0xMASK for bits of joypad 1's word (0x0010 is shot, 0x1000 start). # "
    "starts a "
    "comment. A key held in a frame after a frame without it is a press. After the last line "
    "nothing is held, and the run stops after the script plus one frame, after --max-frames "
    "frames, or when the program quits.\n"
    "\n"
    "The last line printed is always {\"result\":{\"frames\":N,\"scene\":C,\"quit\":B}}, "
    "with \"error\" when the run failed.\n"
    "Exit codes: 0 the run ended as asked, 1 the program crashed or refused to start, 2 bad "
    "arguments or a script it cannot read (naming the line).";

// What the command line asks for.
struct Request {
  // The path exactly as typed. It is opened before the working directory changes, so a relative
  // path is read against the folder the program was started in.
  std::string scriptPath;
  // Unset means the program's own folder, which main finds from argv[0].
  std::optional<std::string> folder;
  // The --save-dir handler makes it absolute. It is empty when the option is absent, and main
  // passes it as the save root to both platforms.
  std::string saveFolder;
  ScriptRunOptions options;
  // Unset means the script's length plus one frame, which main fills in.
  std::optional<long> maxFrames;
  std::string language = "ja";
  bool onSdl = false;
  // main makes it absolute before the folder changes. Set on its own, without --sdl, it still
  // selects the SDL roles.
  std::optional<std::string> pictureFolder;
  // Must be non-empty exactly when pictureFolder is set; main refuses any other combination.
  std::set<long> pictureFrames;
};

// Nothing has run: prints the reason with the usage and the result line,
// and gives code 2.
int refuse(const tools::Arguments& arguments, const std::string& message) {
  // Reports the message through tools::Arguments, then prints the result line of an empty run:
  // frames 0, scene null, quit false, with the message as error.
  arguments.fail(message);
  std::printf("%s\n", formatScriptResult(ScriptRunResult{}, message).c_str());
  return 2;
}

// Appends a decimal number to a buffer; safe inside a signal handler.
std::size_t appendNumber(char* buffer, std::size_t at, long value) {
  // Twenty digits cover any 64-bit unsigned long, so 24 leaves room.
  char digits[24];
  std::size_t count = 0;
  const bool negative = value < 0;
  // Negating in unsigned arithmetic keeps the most negative long representable: it becomes 2^63
  // instead of overflowing.
  unsigned long rest = negative ? 0UL - static_cast<unsigned long>(value) : value;
  // Digits come out lowest first. For -42 the loop stores '2' then '4', and the copy below writes
  // '-', '4', '2'. The do-while makes zero produce "0".
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (negative) buffer[at++] = '-';
  while (count > 0) buffer[at++] = digits[--count];
  return at;
}

// Copies without a terminator; callers track the end themselves and pass the length to write.
std::size_t appendText(char* buffer, std::size_t at, const char* text) {
  while (*text != '\0') buffer[at++] = *text++;
  return at;
}

// A crash still ends with the result line and exit code 1; the stack goes to
// standard error. Only calls that are safe in a signal handler.
void onCrash(int signal) {
  // The frame and the scene come from the atomics that the script runner updates after each frame.
  char line[200];
  std::size_t at = appendText(line, 0, "{\"result\":{\"frames\":");
  at = appendNumber(line, at, framesReported());
  at = appendText(line, at, ",\"scene\":");
  const int scene = lastSceneReported();
  // -2 is the runner's value for "no frame yet". It is printed as null, matching how
  // formatScriptResult prints an empty scene.
  at = scene == -2 ? appendText(line, at, "null") : appendNumber(line, at, scene);
  at = appendText(line, at, ",\"quit\":false,\"error\":\"crashed on signal ");
  at = appendNumber(line, at, signal);
  at = appendText(line, at, "\"}}\n");
  // The result line is written before the backtrace, so it reaches standard output first.
  ssize_t written = ::write(STDOUT_FILENO, line, at);
  // backtrace_symbols_fd writes the symbol names straight to the descriptor rather than returning
  // an allocated array.
  void* stack[64];
  ::backtrace_symbols_fd(stack, ::backtrace(stack, 64), STDERR_FILENO);
  (void)written;
  ::_exit(1);
}

// "N,N,..." as frame numbers (1 or more), or nullopt.
std::optional<std::set<long>> parseFrames(const std::string& text) {
  // A set, so repeated numbers collapse: "3,3,9" gives {3, 9}.
  std::set<long> frames;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    // Each item must pass tools::readNumber with the bound 1; one bad item rejects the whole list.
    const auto frame = tools::readNumber(item, 1);
    if (!frame) return std::nullopt;
    frames.insert(*frame);
  }
  // An empty argument yields no items at all and is refused here.
  if (frames.empty()) return std::nullopt;
  return frames;
}

void catchCrashes() {
  // Installed just before the run, after every refusal, so a crash message reports frames of the
  // run. Each listed signal goes to onCrash, which ends the process.
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, onCrash);
}

void declare(tools::Arguments& arguments, Request& r) {
  // SCRIPT is the single positional argument.
  arguments.positional(
      {.name = "SCRIPT", .needs = "script", .help = "the key script, - for standard input"},
      r.scriptPath);
  arguments.text({.name = "--dir",
                  .value = "DIR",
                  .needs = "a folder",
                  .help = "the working directory and game folder (default: this program's "
                          "folder)"},
                 r.folder);
  // Returning false marks the argument bad, so an empty DIR is refused.
  arguments.custom(
      {.name = "--save-dir",
       .value = "DIR",
       .needs = "a folder",
       .help = "keep the player's files (settings, ranking, replays) in DIR, as the installed "
               "game does"},
      [&r](const std::string& value, std::string&) {
        // Absolute now: the run changes to the game folder.
        std::error_code error;
        if (!value.empty()) r.saveFolder = std::filesystem::absolute(value, error).string();
        return !value.empty();
      });
  // The time is stored only when parseCalendarTime accepts it, and that check also rejects a day
  // past the month's end.
  arguments.custom({.name = "--time",
                    .value = "YYYY-MM-DDTHH:MM:SS",
                    .needs = "a date and time as YYYY-MM-DDTHH:MM:SS",
                    .help = "the local time of the first frame (default 1970-01-01T00:00:00); "
                            "every frame adds 1/60 s, and a file the run writes takes the time "
                            "of its writing as its last-write time"},
                   [&r](const std::string& value, std::string&) {
                     const auto time = parseCalendarTime(value);
                     if (time) r.options.startTime = *time;
                     return time.has_value();
                   });
  arguments.choice({.name = "--lang", .value = "ja|en", .help = "the game's language (ja)"},
                   r.language, {"ja", "en"});
  // readReplayStart fills options.start and, on failure, the error text that tools::Arguments
  // reports.
  arguments.custom({.name = "--replay",
                    .value = "FILE",
                    .needs = "a file",
                    .help = "start by watching the replay FILE, as quillmere --replay does"},
                   [&r](const std::string& value, std::string& error) {
                     return readReplayStart(value, r.options.start, error);
                   });
  // practiceSectionNamed gives nullopt for an unknown name, which becomes a refusal that lists
  // practiceSectionNames.
  arguments.custom({.name = "--practice",
                    .value = "SECTION",
                    .needs = std::string("one of the sections: ") + practiceSectionNames(),
                    .help = "start with a practice of SECTION (first, toys, midboss, second, "
                            "boss), as quillmere --practice does"},
                   [&r](const std::string& value, std::string&) {
                     r.options.start.practice = practiceSectionNamed(value);
                     return r.options.start.practice.has_value();
                   });
  arguments.number({.name = "--max-frames",
                    .value = "N",
                    .needs = "a number of frames",
                    .help = "stop after N frames"},
                   r.maxFrames, 0);
  arguments.flag(
      {.name = "--trace",
       .help = "print one JSON line per frame after it ran, counted from 1: scene, "
               "windowed, phase, exit, score, lives, replayMode, screen (the option scene's), "
               "practice, cursor, music, "
               "volumes and every text drawn as [text, x, y, r, g, b, width]"},
      r.options.trace);
  arguments.flag({.name = "--first-start",
                  .help = "show the how-to-play page before the title's menu when the save "
                          "folder holds neither cfm.txt nor keys.txt, as quillmere does (runs "
                          "start at the menu otherwise)"},
                 r.options.start.howToPlayOnFirstStart);
  // --pictures selects the same combined roles even without this flag; main builds them in both
  // cases.
  arguments.flag({.name = "--sdl",
                  .help = "run on the real SDL platform (SDL_VIDEODRIVER=offscreen without a "
                          "display): every frame drawn, the sounds mixed and the files read and "
                          "written by SDL's roles, with the script's keys and clock"},
                 r.onSdl);
  arguments.text({.name = "--pictures",
                  .value = "DIR",
                  .needs = "a folder",
                  .help = "run on SDL and save the frames --at names as DIR/frame-N.png"},
                 r.pictureFolder);
  // Only meaningful with --pictures; main refuses either one without the other.
  arguments.custom({.name = "--at",
                    .value = "N[,N...]",
                    .needs = "frame numbers (1 or more) joined by commas",
                    .help = "the frames --pictures saves, counted as in the trace"},
                   [&r](const std::string& value, std::string&) {
                     const auto frames = parseFrames(value);
                     if (frames) r.pictureFrames = *frames;
                     return frames.has_value();
                   });
}

}  // namespace

// Parses the arguments, reads the script, moves into the game folder, builds the platform roles
// and runs. Apart from --help, every return prints one result line as the last line of standard
// output.
int main(int argc, char** argv) {
  Request request;
  tools::Arguments arguments("quillmere-script",
                             {"SCRIPT [--dir DIR] [--save-dir DIR]\n"
                              "[--time YYYY-MM-DDTHH:MM:SS] [--lang ja|en]\n"
                              "[--replay FILE] [--max-frames N] [--trace] [--first-start] [--sdl]\n"
                              "[--pictures DIR --at N[,N...]]"},
                             kAbout);
  declare(arguments, request);
  switch (arguments.read(argc, argv)) {
    case tools::Arguments::Outcome::Run:
      break;
    case tools::Arguments::Outcome::Help:
      // Help prints only the usage text and exits 0, with no result line.
      std::fputs(arguments.help().c_str(), stdout);
      return 0;
    case tools::Arguments::Outcome::Bad:
      return refuse(arguments, arguments.error());
  }
  // True in both bad cases: a folder with no frames (true == true), or frames with no folder
  // (false == false).
  if (request.pictureFolder.has_value() == request.pictureFrames.empty()) {
    return refuse(arguments, "--pictures and --at go together");
  }
  // A global the game reads; it is set before any of the program runs.
  gameLanguage = request.language == "en" ? Language::English : Language::Japanese;
  ScriptRunOptions& options = request.options;
  const std::string& scriptPath = request.scriptPath;
  const std::optional<std::string>& folder = request.folder;
  const std::string& saveFolder = request.saveFolder;
  std::optional<std::filesystem::path> pictureFolder;
  // Made absolute now, like SCRIPT, because the working directory changes below.
  if (request.pictureFolder) pictureFolder = std::filesystem::absolute(*request.pictureFolder);
  const std::set<long>& pictureFrames = request.pictureFrames;

  // Read before changing folder, so a relative SCRIPT means what was typed.
  std::string error;
  std::optional<KeyScript> script;
  if (scriptPath == "-") {
    script = parseKeyScript(std::cin, error);
  } else {
    std::error_code fileError;
    std::ifstream in(scriptPath);
    // A directory or a missing path fails the first test, and an unreadable file fails the stream
    // test; both get the same message.
    if (!std::filesystem::is_regular_file(scriptPath, fileError) || !in) {
      return refuse(arguments, "cannot read the script " + scriptPath);
    }
    script = parseKeyScript(in, error);
  }
  // error holds the parser's message, which names the offending line.
  if (!script) return refuse(arguments, scriptPath + " " + error);
  options.script = std::move(*script);
  // After the last line nothing is held for one more frame, so the release
  // of the last keys is seen.
  options.maxFrames = request.maxFrames.value_or(options.script.length() + 1);

  std::error_code folderError;
  std::filesystem::current_path(
      folder ? std::filesystem::path(*folder) : platform::programFolder(argv[0]), folderError);
  // The message names the folder as typed, or "the program's folder" when --dir was absent.
  if (folderError) {
    return refuse(arguments, "cannot work in " + folder.value_or("the program's folder") + ": " +
                                 folderError.message());
  }

  catchCrashes();
  // Built even on SDL: its input, clock and text records still drive and describe the run.
  platform::headless::HeadlessPlatform headless(
      {.root = ".", .recordLog = false, .saveRoot = saveFolder});
  std::optional<platform::sdl::SdlPlatform> screen;
  std::optional<PictureSystem> pictureSystem;
  std::optional<TextTeeGraphics> teeGraphics;
  std::optional<TextTeeFonts> teeFonts;
  if (request.onSdl || pictureFolder) {
    platform::sdl::SdlOptions display;
    // Unpaced, so SDL runs as fast as the headless run; time comes from the script through
    // PictureSystem.
    display.paced = false;
    display.saveRoot = saveFolder;
    screen.emplace(".", display);
    // Starts from the SDL roles and replaces four of them. System, graphics and fonts become the
    // combining wrappers, and input becomes the headless one so the script's keys reach the game.
    // Any other role stays SDL's.
    platform::Platform roles = screen->roles();
    const platform::Platform headlessRoles = headless.roles();
    // The SDL system comes first; the headless system second supplies the clock and calendar.
    pictureSystem.emplace(*roles.system, *headlessRoles.system);
    teeGraphics.emplace(*roles.graphics, *headlessRoles.graphics);
    teeFonts.emplace(*roles.fonts, *headlessRoles.fonts);
    roles.system = &*pictureSystem;
    roles.graphics = &*teeGraphics;
    roles.fonts = &*teeFonts;
    roles.input = headlessRoles.input;
    options.roles = roles;
  }
  if (pictureFolder) {
    std::filesystem::create_directories(*pictureFolder, folderError);
    // Captures by reference: screen, pictureFrames and pictureFolder live in main until runScript
    // returns. Frames not listed return at once.
    options.afterFrame = [&screen, &pictureFrames, &pictureFolder](long frame) {
      if (pictureFrames.count(frame) == 0) return;
      const auto path = *pictureFolder / ("frame-" + std::to_string(frame) + ".png");
      // A failed screenshot is reported on standard error, and the run carries on.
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
    // A program that refuses to start still returns normally; only runScript's started flag tells
    // the two apart.
    if (!result.started) failure = "the program refused to start";
  } catch (const std::exception& exception) {
    // runScript threw without a result, so frames and scene are rebuilt from the last report, and
    // quit stays false.
    result.frames = framesReported();
    if (lastSceneReported() != -2) result.scene = lastSceneReported();
    failure = std::string("crashed: ") + exception.what();
  }
  // Printed whether the run returned or threw, so the result stays the last line.
  std::printf("%s\n", formatScriptResult(result, failure).c_str());
  if (!failure.empty()) std::fprintf(stderr, "quillmere-script: %s\n", failure.c_str());
  // 1 for a crash or a refusal to start; 0 even when the script ran out or --max-frames cut the
  // run short.
  return failure.empty() ? 0 : 1;
}
