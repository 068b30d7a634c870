/*
 * Picks the story's language from the locale variables and builds story file paths in it; the
 * global set here decides storyFilePath's folder until resetStoryLanguageGlobals puts Japanese
 * back.
 */
#include "frontend/story_language.h"

#include <cstring>

StoryLanguage storyLanguage = StoryLanguage::Japanese;

std::string storyFilePath(const std::string& name) {
  return (storyLanguage == StoryLanguage::English ? "data\\en\\" : "data\\") + name;
}

StoryLanguage storyLanguageForLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  const char* locale = nullptr;
  for (const char* candidate : {lcAll, lcMessages, lang}) {
    if (candidate != nullptr && candidate[0] != '\0') {
      locale = candidate;
      break;
    }
  }
  if (locale == nullptr) return StoryLanguage::English;
  // "ja" must end there or be followed by '_', '.' or '@', so "jam" stays English.
  const bool japanese =
      std::strncmp(locale, "ja", 2) == 0 &&
      (locale[2] == '\0' || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
  return japanese ? StoryLanguage::Japanese : StoryLanguage::English;
}

void resetStoryLanguageGlobals() { storyLanguage = StoryLanguage::Japanese; }
