#pragma once

#include <span>

#include "types/complex.h"

namespace vireo {

// The sum of VectorAngle(r, ω) over the roots, in degrees and unwrapped, to within
// rounding (far below 1e-10°), with one arc tangent per call instead of one per root.
double VectorAngleSum(std::span<const Complex> roots, double omega);

}  // namespace vireo
