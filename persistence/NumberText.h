#pragma once

#include <string>
#include <string_view>

// The text form of stored numbers: written in one invariant format (a point as decimal
// separator, the shortest digits that read back to the same value), read with either a
// point or a comma as decimal separator so that values written under a comma locale load.
class NumberText {
 public:
  static std::string FormatInt(int value);
  static std::string FormatFloat(float value);
  // Surrounding white space and a leading "+" are allowed; anything else that is not a
  // whole number in range throws FormatError.
  static int ParseInt(std::string_view text);
  static float ParseFloat(std::string_view text);
};
