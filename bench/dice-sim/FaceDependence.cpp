/*
 * Measures in two ways whether a die's next face depends on its last one. Of sums the rows and
 * columns of the pair table, compares the diagonal (the repeats) with what those totals predict,
 * then hands the same totals to IndependenceTest for a chi-square over the whole table. Beyond
 * reads both stored results, so it needs a value filled by Of.
 */
#include "FaceDependence.h"

#include <cmath>

namespace {

std::vector<double> RowTotals(const std::vector<std::vector<std::int64_t>>& pairs) {
  std::vector<double> rows(pairs.size(), 0.0);
  for (std::size_t from = 0; from < pairs.size(); ++from) {
    for (std::int64_t count : pairs[from]) rows[from] += static_cast<double>(count);
  }
  return rows;
}

std::vector<double> ColumnTotals(const std::vector<std::vector<std::int64_t>>& pairs) {
  std::vector<double> columns(pairs.size(), 0.0);
  for (const auto& row : pairs) {
    for (std::size_t to = 0; to < row.size() && to < columns.size(); ++to) columns[to] += static_cast<double>(row[to]);
  }
  return columns;
}

// Indexes pairs by both totals, so each row must hold at least as many counts as there are rows.
ChiSquare IndependenceTest(const std::vector<std::vector<std::int64_t>>& pairs, const std::vector<double>& rows,
                           const std::vector<double>& columns, double total) {
  ChiSquare test;
  int usedRows = 0;
  int usedColumns = 0;
  for (double row : rows) usedRows += row > 0.0;
  for (double column : columns) usedColumns += column > 0.0;
  if (usedRows < 2 || usedColumns < 2) return test;
  for (std::size_t from = 0; from < rows.size(); ++from) {
    for (std::size_t to = 0; to < columns.size(); ++to) {
      double expected = rows[from] * columns[to] / total;
      if (expected <= 0.0) continue;
      double difference = static_cast<double>(pairs[from][to]) - expected;
      test.statistic += difference * difference / expected;
    }
  }
  // Faces that never came up add no freedom: a d6 missing one face on both sides has (5 - 1) * (5
  // - 1) = 16, not 25.
  test.degreesOfFreedom = (usedRows - 1) * (usedColumns - 1);
  test.p = ChiSquare::UpperGammaQ(test.degreesOfFreedom / 2.0, test.statistic / 2.0);
  return test;
}

}  // namespace

FaceDependence FaceDependence::Of(const std::vector<std::vector<std::int64_t>>& pairs) {
  FaceDependence result;
  std::vector<double> rows = RowTotals(pairs);
  std::vector<double> columns = ColumnTotals(pairs);
  double total = 0.0;
  for (double row : rows) total += row;
  if (total <= 0.0) return result;
  result.transitions = static_cast<std::int64_t>(total);
  for (std::size_t face = 0; face < pairs.size() && face < pairs[face].size(); ++face) {
    result.repeats += pairs[face][face];
    result.chanceRate += rows[face] / total * columns[face] / total;
  }
  result.repeatRate = static_cast<double>(result.repeats) / total;
  double spread = std::sqrt(total * result.chanceRate * (1.0 - result.chanceRate));
  // With 3600 pairs and a chance rate of 1/6 the spread is about 22.4, so 650 repeats give z 2.24.
  // A single face throughout gives spread 0, and z stays 0.
  if (spread > 0.0) result.repeatZ = (static_cast<double>(result.repeats) - total * result.chanceRate) / spread;
  result.table = IndependenceTest(pairs, rows, columns, total);
  return result;
}

bool FaceDependence::Beyond(double sigmas) const {
  // For 3.5 sigmas this is about 0.00047.
  double tail = std::erfc(sigmas / std::sqrt(2.0));
  return std::fabs(repeatZ) > sigmas || (table.degreesOfFreedom > 0 && table.p < tail);
}
