// SPDX-License-Identifier: MIT
// The story: the dialogues between Yurika, Chill and Rose, and the pages of
// the two endings.
#pragma once

#include <string>

namespace soundgen {

enum class StoryLanguage { Japanese, English };

// The language of a story file by its folder in the game: "data\en\..." is
// English, "data\..." Japanese.
StoryLanguage storyLanguageOf(const std::string& gamePath);

// The bytes of a dialogue or ending page file, by its file name
// ("1-1.dat", "ENDA-2.dat"): CP932, CR LF line ends. Dialogue lines are two
// portrait codes and a message of at most 64 bytes whose second row starts
// at byte 32; ending pages are four short lines without a final line end
// (so one SHOT at the end of a page moves on). The English files are plain
// ASCII (a subset of CP932) with the same lines and portraits. Throws
// std::runtime_error for an unknown file or a line that breaks these rules.
std::string storyFileBytes(const std::string& fileName,
                           StoryLanguage language = StoryLanguage::Japanese);

// One English message line without its line end: the portrait codes, the
// first row and, when there is a second row, the first padded with spaces to
// 32 bytes and the second after it. The game cuts a message at byte 32, so
// a first row followed by a second must be 1 to 31 bytes and end in a word
// (byte 31 is then a space), and the second must be at most 32 bytes and
// begin with a word; a message of one row may fill all 32. Throws
// std::runtime_error for rows that break this or are not plain ASCII.
std::string englishMessageBytes(int speaker, int partner, const std::string& firstRow,
                                const std::string& secondRow);

}  // namespace soundgen
