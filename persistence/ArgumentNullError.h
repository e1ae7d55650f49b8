#pragma once

#include "persistence/ArgumentError.h"

// A required argument that was not given (an empty text counts as not given).
class ArgumentNullError : public ArgumentError {
 public:
  using ArgumentError::ArgumentError;
};
