#pragma once

#include <string>

// A text display the table controller writes to (the total label).
class IDiceLabel {
 public:
  virtual ~IDiceLabel() = default;
  virtual void SetText(const std::string& text) = 0;
};
