/*
 * Returns the constant HTML help page on the gain step density and its root limit: with 20 poles
 * per gain, 50,000 roots allow about 2,500 gains.
 */
#include "help/help_texts.h"

namespace vireo {

QString PlottingDensityText() {
  return QStringLiteral(R"TEXT(
<p><b>PLOTTING DENSITY</b></p>
<p>The density sets how closely the gain steps follow each other, from Ultra Fine to Ultra
Coarse, seven choices in all. When Vireo starts, Normal is selected.</p>
<p>At most 50,000 roots are calculated. When more would be needed, Vireo asks you to choose
a coarser density or a smaller gain range; at the coarsest density, only a smaller gain
range helps.</p>
)TEXT");
}

}  // namespace vireo
