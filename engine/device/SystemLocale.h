#pragma once

#include <string>

namespace engine {

// The locale the platform reports: on the desktop the environment's (LC_ALL, LC_MESSAGES,
// LANG, the first one set, as "ja_JP.UTF-8"), in the page the browser's preferred language
// (navigator.language, as "ja-JP"). Empty when there is none.
class SystemLocale {
 public:
  static std::string Name();
};

}  // namespace engine
