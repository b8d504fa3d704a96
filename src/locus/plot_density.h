#pragma once

namespace vireo {

// How finely the gain sweep steps, from the finest to the coarsest; each gives the step
// rule of NextGain.
enum class PlotDensity { UltraFine, VeryFine, Fine, Normal, Coarse, VeryCoarse, UltraCoarse };

}  // namespace vireo
