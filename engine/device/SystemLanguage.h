#pragma once

#include <string>
#include <string_view>

namespace engine {

// The device's language as a language name ("Japanese", "English", ...): the one set by
// the program (its --lang option, or a test) when there is one, else the one the system
// locale names (SystemLocale); "Unknown" for a language without a name here.
class SystemLanguage {
 public:
  static std::string Get();
  // Overrides the locale; an empty name goes back to it.
  static void Set(std::string languageName);
  // "ja_JP.UTF-8" -> "Japanese", "en" -> "English"; "Unknown" for other locales.
  static std::string NameFromLocale(std::string_view locale);
  // "ja" -> "Japanese", "en" -> "English"; empty for other codes.
  static std::string NameFromCode(std::string_view code);
};

}  // namespace engine
