// SPDX-License-Identifier: MIT
#include "cp932.h"

#include <iconv.h>

#include <stdexcept>
#include <vector>

namespace soundgen {

// Converts UTF-8 to CP932 in a single iconv call. The output buffer is twice the input size plus
// four bytes; for example, 3 input bytes get a 10-byte buffer. The converter is closed before any
// check, and an error or unconverted input throws.
std::string toCp932(const std::string& utf8) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932");
  std::vector<char> input(utf8.begin(), utf8.end());
  std::vector<char> output(utf8.size() * 2 + 4);
  char* in = input.data();
  char* out = output.data();
  std::size_t inLeft = input.size();
  std::size_t outLeft = output.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) {
    throw std::runtime_error("text not representable in CP932: " + utf8);
  }
  return std::string(output.data(), static_cast<std::size_t>(out - output.data()));
}

}  // namespace soundgen
