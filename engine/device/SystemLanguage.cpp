/*
 * Turns a two-letter code or a locale string into a language name; a name stored by Set takes
 * precedence over the locale in Get.
 */
#include "engine/device/SystemLanguage.h"

#include "engine/device/SystemLocale.h"

namespace engine {

namespace {

std::string& chosenLanguage() {
  static std::string language;
  return language;
}

}  // namespace

std::string SystemLanguage::NameFromCode(std::string_view code) {
  if (code == "ja") return "Japanese";
  if (code == "en") return "English";
  return {};
}

std::string SystemLanguage::NameFromLocale(std::string_view locale) {
  // Without a separator, find_first_of gives npos and the whole string is the code; "ja-JP" is cut
  // to "ja".
  std::string name = NameFromCode(locale.substr(0, locale.find_first_of("_.-@")));
  return name.empty() ? "Unknown" : name;
}

std::string SystemLanguage::Get() {
  if (!chosenLanguage().empty()) return chosenLanguage();
  return NameFromLocale(SystemLocale::Name());
}

void SystemLanguage::Set(std::string languageName) { chosenLanguage() = std::move(languageName); }

}  // namespace engine
