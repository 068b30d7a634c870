// SPDX-License-Identifier: MIT
#include "support/script_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace qmtest {
namespace {

// What a player's own game leaves in the game folder.
bool isPlayersFile(const fs::path& name) {
  // These names are matched only as whole relative paths at the top of the game folder.
  return name == "cfm.txt" || name == "keys.txt" || name == "score.dat" || name == "replay";
}

// Reads the whole file as bytes; a missing file gives an empty string.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program with standard output and error into files; its exit
// code, or 128 + the signal that ended it.
int runProgram(const std::vector<std::string>& command, const fs::path& out, const fs::path& err) {
  // argv points into command's strings, so command must outlive execv; the const_cast is needed
  // only because execv takes char*.
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int nothing = ::open("/dev/null", O_RDONLY);
    // 126 means an output file could not be opened, and 127 (reached only if execv returns) means
    // the program did not start; neither can be confused with a signal, which gives 128 or more.
    if (outFile < 0 || errFile < 0 || nothing < 0) ::_exit(126);
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(outFile, STDOUT_FILENO);
    ::dup2(errFile, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  // -1 when fork failed or waitpid did not report this child.
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  // A child killed by signal 11, for example, gives 128 + 11 = 139.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string trim(const std::string& text) {
  // Strips spaces, tabs and carriage returns from both ends, so lines with Windows line ends still
  // match "#!". An all-blank line gives an empty string.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The frames a check names: "N", "N-M" or "last".
bool parseFrames(const std::string& word, const ScriptRun& run, long& first, long& last) {
  // Frames are numbered from 1, so "last" is the frame count; an empty run gives 0, which
  // checkFrames rejects.
  if (word == "last") {
    first = last = static_cast<long>(run.frames.size());
    return true;
  }
  std::istringstream in(word);
  char dash = 0;
  if (!(in >> first)) return false;
  last = first;
  // After the first number there must be either nothing or '-' and a second number: "5-9" gives 5
  // to 9, while "3-" and "3x" fail. eof then rejects trailing characters.
  if (in >> dash && (dash != '-' || !(in >> last))) return false;
  return in.eof() && first >= 1 && last >= first;
}

// "FIELD=JSON" against an object; a message when it does not hold.
std::string checkField(const json& object, const std::string& assignment) {
  // The split is at the first '=', so the JSON value may itself contain '='. Strings must be
  // quoted as JSON, e.g. name="A".
  const auto equals = assignment.find('=');
  if (equals == std::string::npos) return "expected FIELD=VALUE, got \"" + assignment + "\"";
  const std::string field = assignment.substr(0, equals);
  const json wanted = json::parse(assignment.substr(equals + 1), nullptr, false);
  if (wanted.is_discarded()) return "\"" + assignment.substr(equals + 1) + "\" is not JSON";
  if (!object.contains(field)) return "no field \"" + field + "\"";
  if (object[field] != wanted) {
    return field + " is " + object[field].dump() + ", expected " + wanted.dump();
  }
  return {};
}

// `text "T" [at X,Y] [color R,G,B]` or `no-text "T"` for frame n.
std::string checkText(const ScriptRun& run, long n, const std::string& kind, std::istream& in) {
  std::string text;
  std::string word;
  in >> std::ws;
  // ignore() skips the opening quote and getline reads up to the closing one, so the text may
  // contain spaces.
  if (in.peek() != '"' || !std::getline(in.ignore(), text, '"')) {
    return "the text must be in double quotes";
  }
  std::vector<int> at;
  std::vector<int> color;
  while (in >> word) {
    std::string numbers;
    // Each keyword takes one following word of comma-separated numbers, as in "at 100,200".
    if (!(in >> numbers) || (word != "at" && word != "color")) {
      return "expected \"at X,Y\" or \"color R,G,B\" after the text";
    }
    std::vector<int>& values = word == "at" ? at : color;
    std::istringstream list(numbers);
    // std::stoi throws on a non-number; checkScript turns the exception into a failure.
    for (std::string value; std::getline(list, value, ',');) values.push_back(std::stoi(value));
  }
  const bool found = run.hasText(n, text, at, color);
  if (kind == "text" && !found) {
    return "no text \"" + text + "\"" + (at.empty() ? "" : " at the place") +
           (color.empty() ? "" : " in the colour") +
           "; drawn: " + run.frame(n).value("texts", json::array()).dump();
  }
  if (kind == "no-text" && found) return "drew \"" + text + "\"";
  return {};
}

std::string checkFrames(const ScriptRun& run, std::istream& in) {
  std::string framesWord;
  long first = 0;
  long last = 0;
  if (!(in >> framesWord) || !parseFrames(framesWord, run, first, last)) {
    return "expected a frame (N, N-M or last)";
  }
  // parseFrames has already ensured first >= 1; this bounds last by the run's length.
  if (first < 1 || last > static_cast<long>(run.frames.size())) {
    return "the run has " + std::to_string(run.frames.size()) + " frames, not " +
           std::to_string(last);
  }
  std::string word;
  std::vector<std::string> assignments;
  // A text check ends the line: it returns at once, and field assignments are checked only on
  // lines without one.
  while (in >> word) {
    if (word == "text" || word == "no-text") {
      if (first != last) return "a text check names one frame";
      return checkText(run, first, word, in);
    }
    assignments.push_back(word);
  }
  // Every frame in the range is checked against every assignment; the first failure is returned.
  for (long n = first; n <= last; ++n) {
    for (const std::string& assignment : assignments) {
      const std::string failure = checkField(run.frame(n), assignment);
      if (!failure.empty()) return "frame " + std::to_string(n) + ": " + failure;
    }
  }
  return {};
}

// "sequence lives 3 2 1" holds when lives takes these values in this order, with other values
// allowed between them.
std::string checkSequence(const ScriptRun& run, std::istream& in) {
  std::string field;
  std::string word;
  std::vector<json> wanted;
  if (!(in >> field)) return "expected a field and its values";
  while (in >> word) {
    // Each value is one whitespace-separated word, so a JSON value containing spaces cannot be
    // given.
    wanted.push_back(json::parse(word, nullptr, false));
    if (wanted.back().is_discarded()) return "\"" + word + "\" is not JSON";
  }
  if (run.passesThrough(field, wanted)) return {};
  // On failure the message lists every value the field took, in order.
  json taken = run.changes(field);
  return field + " took " + taken.dump();
}

// Each text that breaks a rule once: its first frame and the text as drawn.
std::vector<std::string> textsBreaking(const ScriptRun& run,
                                       bool (*breaks)(const json& frame, const json& text)) {
  std::vector<std::string> broken;
  std::set<std::string> told;
  // told keys on the text's JSON dump, so an identical text is reported once, at its first frame,
  // numbered from 1.
  for (std::size_t n = 0; n < run.frames.size(); ++n) {
    for (const json& text : run.frames[n].value("texts", json::array())) {
      if (!breaks(run.frames[n], text)) continue;
      const std::string drawn = text.dump();
      if (told.insert(drawn).second) {
        broken.push_back("frame " + std::to_string(n + 1) + " " + drawn);
      }
    }
  }
  return broken;
}

bool notAscii(const json&, const json& text) {
  // Element 0 is the drawn words; any control byte or byte above '~' (including every byte of a
  // multi-byte UTF-8 character) breaks the rule.
  const std::string words = text.at(0).get<std::string>();
  return std::any_of(words.begin(), words.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte > 0x7E;
  });
}

constexpr int kScreenRight = 640;
constexpr int kPlayfieldRight = 540;
constexpr int kGameScene = 1;
constexpr int kPlayPhase = 0;

// A text is [words, x, y, r, g, b, width]. Passing x 640 always breaks the rule. Outside scene 1,
// or when starting at x 540 or beyond, only the screen edge counts. Otherwise the text must end by
// 540, unless it is all digits in phase 0: "100" at x 530 with width 24 ends at 554 and is
// allowed.
bool outside(const json& frame, const json& text) {
  const std::string words = text.at(0).get<std::string>();
  const int x = text.at(1).get<int>();
  const int end = x + text.at(6).get<int>();
  if (end > kScreenRight) return true;
  // value() gives null for a missing field, which never equals 1.
  if (frame.value("scene", json()) != kGameScene || x >= kPlayfieldRight) return false;
  // The points that pop up where an enemy fell follow it under the panel.
  const bool points =
      frame.value("phase", json()) == kPlayPhase &&
      std::all_of(words.begin(), words.end(), [](char c) { return c >= '0' && c <= '9'; });
  return end > kPlayfieldRight && !points;
}

// `texts ascii` or `texts inside`.
std::string checkTexts(const ScriptRun& run, std::istream& in) {
  std::string rule;
  std::string more;
  // Exactly one rule word must follow "texts".
  if (!(in >> rule) || (rule != "ascii" && rule != "inside") || in >> more) {
    return "expected \"ascii\" or \"inside\" after texts";
  }
  const std::vector<std::string> broken = rule == "ascii" ? textsNotAscii(run) : textsOutside(run);
  if (broken.empty()) return {};
  std::string message =
      std::string(rule == "ascii" ? "texts not printable ASCII" : "texts outside their room") +
      " (" + std::to_string(broken.size()) + "):";
  // The first few say enough.
  for (std::size_t i = 0; i < broken.size() && i < 5; ++i) message += " " + broken[i] + ";";
  return message;
}

std::string checkLine(const std::string& line, const ScriptRun& run) {
  std::istringstream in(line);
  std::string kind;
  in >> kind;
  if (kind == "frame") return checkFrames(run, in);
  if (kind == "sequence") return checkSequence(run, in);
  if (kind == "texts") return checkTexts(run, in);
  // "arguments" lines are read by scriptArguments before the run, so there is nothing to check
  // afterwards.
  if (kind == "arguments") return {};  // for runScript, see scriptArguments
  if (kind == "result") {
    std::string word;
    while (in >> word) {
      // Each word is a FIELD=JSON checked against the run's result object.
      const std::string failure = checkField(run.result, word);
      if (!failure.empty()) return "result: " + failure;
    }
    return {};
  }
  return "unknown check \"" + kind + "\" (frame, result, sequence, texts or arguments)";
}

}  // namespace

GameFolderCopy::GameFolderCopy() {
  const fs::path game = QM_GAME_DIR;
  // Mirrors the game folder under path(). Each file is linked or copied, and each folder is
  // created before its contents, because the iterator visits parents first.
  for (auto entry = fs::recursive_directory_iterator(game); entry != fs::end(entry); ++entry) {
    const fs::path relative = fs::relative(entry->path(), game);
    if (entry.depth() == 0 && isPlayersFile(relative)) {
      // Skipping recursion keeps a skipped top-level folder, such as replay, from being entered.
      entry.disable_recursion_pending();
      continue;
    }
    const fs::path target = fs::path(path()) / relative;
    if (entry->is_directory()) {
      fs::create_directories(target);
    } else if (entry->is_regular_file()) {
      std::error_code error;
      // A hard link costs no copy; when linking fails (for example across file systems), the file
      // is copied instead.
      fs::create_hard_link(entry->path(), target, error);
      if (error) fs::copy_file(entry->path(), target);
    }
  }
}

void GameFolderCopy::write(const std::string& relativePath, const std::string& bytes) const {
  const fs::path file = fs::path(path()) / relativePath;
  fs::create_directories(file.parent_path());
  // Removing first breaks any hard link, so writing here never changes the shared file in the game
  // folder.
  fs::remove(file);
  std::ofstream(file, std::ios::binary) << bytes;
}

bool GameFolderCopy::exists(const std::string& relativePath) const {
  return fs::exists(fs::path(path()) / relativePath);
}

const json& ScriptRun::frame(long n) const {
  // Out-of-range frames give a null json, which has no fields: checkField reports "no field" and
  // hasText returns false.
  static const json kNone;
  return n >= 1 && n <= static_cast<long>(frames.size()) ? frames[static_cast<std::size_t>(n - 1)]
                                                         : kNone;
}

bool ScriptRun::hasText(long n, const std::string& text, const std::vector<int>& at,
                        const std::vector<int>& color) const {
  const json& shown = frame(n);
  if (!shown.is_object()) return false;
  for (const json& drawn : shown.value("texts", json::array())) {
    // Only seven-element entries with the exact words count. An empty at or color accepts any
    // place or colour, while one with the wrong length never matches.
    if (drawn.size() != 7 || drawn[0] != text) continue;
    if (!at.empty() && (at.size() != 2 || drawn[1] != at[0] || drawn[2] != at[1])) continue;
    if (!color.empty() && (color.size() != 3 || drawn[3] != color[0] || drawn[4] != color[1] ||
                           drawn[5] != color[2])) {
      continue;
    }
    return true;
  }
  return false;
}

// Collapses consecutive repeats, e.g. 3,3,2,2,3 gives [3,2,3]; frames lacking the field contribute
// null.
std::vector<json> ScriptRun::changes(const std::string& field) const {
  std::vector<json> values;
  for (const json& shown : frames) {
    const json value = shown.value(field, json());
    if (values.empty() || values.back() != value) values.push_back(value);
  }
  return values;
}

bool ScriptRun::passesThrough(const std::string& field, const std::vector<json>& wanted) const {
  std::size_t next = 0;
  for (const json& value : changes(field)) {
    // Greedy in-order matching: wanted [3,1] passes against changes [3,2,1], and an empty list
    // always passes.
    if (next < wanted.size() && value == wanted[next]) ++next;
  }
  return next == wanted.size();
}

std::vector<std::string> textsNotAscii(const ScriptRun& run) {
  return textsBreaking(run, notAscii);
}

std::vector<std::string> textsOutside(const ScriptRun& run) { return textsBreaking(run, outside); }

ProgramOutput runCommand(const std::vector<std::string>& command) {
  // The output files live in a temporary folder that is deleted once they have been read.
  TempFolder files;
  const fs::path out = fs::path(files.path()) / "out";
  const fs::path err = fs::path(files.path()) / "err";
  ProgramOutput output;
  output.exitCode = runProgram(command, out, err);
  output.out = readText(out);
  output.errors = readText(err);
  return output;
}

ScriptRun runScriptTool(const std::vector<std::string>& arguments) {
  TempFolder files;
  const fs::path out = fs::path(files.path()) / "out";
  const fs::path err = fs::path(files.path()) / "err";
  std::vector<std::string> command = {QM_SCRIPT_TOOL};
  command.insert(command.end(), arguments.begin(), arguments.end());

  ScriptRun run;
  run.exitCode = runProgram(command, out, err);
  run.errors = readText(err);
  std::istringstream lines(readText(out));
  // Each output line is one JSON object: non-objects go to badLines, an object with "result" sets
  // the result (a later one replaces an earlier one), and every other object is the next frame.
  for (std::string line; std::getline(lines, line);) {
    json object = json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
      run.badLines.push_back(line);
    } else if (object.contains("result")) {
      run.result = object["result"];
    } else {
      run.frames.push_back(std::move(object));
    }
  }
  return run;
}

