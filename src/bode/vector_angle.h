#pragma once

#include "types/complex.h"

namespace vireo {

// The angle in degrees of the vector from the root r to the point jω of the imaginary
// axis, in (-180, 180]; 0 when r lies exactly at jω. Angles of several roots are summed
// unwrapped, so a sum jumps by 180° where ω passes a root on the imaginary axis and by
// 360° where it passes the imaginary part of a right half-plane root.
double VectorAngle(const Complex& r, double omega);

}  // namespace vireo
