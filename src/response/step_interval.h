#pragma once

#include <span>

#include "types/complex.h"

namespace vireo {

// The sample interval of the step response, chosen from the dominant closed-loop pole
// (the largest real part; of equal candidates the first): 2000 samples span ten time
// constants 10/|σ| or ten periods 10·2π/ω of that pole, whichever is shorter, and 200 s
// when the pole sits at the origin.
double ChooseStepInterval(std::span<const Complex> poles);

}  // namespace vireo
