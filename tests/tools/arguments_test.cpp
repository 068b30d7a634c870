// SPDX-License-Identifier: MIT
// The tools' argument parser: what each kind of option and positional
// argument takes, what it refuses and how, and what --help shows.
#include "common/arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using tools::Arguments;
using Outcome = tools::Arguments::Outcome;

// Everything a parser with one option of each kind fills.
struct Filled {
  bool trace = false;
  // The defaults that are not empty ("here", 3, "boss") let a case tell an option left alone from
  // one that was set: each expected Filled built with designated initializers keeps these values
  // for every field it does not name.
  std::string dir = "here";
  std::optional<std::string> csv = {};
  std::vector<std::string> only = {};
  std::optional<long> frames = {};
  int tolerance = 3;
  std::string goal = "boss";
  std::string size = {};
  std::string file = {};
  std::optional<std::string> folder = {};
  // The defaulted comparison checks every field in turn, so one comparison covers the whole
  // outcome of a case, including fields that must stay at their defaults.
  bool operator==(const Filled&) const = default;
};

// What one read of a word list leaves behind: the outcome, the parser's error text (empty on a
// run, as the rest-argument cases expect), and the fields it filled.
struct Parsed {
  Outcome outcome;
  std::string error;
  Filled filled;
};

// The parser keeps references to the fields of `f`, and the size lambda captures `f` by reference,
// so `f` must outlive the returned parser. The first usage entry holds a newline, which errorText
// shows as a second line indented under the first.
Arguments declare(Filled& f) {
  Arguments arguments("quillmere-test", {"FILE [FOLDER] [--trace]\n[--dir DIR]", "--size WxH"},
                      "Tries the parser.");
  // The `.needs` text makes up the message for a missing positional ("no replay file given").
  // FOLDER has no `.needs` and fills an optional, so leaving it out is no mistake.
  arguments.positional({.name = "FILE", .needs = "replay file"}, f.file);
  arguments.positional({.name = "FOLDER"}, f.folder);
  arguments.flag({.name = "--trace"}, f.trace);
  arguments.text({.name = "--dir", .value = "DIR", .needs = "a folder"}, f.dir);
  arguments.text({.name = "--csv", .value = "FILE", .needs = "a file"}, f.csv);
  arguments.texts({.name = "--only", .value = "TEXT", .needs = "a text"}, f.only);
  // A least of 0 and no most reads as "(0 or more)" in the message. With both bounds and no
  // `.needs`, as for --tolerance below, the message becomes "a number from 0 to 255".
  arguments.number({.name = "--frames", .value = "N", .needs = "a number of frames"}, f.frames, 0);
  arguments.number({.name = "--tolerance", .value = "N"}, f.tolerance, 0, 255);
  // A refused choice is reported with the choices listed in this order, the last joined by "or".
  arguments.choice({.name = "--goal", .value = "GOAL"}, f.goal, {"first-half", "midboss", "boss"});
  arguments.custom({.name = "--size", .value = "WxH", .needs = "a size"},
                   [&f](const std::string& text, std::string& error) {
                     // The lambda reports a refusal through `error`, and the parser prints that
                     // text in place of the `.needs` text. `f.size` is assigned even when the text
                     // is refused.
                     if (text.find('x') == std::string::npos) error = "a size is WIDTHxHEIGHT";
                     f.size = text;
                     return error.empty();
                   });
  return arguments;
}

// The program name goes in front because `read` takes argc and argv laid out as main gets them,
// with argv[0] not an argument.
Parsed parse(std::vector<const char*> words) {
  words.insert(words.begin(), "quillmere-test");
  Parsed parsed{};
  Arguments arguments = declare(parsed.filled);
  // `read` gives only the outcome and prints nothing. The printing and the exit code come from
  // `parse`, tested at the end.
  parsed.outcome = arguments.read(static_cast<int>(words.size()), words.data());
  parsed.error = arguments.error();
  return parsed;
}

