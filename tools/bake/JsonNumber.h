#pragma once

#include <cmath>

// Numbers in the baked files carry six decimals, so that the files stay small and read
// the same on every machine.
class JsonNumber {
 public:
  static double Round(double value) {
    double rounded = std::round(value * 1e6) / 1e6;
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0"
  }
};
