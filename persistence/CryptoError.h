#pragma once

#include <stdexcept>

// A failure reported by the cipher library, with the library's own error text.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