TEST(ToolArguments, FillsWhatTheCommandLineGives) {
  struct Case {
    std::vector<const char*> words;
    Filled filled;
  };
  // "-" alone is taken as the FILE. "out" between options lands in FOLDER as the second
  // positional, so positionals may stand anywhere among the options.
  const Case cases[] = {
      {{"a.rpy"}, {.file = "a.rpy"}},
      {{"-"}, {.file = "-"}},
      {{"--trace", "a.rpy", "--dir", "d", "out", "--csv", "c.csv", "--frames", "0", "--tolerance",
        "255", "--goal", "first-half", "--size", "2x3"},
       {.trace = true,
        .dir = "d",
        .csv = "c.csv",
        .frames = 0,
        .tolerance = 255,
        .goal = "first-half",
        .size = "2x3",
        .file = "a.rpy",
        .folder = "out"}},
      // A value is the next argument whatever it looks like.
      {{"--dir", "--trace", "a.rpy", "--only", "-h"},
       {.dir = "--trace", .only = {"-h"}, .file = "a.rpy"}},
      // Given again: the last value, or every one where an option collects.
      {{"a.rpy", "--dir", "x", "--dir", "y", "--only", "p", "--only", "q"},
       {.dir = "y", .only = {"p", "q"}, .file = "a.rpy"}},
      {{"a.rpy", "--dir", ""}, {.dir = "", .file = "a.rpy"}},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.words);
    // On a failure this shows the parser's own error, which usually names the word it stumbled on.
    SCOPED_TRACE(parsed.error);
    EXPECT_EQ(parsed.outcome, Outcome::Run);
    // A word list does not print as a whole, so its length and first word identify the case.
    EXPECT_TRUE(parsed.filled == c.filled) << c.words.size() << " words from " << c.words[0];
  }
}

// --help is honoured after valid options and even ahead of an unknown option that would otherwise
// be an error. As a value ("--frames --help" below) it is no help request.
TEST(ToolArguments, HelpWinsWhereverItStandsAsAnArgument) {
  for (const std::vector<const char*>& words : std::vector<std::vector<const char*>>{
           {"--help"}, {"-h"}, {"a.rpy", "--frames", "5", "--help"}, {"--help", "--bogus"}}) {
    EXPECT_EQ(parse(words).outcome, Outcome::Help) << words.back();
  }
}

// Each mistake gets its own message. A missing value gives the bare `.needs` text, while a refused
// value adds `not "..."` with the word quoted. An unknown option is named even when it comes
// before the replay file.
TEST(ToolArguments, AMistakeIsNamed) {
  struct Case {
    std::vector<const char*> words;
    const char* error;
  };
  const Case cases[] = {
      {{}, "no replay file given"},
      {{"--trace"}, "no replay file given"},
      {{"a.rpy", "--bogus"}, "unexpected argument: --bogus"},
      {{"a.rpy", "out", "more"}, "unexpected argument: more"},
      {{"a.rpy", "--dir"}, "--dir needs a folder"},
      {{"a.rpy", "--frames"}, "--frames needs a number of frames (0 or more)"},
      {{"a.rpy", "--frames", "-1"}, "--frames needs a number of frames (0 or more), not \"-1\""},
      {{"a.rpy", "--frames", "--help"},
       "--frames needs a number of frames (0 or more), not \"--help\""},
      {{"a.rpy", "--tolerance", "256"}, "--tolerance needs a number from 0 to 255, not \"256\""},
      {{"a.rpy", "--goal", "clear"}, "--goal needs first-half, midboss or boss, not \"clear\""},
      {{"a.rpy", "--size", "big"}, "a size is WIDTHxHEIGHT"},
      {{"--bogus", "a.rpy"}, "unexpected argument: --bogus"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.words);
    EXPECT_EQ(parsed.outcome, Outcome::Bad) << c.error;
    EXPECT_EQ(parsed.error, c.error);
  }
}

