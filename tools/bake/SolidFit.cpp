/*
 * Finds the rotation that lays an ideal set of directions onto a listed one without knowing which
 * belongs to which. Fit takes two listed directions, tries the ideal pairs with a similar angle
 * between them, and builds a rough turn from each. That turn pairs the remaining directions by
 * nearness, and BestRotation then refines it by least squares over all pairs. The candidate with
 * the smallest residual wins.
 */
#include "tools/bake/SolidFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

using Matrix4 = std::array<std::array<double, 4>, 4>;

// Eigenvector of the largest eigenvalue of a symmetric 4x4 matrix (cyclic Jacobi).
std::array<double, 4> DominantEigenvector(Matrix4 a) {
  // Starts as the identity and collects every rotation applied to `a`, so its columns end up as
  // the eigenvectors.
  Matrix4 v{};
  for (int i = 0; i < 4; ++i) v[i][i] = 1.0;
  for (int sweep = 0; sweep < 50; ++sweep) {
    double off = 0.0;
    for (int p = 0; p < 4; ++p)
      for (int q = p + 1; q < 4; ++q) off += a[p][q] * a[p][q];
    // The squared off-diagonal sum shrinks with each sweep; once it is negligible the diagonal
    // holds the eigenvalues.
    if (off < 1e-24) break;
    for (int p = 0; p < 4; ++p) {
      for (int q = p + 1; q < 4; ++q) {
        if (std::abs(a[p][q]) < 1e-30) continue;
        double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
        // The smaller root of t*t + 2*theta*t - 1 = 0, the tangent of the angle that zeroes
        // a[p][q]. It keeps the turn within 45 degrees, which the convergence relies on.
        double t = (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1.0));
        double c = 1.0 / std::sqrt(t * t + 1.0);
        double s = t * c;
        // Columns first, then rows: together they form the two-sided product that keeps `a`
        // symmetric. Both old values are read before either is overwritten.
        for (int k = 0; k < 4; ++k) {
          double akp = a[k][p];
          double akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (int k = 0; k < 4; ++k) {
          double apk = a[p][k];
          double aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 4; ++k) {
          double vkp = v[k][p];
          double vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (a[i][i] > a[best][best]) best = i;
  // Eigenvectors are columns of `v`, in the same order as the diagonal of `a`.
  return {v[0][best], v[1][best], v[2][best], v[3][best]};
}

// Expects a unit quaternion, scalar part first; any other length would give a matrix that also
// scales.
Mat3 FromQuaternion(double w, double x, double y, double z) {
  Mat3 r;
  r.m[0][0] = 1 - 2 * (y * y + z * z);
  r.m[0][1] = 2 * (x * y - w * z);
  r.m[0][2] = 2 * (x * z + w * y);
  r.m[1][0] = 2 * (x * y + w * z);
  r.m[1][1] = 1 - 2 * (x * x + z * z);
  r.m[1][2] = 2 * (y * z - w * x);
  r.m[2][0] = 2 * (x * z - w * y);
  r.m[2][1] = 2 * (y * z + w * x);
  r.m[2][2] = 1 - 2 * (x * x + y * y);
  return r;
}

// Rotation taking the frame spanned by (a1, a2) onto the frame spanned by (b1, b2).
Mat3 FrameRotation(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2) {
  // Builds a right-handed orthonormal frame. `first` is kept exactly, while `second` only fixes
  // the plane, so the two must not be parallel.
  auto frame = [](Vec3 first, Vec3 second) {
    Vec3 e1 = first.Normalized();
    Vec3 e3 = Vec3::Cross(e1, second).Normalized();
    Vec3 e2 = Vec3::Cross(e3, e1);
    return std::array<Vec3, 3>{e1, e2, e3};
  };
  auto fa = frame(a1, a2);
  auto fb = frame(b1, b2);
  Mat3 r;
  auto component = [](const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); };
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Frame b times the transpose of frame a: a direction is expressed in frame a and rebuilt in
      // frame b.
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += component(fb[k], i) * component(fa[k], j);
      r.m[i][j] = sum;
    }
  return r;
}

// Pairs every listed direction with the nearest turned ideal one; none when two share one.
std::optional<std::vector<int>> NearestPairing(const Mat3& r, const std::vector<Vec3>& ideal,
                                               const std::vector<Vec3>& listed) {
  std::vector<int> pairing(listed.size(), -1);
  std::vector<bool> used(ideal.size(), false);
  for (std::size_t i = 0; i < listed.size(); ++i) {
    double best = std::numeric_limits<double>::max();
    for (std::size_t j = 0; j < ideal.size(); ++j) {
      double d = (r * ideal[j] - listed[i]).Length();
      if (d < best) {
        best = d;
        pairing[i] = static_cast<int>(j);
      }
    }
    // Two listed directions claiming the same ideal one means the guess is too far off to refine.
    if (used[pairing[i]]) return std::nullopt;
    used[pairing[i]] = true;
  }
  return pairing;
}

// A pair close to perpendicular gives the steadiest frame. Taking the absolute dot product also
// rules out opposite directions, which span no plane. Needs at least two entries.
std::size_t LeastParallelTo(const std::vector<Vec3>& listed, std::size_t reference) {
  std::size_t best = reference == 0 ? 1 : 0;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (i == reference) continue;
    if (std::abs(Vec3::Dot(listed[i], listed[reference])) < std::abs(Vec3::Dot(listed[best], listed[reference])))
      best = i;
  }
  return best;
}

}  // namespace

