#pragma once

#include <string_view>

// Errors of scenario data that a user can act on (a file that failed, a refused name): one
// console line in every build; in a debug build it also reaches the log copy.
class OrinScenarioError {
 public:
  static void Report(std::string_view line);
};