ScriptRun runScript(const std::string& script, const std::string& folder,
                    const std::vector<std::string>& arguments) {
  TempFolder files;
  const fs::path scriptFile = fs::path(files.path()) / "script.keys";
  std::ofstream(scriptFile) << script;
  // The script file comes first, then --dir, --trace and the caller's extra arguments.
  std::vector<std::string> all = {scriptFile.string(), "--dir", folder, "--trace"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return runScriptTool(all);
}

std::vector<std::string> scriptArguments(const std::string& script) {
  std::vector<std::string> arguments;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    line = trim(line);
    // Only lines that begin with "#!" after trimming are directives.
    if (line.rfind("#!", 0) != 0) continue;
    std::istringstream words(line.substr(2));
    std::string word;
    if (!(words >> word) || word != "arguments") continue;
    // "@data/..." names a file of the tests' data folder.
    while (words >> word) {
      // substr(5) keeps the slash, so "@data/a.rep" becomes the data folder followed by "/a.rep".
      if (word.rfind("@data/", 0) == 0) word = std::string(QM_TEST_DATA_DIR) + word.substr(5);
      arguments.push_back(word);
    }
  }
  return arguments;
}

std::vector<std::string> checkScript(const std::string& script, const ScriptRun& run) {
  std::vector<std::string> failures;
  std::istringstream lines(script);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Every script line is counted, so failures point at the script's own line numbers.
    ++number;
    line = trim(line);
    if (line.rfind("#!", 0) != 0) continue;
    std::string failure;
    // A check that throws while being read (e.g. from std::stoi) becomes a failure rather than
    // stopping the remaining checks.
    try {
      failure = checkLine(line.substr(2), run);
    } catch (const std::exception& error) {
      failure = std::string("cannot read the check: ") + error.what();
    }
    if (!failure.empty()) {
      failures.push_back("line " + std::to_string(number) + " (" + line + "): " + failure);
    }
  }
  return failures;
}

}  // namespace qmtest
