// SPDX-License-Identifier: MIT
#include "platform/text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace platform {

namespace {

// One converter for the whole run; opened on first use.
iconv_t converter() {
  static const iconv_t cd = iconv_open("UTF-8", "CP932");
  return cd;
}

}  // namespace

std::string cp932ToUtf8(std::string_view text) {
  const iconv_t cd = converter();
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);

  std::string out;
  out.reserve(text.size() * 3 / 2 + 4);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (result == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or a character cut short at the end: show it as '?' and go
      // on after its first byte.
      out.push_back('?');
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

}  // namespace platform
