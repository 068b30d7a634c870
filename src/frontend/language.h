// SPDX-License-Identifier: MIT
// The language of every word the game shows: the story (dialogues and
// ending pages) and the few screens written in words rather than the
// sprite fonts' ASCII (the replay's save question, the dialogue's name
// plates, the options' hint). Chosen once at start-up. Japanese story
// files sit in data\, English ones in data\en\ under the same names; a
// screen keeps its texts in both languages side by side as Words.
#pragma once

#include <string>

enum class Language { Japanese, English };

extern Language gameLanguage;

// One text of a screen in both languages, drawn at the same place.
struct Words {
  const char* japanese;
  const char* english;
};

// The text in the current language.
const char* inLanguage(const Words& words);

// The game path of a story file ("1-1.dat") in the current language.
std::string storyFilePath(const std::string& name);

// Japanese when the locale names it ("ja", "ja_JP.UTF-8", "ja@...", ...),
// else English: any other language, "C", "POSIX", an empty or unreadable
// value, no locale at all. The first set of LC_ALL, LC_MESSAGES and LANG
// decides, as for any program's messages. LANGUAGE, the list of languages
// by preference, decides before them only when its first entry is Japanese
// and the locale is not the plain "C" or "POSIX" one (gettext, too, ignores
// it there); other lists leave the choice to the locale.
Language languageForLocale(const char* lcAll, const char* lcMessages, const char* lang,
                           const char* language);

// Tests: back to Japanese.
void resetLanguageGlobals();
