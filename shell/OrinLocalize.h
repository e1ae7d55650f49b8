#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

// Picks the current language from the device's language when the scene starts: when the
// localization has a table with exactly that name it becomes current, otherwise the
// current language stays.
class OrinLocalize : public engine::Component {
 public:
  // The device's language name (engine::SystemLanguage: the program's --lang when given).
  static std::string SystemLanguage();
  static void SetSystemLanguage(std::string languageName);
  // The start-up step: adopt `languageName` when a table of that name exists.
  static bool Apply(std::string_view languageName);

 protected:
  void Start() override;
};
