#pragma once

#include <stdexcept>
#include <string>

// An argument the operation refuses, with the name of the parameter that carried it.
class ArgumentError : public std::invalid_argument {
 public:
  ArgumentError(const std::string& message, std::string paramName)
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}

  const std::string& paramName() const { return paramName_; }

 private:
  std::string paramName_;
};
