// The language the story (dialogues and ending pages) is told in. Japanese
// files sit in data\, English ones in data\en\ under the same names; the
// name labels of the dialogue window are the same in both.
#pragma once

#include <string>

enum class StoryLanguage { Japanese, English };

extern StoryLanguage storyLanguage;

// The game path of a story file ("1-1.dat") in the current language.
std::string storyFilePath(const std::string& name);

// Japanese when the locale names it ("ja", "ja_JP.UTF-8", ...), else
// English. The first set of LC_ALL, LC_MESSAGES and LANG decides, as for
// any program's messages; no locale at all is the "C" locale: English.
StoryLanguage storyLanguageForLocale(const char* lcAll, const char* lcMessages, const char* lang);

// Tests: back to Japanese.
void resetStoryLanguageGlobals();