// A rest argument with a least of 1 collects the plain words left after the positionals. "-3"
// counts as a plain word while "--demo" is still read as the flag, and an empty rest gives "no
// frame given" from its `.needs`.
TEST(ToolArguments, TheRestTakesEveryPlainArgumentLeft) {
  struct Case {
    std::vector<const char*> words;
    std::vector<std::string> frames;
    const char* error;
  };
  const Case cases[] = {
      {{"a.rpy", "1", "2", "-3"}, {"1", "2", "-3"}, ""},
      {{"a.rpy", "1", "--demo", "2"}, {"1", "2"}, ""},
      {{"a.rpy"}, {}, "no frame given"},
      {{}, {}, "no replay file given"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> words = c.words;
    words.insert(words.begin(), "quillmere-test");
    std::string file;
    bool demo = false;
    std::vector<std::string> frames;
    Arguments arguments("quillmere-test", {"FILE FRAME..."}, "");
    arguments.positional({.name = "FILE", .needs = "replay file"}, file);
    arguments.rest({.name = "FRAME...", .needs = "frame"}, frames, 1);
    arguments.flag({.name = "--demo"}, demo);
    const Outcome outcome = arguments.read(static_cast<int>(words.size()), words.data());
    // An empty expected error marks a case that must run; any other case must be refused.
    EXPECT_EQ(outcome, *c.error == '\0' ? Outcome::Run : Outcome::Bad) << c.error;
    EXPECT_EQ(arguments.error(), c.error);
    if (outcome == Outcome::Run) {
      EXPECT_EQ(frames, c.frames);
    }
  }
}

// Numbers must be bare decimal digits, with an optional leading minus. A plus sign, blanks,
// fractions and hex are refused, and so is anything past the range of long. The bounds are
// inclusive (16 and 1024 pass, 15 and 1025 fail), and kNoLimit equals the largest long, since that
// string reads back as it.
TEST(ToolArguments, NumbersAreWholeDecimalsInTheirRange) {
  struct Case {
    const char* text;
    long least;
    long most;
    std::optional<long> number;
  };
  const Case cases[] = {
      {"0", 0, tools::kNoLimit, 0},
      {"42", 0, tools::kNoLimit, 42},
      {"-5", -10, 10, -5},
      {"9223372036854775807", 0, tools::kNoLimit, tools::kNoLimit},
      {"99999999999999999999", 0, tools::kNoLimit, std::nullopt},
      {"16", 16, 1024, 16},
      {"1024", 16, 1024, 1024},
      {"15", 16, 1024, std::nullopt},
      {"1025", 16, 1024, std::nullopt},
      {"-1", 0, tools::kNoLimit, std::nullopt},
      {"", 0, tools::kNoLimit, std::nullopt},
      {"-", 0, tools::kNoLimit, std::nullopt},
      {"+5", 0, tools::kNoLimit, std::nullopt},
      {" 5", 0, tools::kNoLimit, std::nullopt},
      {"5 ", 0, tools::kNoLimit, std::nullopt},
      {"2.5", 0, tools::kNoLimit, std::nullopt},
      {"0x10", 0, tools::kNoLimit, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tools::readNumber(c.text, c.least, c.most), c.number) << '"' << c.text << '"';
  }
}

TEST(ToolArguments, HelpShowsTheUsageTheDescriptionAndEveryOption) {
  Filled filled;
  Arguments arguments = declare(filled);
  // The error goes on a line after the program name, followed by each usage entry. A newline
  // inside an entry continues 22 columns in, which is the width of "usage: quillmere-test ".
  EXPECT_EQ(arguments.errorText("no replay file given"),
            "quillmere-test: no replay file given\n"
            "usage: quillmere-test FILE [FOLDER] [--trace]\n"
            "                      [--dir DIR]\n"
            "       quillmere-test --size WxH\n");

  // The long description line is wrapped before column 80. Lines that start with blanks are kept
  // exactly, and explicit newlines are kept.
  Arguments described("quillmere-test", {"FILE"},
                      "A description long enough to be wrapped, since it runs on and on past the "
                      "eightieth column of a terminal.\n"
                      "    kept  as   it is\n"
                      "Exit codes: 0 done, 2 bad arguments.");
  std::string file;
  std::optional<long> frames;
  described.positional({.name = "FILE", .help = "the file"}, file);
  described.number({.name = "--max-frames",
                    .value = "N",
                    .help = "stop after N frames, a help long enough to be wrapped onto a second "
                            "line under the first"},
                   frames, 0);
  described.flag({.name = "--a-flag-with-a-long-name", .help = "on a line of its own"},
                 filled.trace);
  // The help texts start in column 22. A name too long for that column puts its help on the next
  // line at that column, and the help line for -h, --help is added last without being declared.
  EXPECT_EQ(described.help(),
            "usage: quillmere-test FILE\n"
            "\n"
            "A description long enough to be wrapped, since it runs on and on past the\n"
            "eightieth column of a terminal.\n"
            "    kept  as   it is\n"
            "Exit codes: 0 done, 2 bad arguments.\n"
            "\n"
            "  FILE                the file\n"
            "  --max-frames N      stop after N frames, a help long enough to be wrapped\n"
            "                      onto a second line under the first\n"
            "  --a-flag-with-a-long-name\n"
            "                      on a line of its own\n"
            "  -h, --help          print this help and exit\n");
}

// `parse` gives no code when the program should go on, 0 after printing the help to standard
// output, and 2 after printing errorText to standard error.
TEST(ToolArguments, ParseGivesTheExitCode) {
  struct Case {
    std::vector<const char*> words;
    std::optional<int> code;
  };
  const Case cases[] = {
      {{"quillmere-test", "a.rpy"}, std::nullopt},
      {{"quillmere-test", "--help"}, 0},
      {{"quillmere-test"}, 2},
  };
  for (const Case& c : cases) {
    Filled filled;
    Arguments arguments = declare(filled);
    // Both streams are captured so the test can check which one got the text and that the other
    // stayed empty.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const auto code = arguments.parse(static_cast<int>(c.words.size()), c.words.data());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.code) << c.words.size();
    EXPECT_EQ(out, c.code == 0 ? arguments.help() : "");
    EXPECT_EQ(errors, c.code == 2 ? arguments.errorText("no replay file given") : "");
  }
}

}  // namespace
