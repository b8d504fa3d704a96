/*
 * Reduces the pole set to its rightmost member in one pass, then returns the smaller of a
 * decay-based and an oscillation-based step.
 */
#include "response/step_interval.h"

#include <cmath>
#include <numbers>

namespace vireo {

double ChooseStepInterval(std::span<const Complex> poles) {
  constexpr double none = 1e300;  // "no limit from this rule"
  double sigma = -1e300;
  double omega = 0.0;
  for (const Complex& pole : poles) {
    if (pole.re > sigma) {
      sigma = pole.re;
      omega = std::fabs(pole.im);
    }
  }
  // Poles at -2 ± 20i give 0.0025 s here and about 0.00157 s below, so the period decides.
  const double byTimeConstant =
      std::fabs(sigma) > 1e-200 ? (10.0 / std::fabs(sigma)) / 2000.0 : none;
  const double byPeriod = omega > 0.0 ? (10.0 * (2.0 * std::numbers::pi) / omega) / 2000.0 : none;
  const double dt = byTimeConstant < byPeriod ? byTimeConstant : byPeriod;
  return dt == none ? 0.1 : dt;
}

}  // namespace vireo
