#pragma once

#include "locus/gain_sweep.h"
#include "types/polynomial.h"

namespace vireo {

// The closed-loop poles at one gain chosen exactly, certified: the roots of D + K·N formed
// exactly, each part the double nearest its exact value (RoundedExactRoots), so that a pole
// on the imaginary axis has the real part 0 and a double pole is listed twice alike. Poles
// gone to infinity at the degenerate gain of equal orders are PoleAtInfinity. Where the
// certification cannot be completed (a pole beyond the doubles, a budget spent), the root
// finder's poles as a step of the sweep has them (ClosedLoopPolesAt), with its contract.
// Throws RootFinderFault when the root finder meets a floating-point fault.
ClosedLoopPoles CertifiedClosedLoopPolesAt(const Polynomial& numerator,
                                           const Polynomial& denominator, double gain);

}  // namespace vireo
