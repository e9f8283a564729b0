#pragma once
// A random direction as both programs draw it: two angles in degrees give two direction
// cosines, the third makes a unit vector and is never negative; then one of six ways
// deals the three cosines to the axes X, Y and Z.
#include <array>
#include <cmath>

namespace quirell {

inline constexpr double kDegreesPi = 3.14159265358979;

// Real is the precision the angles and cosines are kept in; next() draws in [0, 1).
// Two draws, in this order: the first angle, then the second.
template <typename Real, typename Draw> std::array<Real, 3> DrawDirectionCosines(Draw&& next) {
  const Real a = Real(180.0 * next());
  Real lower, upper;
  // These bounds keep the sum of the first two squared cosines at most 1.
  if (a > 90) {
    lower = a - 90;
    upper = 270 - a;
  } else {
    lower = 90 - a;
    upper = a + 90;
  }
  const Real b = lower + (upper - lower) * Real(next());
  const Real c1 = Real(std::cos(double(a) * kDegreesPi / 180));
  const Real c2 = Real(std::cos(double(b) * kDegreesPi / 180));
  // kept: the casts to Real round each cosine, and the sign test reads the rest in single
  // precision, so a rest that vanishes in single precision gives 1.
  const double rest = 1 - double(c1) * c1 - double(c2) * c2;
  const Real c3 = static_cast<float>(rest) > 0 ? Real(std::sqrt(rest)) : Real(1);
  return {c1, c2, c3};
}

// m, 1..6, chooses which cosine each axis receives.
template <typename Real> std::array<Real, 3> DealCosines(int m, const std::array<Real, 3>& c) {
  static constexpr int kDeals[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                       {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  const int* deal = kDeals[m - 1];
  return {c[deal[0]], c[deal[1]], c[deal[2]]};
}

} // namespace quirell
