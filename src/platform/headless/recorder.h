// SPDX-License-Identifier: MIT
// The call log of the headless platform and the text of a call's arguments.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace platform::headless {

// Arguments as "key=value" pairs separated by blanks; numbers print as
// printf's %g (so 1.0 prints as "1") and booleans as 0 or 1.
class Args {
 public:
  template <class T>
  Args& operator()(const char* key, const T& value) {
    if (!text_.empty()) text_ += ' ';
    text_ += key;
    text_ += '=';
    if constexpr (std::is_same_v<T, bool>) {
      text_ += value ? '1' : '0';
    } else if constexpr (std::is_floating_point_v<T>) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
      text_ += buffer;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      text_ += std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_same_v<T, Color>) {
      text_ +=
          std::to_string(value.r) + ',' + std::to_string(value.g) + ',' + std::to_string(value.b);
    } else {
      text_ += value;
    }
    return *this;
  }

  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// Every role writes here; with recording off the roles skip building the
// entry altogether, so a long headless run costs no formatting.
struct Recorder {
  bool on = true;
  std::vector<LogEntry> entries;
  // Drawn texts are kept apart from the log, so a tool can read the screen's
  // texts without paying for the log of every call.
  bool textsOn = false;
  std::vector<DrawnText> texts;
  void addText(std::string_view text, int x, int y, Color color, int width) {
    texts.push_back(DrawnText{std::string(text), x, y, color, width});
  }

  void add(const char* op, Args args, std::string path = {}) {
    entries.push_back(LogEntry{op, args.take(), std::move(path)});
  }
};

}  // namespace platform::headless
