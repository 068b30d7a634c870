// SPDX-License-Identifier: MIT
// The command line of every tool: the tool declares its options and
// positional arguments with the variables they fill, then reads argv in one
// pass.
//
//   tools::Arguments arguments("quillmere-replay", {"FILE [--trace]"}, "Plays a replay file.");
//   arguments.positional({.name = "FILE", .needs = "replay file", .help = "..."}, file);
//   arguments.flag({.name = "--trace", .help = "one JSON line per frame"}, trace);
//   if (const auto code = arguments.parse(argc, argv)) return *code;
//
// An argument starting with "--" is an option, its value (if it takes one)
// the next argument whatever it looks like; every other argument is
// positional, "-" too. "--help" or "-h" prints the usage, a description and
// every option on standard output (exit code 0); a mistake prints
// "PROGRAM: what is wrong" and the usage lines on standard error (exit
// code 2). An option given again replaces its value.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// One option or positional argument, as the usage and the errors name it.
struct Option {
  // "--max-frames", or a positional argument's place holder ("FILE").
  std::string name = {};
  // The value's place holder in the usage ("N", "DIR"); empty for a flag
  // and a positional argument.
  std::string value = {};
  // An option's value as "--name needs ..." says ("a folder", "a number of
  // frames"); a positional argument as "no ... given" says ("replay file").
  std::string needs = {};
  // What it does, one sentence or a few for --help.
  std::string help = {};
};

constexpr long kNoLimit = std::numeric_limits<long>::max();

// A whole number in decimal (a leading "-" the only sign), from `least` to
// `most`; nullopt for anything else.
std::optional<long> readNumber(const std::string& text, long least, long most = kNoLimit);

class Arguments {
 public:
  // Reads a value; false when the value is refused, with `error` saying why
  // (left empty, the error is "--name needs ..., not VALUE").
  using Take = std::function<bool(const std::string& value, std::string& error)>;

  enum class Outcome { Run, Help, Bad };

  // `forms` are the usage lines without the program's name (a form's
  // further lines, after a '\n', are indented under its first); `about`
  // says what the tool does (lines starting with a blank are kept as they
  // are, the others are wrapped).
  Arguments(std::string program, std::vector<std::string> forms, std::string about);

  void flag(const Option& option, bool& given);
  void text(const Option& option, std::string& value);
  void text(const Option& option, std::optional<std::string>& value);
  // Every value of an option that may be given again and again.
  void texts(const Option& option, std::vector<std::string>& values);
  // One of `choices`; the error names them all.
  void choice(const Option& option, std::string& value, const std::vector<std::string>& choices);
  void custom(const Option& option, Take take);
  // A whole number from `least` to `most` into any integer or
  // std::optional of one; the error names the range.
  template <typename Whole>
  void number(const Option& option, Whole& value, long least, long most = kNoLimit) {
    custom(withRange(option, least, most),
           [&value, least, most](const std::string& text, std::string&) {
             const auto number = readNumber(text, least, most);
             if (number) value = static_cast<Whole>(*number);
             return number.has_value();
           });
  }

  // Positional arguments take the plain arguments in the order declared.
  void positional(const Option& option, std::string& value);
  void positional(const Option& option, std::optional<std::string>& value);
  // All plain arguments left, at least `least` of them.
  void rest(const Option& option, std::vector<std::string>& values, std::size_t least);

  // Fills the variables from argv[1...]; error() says what was wrong.
  Outcome read(int argc, const char* const* argv);
  // read(), then on --help the help printed (0) or on a mistake the error
  // (2); nullopt when the tool should run.
  std::optional<int> parse(int argc, const char* const* argv);

  const std::string& error() const { return error_; }
  // "usage: PROGRAM FORM" for each form.
  std::string usage() const;
  // What --help prints.
  std::string help() const;
  // "PROGRAM: what" and the usage, as a mistake prints it.
  std::string errorText(const std::string& what) const;
  // Prints errorText(what) on standard error; returns 2, the exit code.
  int fail(const std::string& what) const;

 private:
  struct Entry {
    Option option;
    Take take;
    bool isFlag = false;
    bool positional = false;
    bool repeats = false;   // takes every plain argument left
    std::size_t least = 0;  // how many must be given (positional arguments)
    std::size_t given = 0;
  };

  static Option withRange(Option option, long least, long most);
  Entry& add(const Option& option, Take take);
  Outcome refuse(std::string what);

  std::string program_;
  std::vector<std::string> forms_;
  std::string about_;
  std::vector<Entry> entries_;
  std::string error_;
};

}  // namespace tools
