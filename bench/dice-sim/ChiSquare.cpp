/*
 * Tests how well face counts fit a fair die. AgainstUniform adds up the squared deviations from
 * the mean count and gets the probability from UpperGammaQ, which chooses the expansion suited to
 * x.
 */
#include "ChiSquare.h"

#include <cmath>
#include <numeric>

namespace {

constexpr int kMaxIterations = 1000;
constexpr double kEpsilon = 1e-14;
// Replaces a denominator that comes too close to zero, so the next division stays finite.
constexpr double kTiny = 1e-300;

// Q by its continued fraction (modified Lentz), good for x >= a + 1.
double QByContinuedFraction(double a, double x) {
  double b = x + 1.0 - a;
  double c = 1.0 / kTiny;
  double d = 1.0 / b;
  double h = d;
  for (int i = 1; i <= kMaxIterations; ++i) {
    double an = -i * (i - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1.0 / d;
    double step = d * c;
    h *= step;
    if (std::fabs(step - 1.0) < kEpsilon) break;
  }
  return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

// P by its power series, good for x < a + 1.
double PBySeries(double a, double x) {
  double term = 1.0 / a;
  double sum = term;
  for (int n = 1; n <= kMaxIterations; ++n) {
    term *= x / (a + n);
    sum += term;
    if (std::fabs(term) < std::fabs(sum) * kEpsilon) break;
  }
  return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

}  // namespace

double ChiSquare::UpperGammaQ(double a, double x) {
  // Also keeps zero away from the logarithm in both expansions.
  if (x <= 0.0) return 1.0;
  if (x < a + 1.0) return 1.0 - PBySeries(a, x);
  return QByContinuedFraction(a, x);
}

ChiSquare ChiSquare::AgainstUniform(const std::vector<std::int64_t>& counts) {
  ChiSquare result;
  // With fewer than two faces, or no rolls at all, the defaults stay: statistic 0 and p 1.
  if (counts.size() < 2) return result;
  double total = static_cast<double>(std::accumulate(counts.begin(), counts.end(), std::int64_t{0}));
  if (total <= 0.0) return result;
  double expected = total / static_cast<double>(counts.size());
  for (std::int64_t count : counts) {
    // Counts of 8 and 12 give an expected 10, a statistic of 0.4 + 0.4 = 0.8 and, with one degree
    // of freedom, p of about 0.37.
    double difference = static_cast<double>(count) - expected;
    result.statistic += difference * difference / expected;
  }
  result.degreesOfFreedom = static_cast<int>(counts.size()) - 1;
  result.p = UpperGammaQ(result.degreesOfFreedom / 2.0, result.statistic / 2.0);
  return result;
}
