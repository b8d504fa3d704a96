#pragma once

#include <optional>
#include <span>

#include "types/complex.h"

namespace vireo {

// The pole of the upper half-plane whose damping factor is shown, as an index into the
// poles of one gain step: the one farthest right (the first of equals), and only when no
// pole of the step lies to its right or in the right half-plane. Nothing otherwise.
std::optional<int> ChooseDampingPole(std::span<const Complex> poles);

// cos of the angle between the negative real axis and the line from the origin to the
// pole; a pole on the imaginary axis (or to its right) gives 0.
double DampingFactor(const Complex& pole);

}  // namespace vireo
