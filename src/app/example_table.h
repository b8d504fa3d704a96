#pragma once

#include <array>

#include "locus/plot_density.h"

namespace vireo {

// One prepared example of the Examples menu, as the loader puts it into the input controls.
// Plain data: no Qt here, so the examples can be checked without a window.
struct Example {
  const char* menuCaption;  // "Example &1" ... "Example 6&B"
  const char* numerator;    // coefficient lines, loaded into the input boxes as they stand
  const char* denominator;
  int maxGain;  // whole numbers, written into the gain boxes in decimal
  int minGain;
  PlotDensity density;         // the density button to check
  bool clearFirst;             // clear the plot and the listing before loading
  const char* commentCaption;  // caption of the comment box, "EXAMPLE 1" ... "EXAMPLE 6B"
  const char* comment;         // its text: a heading line, an empty line, a few paragraphs
};

enum class ExampleId { Example1, Example2, Example3, Example4, Example5, Example6A, Example6B };

inline constexpr int ExampleCount = 7;

// The seven examples in menu order, Example 1 first.
const std::array<Example, ExampleCount>& Examples();
const Example& GetExample(ExampleId id);

// The loader's density code: 0 Ultra Fine ... 6 Ultra Coarse, the order of the radio buttons.
constexpr int DensityCode(PlotDensity density) {
  return static_cast<int>(density);
}

}  // namespace vireo
