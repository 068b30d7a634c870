// The story: the dialogues between Yurika, Chill and Rose, and the pages of
// the two endings.
#pragma once

#include <string>

namespace soundgen {

// The bytes of a dialogue or ending page file, by its file name
// ("1-1.dat", "ENDA-2.dat"): CP932, CR LF line ends. Dialogue lines are two
// portrait codes and a message of at most 64 bytes whose second row starts
// at byte 32; ending pages are four short lines without a final line end
// (so one SHOT at the end of a page moves on). Throws std::runtime_error for
// an unknown file or a line that breaks these rules.
std::string storyFileBytes(const std::string& fileName);

}  // namespace soundgen
