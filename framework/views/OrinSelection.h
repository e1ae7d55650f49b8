#pragma once

#include <string>

// One caption of a choice and the scenario label it leads to.
class OrinSelection {
 public:
  OrinSelection(std::string label, std::string caption) : text(std::move(caption)), jumpLabel(std::move(label)) {}

  const std::string& Text() const { return text; }
  const std::string& JumpLabel() const { return jumpLabel; }

 private:
  std::string text;
  std::string jumpLabel;
};
