/*
 * Resolves the language name on each Get: a name stored by Set wins, otherwise the first locale
 * variable with a value is cut down to its language code and looked up.
 */
#include "engine/device/SystemLanguage.h"

#include <cstdlib>

namespace engine {

namespace {

std::string& chosenLanguage() {
  static std::string language;
  return language;
}

std::string LocaleFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so the next one is tried.
    if (value && *value) return value;
  }
  return {};
}

}  // namespace

std::string SystemLanguage::NameFromCode(std::string_view code) {
  if (code == "ja") return "Japanese";
  if (code == "en") return "English";
  return {};
}

std::string SystemLanguage::NameFromLocale(std::string_view locale) {
  // Without a separator the whole string is the code, so "en" works like "en-GB", while "C" gives
  // "Unknown".
  std::string name = NameFromCode(locale.substr(0, locale.find_first_of("_.-@")));
  return name.empty() ? "Unknown" : name;
}

std::string SystemLanguage::Get() {
  if (!chosenLanguage().empty()) return chosenLanguage();
  return NameFromLocale(LocaleFromEnvironment());
}

void SystemLanguage::Set(std::string languageName) { chosenLanguage() = std::move(languageName); }

}  // namespace engine
