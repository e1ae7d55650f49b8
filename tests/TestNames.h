#pragma once

#include <cctype>
#include <string>
#include <string_view>

// A test name that reads as words, made of any text: each run of letters and digits becomes
// a word with a capital first letter, everything else falls away ("--fixed-dt 1e-40" gives
// FixedDt1e40, "first-minute" FirstMinute). Long texts are cut at 60 characters.
inline std::string TestNameFromText(std::string_view text) {
  std::string name;
  bool wordStart = true;
  for (char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStart = false;
  }
  if (name.size() > 60) name.resize(60);
  return name.empty() ? "Nothing" : name;
}
