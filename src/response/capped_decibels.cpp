/*
 * Converts |n|/d to decibels capped at CeilingDecibels, deciding the cap from logarithms before
 * the quotient is ever formed.
 */
#include "response/capped_decibels.h"

#include <cmath>

namespace vireo {

double CappedDecibels(double n, double d) {
  const double magnitude = std::fabs(n);
  if (magnitude != 0.0 &&
      (d == 0.0 || std::log10(magnitude) - std::log10(d) > CeilingDecibels / 20.0)) {
    return CeilingDecibels;
  }
  return 20.0 * std::log10(magnitude / d);
}

}  // namespace vireo
