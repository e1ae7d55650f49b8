#include "shell/OrinLocalize.h"

#include <cstdlib>

#include "engine/ui/Localization.h"

namespace {

std::string& chosenLanguage() {
  static std::string language;
  return language;
}

std::string LocaleFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

}  // namespace

std::string OrinLocalize::LanguageNameFromLocale(std::string_view locale) {
  std::string_view code = locale.substr(0, locale.find_first_of("_.-@"));
  std::string name = engine::Localization::LanguageForCode(code);
  return name.empty() ? "Unknown" : name;
}

std::string OrinLocalize::SystemLanguage() {
  if (!chosenLanguage().empty()) return chosenLanguage();
  return LanguageNameFromLocale(LocaleFromEnvironment());
}

void OrinLocalize::SetSystemLanguage(std::string languageName) { chosenLanguage() = std::move(languageName); }

bool OrinLocalize::Apply(std::string_view languageName) { return engine::Localization::SetLanguage(languageName); }

void OrinLocalize::Start() { Apply(SystemLanguage()); }
