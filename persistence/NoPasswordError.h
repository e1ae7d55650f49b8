#pragma once

#include <stdexcept>

// Encryption or decryption asked of a cipher that has no password yet.
class NoPasswordError : public std::runtime_error {
 public:
  NoPasswordError() : std::runtime_error("Password is null or is less than 16 bytes") {}
};