Mat3 SolidFit::BestRotation(const std::vector<Vec3>& from, const std::vector<Vec3>& to) {
  // Sums the products of every `from` component with every `to` component; the order of the two
  // lists is what pairs them.
  double s[3][3] = {};
  for (std::size_t i = 0; i < from.size(); ++i) {
    const double a[3] = {from[i].x, from[i].y, from[i].z};
    const double b[3] = {to[i].x, to[i].y, to[i].z};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) s[r][c] += a[r] * b[c];
  }
  // Horn's symmetric matrix: the unit quaternion that maximises its quadratic form is the best
  // rotation, hence the eigenvector of the largest eigenvalue. Its sign is irrelevant, as q and -q
  // describe the same turn.
  Matrix4 n = {{
      {s[0][0] + s[1][1] + s[2][2], s[1][2] - s[2][1], s[2][0] - s[0][2], s[0][1] - s[1][0]},
      {s[1][2] - s[2][1], s[0][0] - s[1][1] - s[2][2], s[0][1] + s[1][0], s[2][0] + s[0][2]},
      {s[2][0] - s[0][2], s[0][1] + s[1][0], -s[0][0] + s[1][1] - s[2][2], s[1][2] + s[2][1]},
      {s[0][1] - s[1][0], s[2][0] + s[0][2], s[1][2] + s[2][1], -s[0][0] - s[1][1] + s[2][2]},
  }};
  auto q = DominantEigenvector(n);
  double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  return FromQuaternion(q[0] / length, q[1] / length, q[2] / length, q[3] / length);
}

SolidFit::Result SolidFit::Fit(const std::vector<Vec3>& ideal, const std::vector<Vec3>& listedRaw) {
  if (ideal.size() != listedRaw.size() || listedRaw.size() < 2)
    throw std::runtime_error("solid fit: the ideal and listed direction counts differ");
  std::vector<Vec3> listed;
  for (const Vec3& direction : listedRaw) listed.push_back(direction.Normalized());

  // Try every ideal pair whose angle is close to that of two listed directions as the
  // first guess of the turn, pair the rest by nearness, refine, keep the best.
  const std::size_t a = 0;
  const std::size_t b = LeastParallelTo(listed, a);
  // Rounding can push a dot product of unit vectors just past 1, where acos would return NaN.
  const double listedAngle = std::acos(std::clamp(Vec3::Dot(listed[a], listed[b]), -1.0, 1.0));
  std::optional<SolidFit::Result> best;
  for (std::size_t i = 0; i < ideal.size(); ++i) {
    for (std::size_t j = 0; j < ideal.size(); ++j) {
      if (i == j) continue;
      double angle = std::acos(std::clamp(Vec3::Dot(ideal[i], ideal[j]), -1.0, 1.0));
      // About 20 degrees of slack, since the listed directions may deviate from the ideal ones.
      // For the six directions of a cube the 90-degree pairs pass and the opposite ones do not,
      // leaving 6 * 4 = 24 candidates.
      if (std::abs(angle - listedAngle) > 0.35) continue;
      auto pairing = NearestPairing(FrameRotation(ideal[i], ideal[j], listed[a], listed[b]), ideal, listed);
      if (!pairing) continue;
      std::vector<Vec3> from;
      // Reorders the ideal directions to match the listed ones, as BestRotation and the residual
      // compare entry by entry.
      for (int index : *pairing) from.push_back(ideal[index]);
      SolidFit::Result result;
      result.rotation = BestRotation(from, listed);
      for (const Vec3& direction : from) result.directions.push_back(result.rotation * direction);
      for (std::size_t k = 0; k < listed.size(); ++k) {
        Vec3 d = result.directions[k] - listed[k];
        result.residual += Vec3::Dot(d, d);
      }
      // A symmetric solid has many equally good turns. The margin keeps the first of them, so
      // rounding noise does not decide which one is returned.
      if (!best || result.residual < best->residual - 1e-12) best = result;
    }
  }
  if (!best) throw std::runtime_error("solid fit: no turn of the ideal solid matches the listed directions");
  return *best;
}
