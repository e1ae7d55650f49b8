#pragma once

#include <cstdint>
#include <vector>

// Pearson's goodness-of-fit test of face counts against a fair die.
struct ChiSquare {
  double statistic = 0.0;
  int degreesOfFreedom = 0;
  double p = 1.0;  // chance of a statistic at least this large from a fair die

  static ChiSquare AgainstUniform(const std::vector<std::int64_t>& counts);
  // Upper regularised incomplete gamma function Q(a, x).
  static double UpperGammaQ(double a, double x);
};
