// SPDX-License-Identifier: MIT
#include "frontend/language.h"

#include <cstring>

#include "platform/globals_reset.h"

// Japanese until start-up chooses; resetLanguageGlobals returns to the same value.
Language gameLanguage = Language::Japanese;

const char* inLanguage(const Words& words) {
  return gameLanguage == Language::English ? words.english : words.japanese;
}

std::string storyFilePath(const std::string& name) {
  // Backslash separators; for example "1-1.dat" becomes "data\en\1-1.dat" in English and
  // "data\1-1.dat" in Japanese.
  return (gameLanguage == Language::English ? "data\\en\\" : "data\\") + name;
}

namespace {

// "ja" alone or before a territory, a codeset or a modifier.
bool namesJapanese(const char* name) {
  // "ja_JP.UTF-8" and "ja:en" match at their third character, while "jav" does not.
  return std::strncmp(name, "ja", 2) == 0 &&
         (name[2] == '\0' || name[2] == '_' || name[2] == '.' || name[2] == '@' || name[2] == ':');
}

// The locale that has no language of its own ("C", "C.UTF-8", "POSIX").
bool isPlainLocale(const char* locale) {
  // A null pointer counts as plain, as does any "C." locale such as "C.UTF-8".
  return locale == nullptr || std::strcmp(locale, "C") == 0 || std::strncmp(locale, "C.", 2) == 0 ||
         std::strcmp(locale, "POSIX") == 0;
}

}  // namespace

Language languageForLocale(const char* lcAll, const char* lcMessages, const char* lang,
                           const char* language) {
  const char* locale = nullptr;
  // The first set and non-empty variable decides; an empty LC_ALL falls through to LC_MESSAGES.
  for (const char* candidate : {lcAll, lcMessages, lang}) {
    if (candidate != nullptr && candidate[0] != '\0') {
      locale = candidate;
      break;
    }
  }
  // Only LANGUAGE's start is tested: "ja:en" gives Japanese, "en:ja" leaves the choice to the
  // locale, and with no locale at all LANGUAGE is ignored and the result is English.
  if (!isPlainLocale(locale) && language != nullptr && namesJapanese(language)) {
    return Language::Japanese;
  }
  if (locale == nullptr) return Language::English;
  return namesJapanese(locale) ? Language::Japanese : Language::English;
}

void resetLanguageGlobals() { gameLanguage = Language::Japanese; }

namespace {
[[maybe_unused]] const bool kGlobalsRegistered = registerGlobalsReset(resetLanguageGlobals);
}  // namespace
