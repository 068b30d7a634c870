// SPDX-License-Identifier: MIT
#include "common/arguments.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace tools {

namespace {

// The widest line wrap() writes; a word longer than this is never broken and stands on a line of
// its own.
constexpr std::size_t kWidth = 79;
// Where the help of each option starts in --help.
constexpr std::size_t kHelpColumn = 22;

// `text` as lines of at most kWidth characters, the first starting after
// `first` and the others after `indent` (`first` fills the first line's
// start).
std::string wrap(const std::string& text, const std::string& first, std::size_t indent) {
  std::string out = first;
  std::size_t column = first.size();
  // Starts true even when `first` is not empty, so the first word follows `first` with no space;
  // describe() pads `first` with blanks for that reason.
  bool lineEmpty = true;
  // Splitting with >> drops every run of blanks and newlines, so the text's own line breaks and
  // double spaces are not kept.
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    // A word moves to a new line when the space before it and the word would pass kWidth: at
    // column 75 a four-letter word needs 80, so it wraps. A line still empty takes the word
    // whatever its length.
    if (!lineEmpty && column + 1 + word.size() > kWidth) {
      out += '\n' + std::string(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineEmpty = false;
  }
  // Empty text gives `first` alone and the newline.
  return out + '\n';
}

// Choices {"a", "b", "c"} give "a, b or c"; one choice gives just itself, none an empty string.
std::string joinChoices(const std::vector<std::string>& choices) {
  std::string joined;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) joined += i + 1 == choices.size() ? " or " : ", ";
    joined += choices[i];
  }
  return joined;
}

}  // namespace

std::optional<long> readNumber(const std::string& text, long least, long most) {
  // Only digits may follow the optional '-', so "", "-", "+5", " 5" and "1e3" are all refused
  // before strtol sees them; "-0" reads as 0.
  const std::size_t digitsFrom = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == digitsFrom) return std::nullopt;
  for (std::size_t i = digitsFrom; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  // strtol sets errno only on failure, so it is cleared first; ERANGE then means the digits
  // overflow a long.
  errno = 0;
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value < least || value > most) return std::nullopt;
  return value;
}

Arguments::Arguments(std::string program, std::vector<std::string> forms, std::string about)
    : program_(std::move(program)), forms_(std::move(forms)), about_(std::move(about)) {}

// The reference points into entries_ and lasts only until the next add(), so callers set the
// entry's fields at once.
Arguments::Entry& Arguments::add(const Option& option, Take take) {
  entries_.push_back(Entry{.option = option, .take = std::move(take)});
  return entries_.back();
}

void Arguments::flag(const Option& option, bool& given) {
  // Every Take here holds a reference to the caller's variable, which must still exist when read()
  // runs. A flag ignores its value; isFlag stops read() from taking the next argument as one.
  add(option, [&given](const std::string&, std::string&) {
    given = true;
    return true;
  }).isFlag = true;
}

void Arguments::text(const Option& option, std::string& value) {
  add(option, [&value](const std::string& text, std::string&) {
    value = text;
    return true;
  });
}

void Arguments::text(const Option& option, std::optional<std::string>& value) {
  add(option, [&value](const std::string& text, std::string&) {
    value = text;
    return true;
  });
}

void Arguments::texts(const Option& option, std::vector<std::string>& values) {
  add(option, [&values](const std::string& text, std::string&) {
    values.push_back(text);
    return true;
  });
}

void Arguments::choice(const Option& option, std::string& value,
                       const std::vector<std::string>& choices) {
  Option named = option;
  named.needs = joinChoices(choices);
  // `choices` is copied into the lambda, so the caller's list may go away; `needs` becomes the
  // joined list for the error.
  add(named, [&value, choices](const std::string& text, std::string&) {
    for (const std::string& choice : choices) {
      if (choice != text) continue;
      value = text;
      return true;
    }
    return false;
  });
}

void Arguments::custom(const Option& option, Take take) { add(option, std::move(take)); }

Option Arguments::withRange(Option option, long least, long most) {
  // least 1 with kNoLimit gives "a number (1 or more)"; least 0 and most 9 give "a number from 0
  // to 9".
  if (option.needs.empty()) option.needs = "a number";
  option.needs += most == kNoLimit
                      ? " (" + std::to_string(least) + " or more)"
                      : " from " + std::to_string(least) + " to " + std::to_string(most);
  return option;
}

void Arguments::positional(const Option& option, std::string& value) {
  Entry& entry = add(option, [&value](const std::string& text, std::string&) {
    value = text;
    return true;
  });
  entry.positional = true;
  // A required positional: leaving it out fails with "no replay file given" (its `needs`). The
  // optional overload keeps least at 0.
  entry.least = 1;
}

void Arguments::positional(const Option& option, std::optional<std::string>& value) {
  add(option, [&value](const std::string& text, std::string&) {
    value = text;
    return true;
  }).positional = true;
}

