#pragma once

#include <stdexcept>

// A text that does not have the form asked for (Base64, a number, a GUID).
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