void Arguments::rest(const Option& option, std::vector<std::string>& values, std::size_t least) {
  Entry& entry = add(option, [&values](const std::string& text, std::string&) {
    values.push_back(text);
    return true;
  });
  entry.positional = true;
  // repeats keeps this entry open after it is given, so it takes every plain argument left.
  entry.repeats = true;
  entry.least = least;
}

Arguments::Outcome Arguments::refuse(std::string what) {
  error_ = std::move(what);
  return Outcome::Bad;
}

Arguments::Outcome Arguments::read(int argc, const char* const* argv) {
  // Counts are cleared so read() can run again on other arguments.
  for (Entry& entry : entries_) entry.given = 0;
  // `place` only moves forward, so a plain argument never goes back to an earlier positional
  // entry.
  std::size_t place = 0;  // the next positional entry to fill
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // Help wins at once wherever it stands; arguments after it are not read, and "-h" can never be
    // a positional value.
    if (argument == "--help" || argument == "-h") return Outcome::Help;
    Entry* entry = nullptr;
    if (argument.rfind("--", 0) == 0) {
      for (Entry& candidate : entries_) {
        // Names must match in full; with no break, the last entry of a repeated name is the one
        // used.
        if (!candidate.positional && candidate.option.name == argument) entry = &candidate;
      }
    } else {
      for (; place < entries_.size(); ++place) {
        Entry& candidate = entries_[place];
        if (candidate.positional && (candidate.repeats || candidate.given == 0)) {
          entry = &candidate;
          break;
        }
      }
    }
    if (entry == nullptr) return refuse("unexpected argument: " + argument);
    std::string value = argument;
    if (!entry->positional && !entry->isFlag) {
      if (i + 1 == argc) return refuse(argument + " needs " + entry->option.needs);
      // The next argument is the value even when it starts with "--".
      value = argv[++i];
    }
    std::string error;
    if (!entry->take(value, error)) {
      return refuse(!error.empty() ? error
                                   : entry->option.name + " needs " + entry->option.needs +
                                         ", not \"" + value + "\"");
    }
    // An option given twice runs its Take twice: text() keeps the last value, texts() keeps both.
    ++entry->given;
  }
  for (const Entry& entry : entries_) {
    // Only entries with a nonzero `least` can fail here; a rest() needing 2 but given 1 fails too.
    if (entry.given < entry.least) return refuse("no " + entry.option.needs + " given");
  }
  return Outcome::Run;
}

std::optional<int> Arguments::parse(int argc, const char* const* argv) {
  switch (read(argc, argv)) {
    case Outcome::Run:
      return std::nullopt;
    case Outcome::Help:
      std::fputs(help().c_str(), stdout);
      return 0;
    case Outcome::Bad:
      break;
  }
  return fail(error_);
}

std::string Arguments::usage() const {
  std::string text;
  // As wide as "usage: PROGRAM ", so a form's later lines sit under its first.
  const std::string indent(std::string("usage: ").size() + program_.size() + 1, ' ');
  for (std::size_t i = 0; i < forms_.size(); ++i) {
    std::istringstream lines(forms_[i]);
    std::string line;
    for (bool first = true; std::getline(lines, line); first = false) {
      if (!first) {
        text += indent;
      } else {
        // Seven blanks line later forms up under the first form, after "usage: ".
        text += (i == 0 ? "usage: " : "       ") + program_ + " ";
      }
      text += line + "\n";
    }
  }
  return text;
}

std::string Arguments::help() const {
  std::string text = usage() + "\n";
  std::istringstream lines(about_);
  std::string line;
  while (std::getline(lines, line)) {
    // Empty lines and lines starting with a blank are kept as written; the rest are wrapped from
    // column 0.
    text += line.empty() || line[0] == ' ' ? line + "\n" : wrap(line, "", 0);
  }
  text += "\n";
  auto describe = [&text](const std::string& name, const std::string& help) {
    std::string first = "  " + name;
    // A name of 21 characters or more, indent included, gets a line of its own, its help starting
    // on the next line; "  --max-frames N" (16) stays on the help's line.
    if (first.size() + 1 >= kHelpColumn) {
      text += first + "\n";
      first.clear();
    }
    // Padding to kHelpColumn puts the help's first word in the same column as its wrapped lines.
    first.resize(kHelpColumn, ' ');
    text += wrap(help, first, kHelpColumn);
  };
  for (const Entry& entry : entries_) {
    const Option& option = entry.option;
    describe(option.value.empty() ? option.name : option.name + " " + option.value, option.help);
  }
  // Help is always listed last, as it is no entry and read() checks it by name.
  describe("-h, --help", "print this help and exit");
  return text;
}

std::string Arguments::errorText(const std::string& what) const {
  return program_ + ": " + what + "\n" + usage();
}

int Arguments::fail(const std::string& what) const {
  std::fputs(errorText(what).c_str(), stderr);
  return 2;
}

}  // namespace tools
