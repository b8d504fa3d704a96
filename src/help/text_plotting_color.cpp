/*
 * Returns the constant HTML help page on the two colour choices; the colours are only described
 * here, not set, so the text must follow the drawing code.
 */
#include "help/help_texts.h"

namespace vireo {

QString PlottingColorText() {
  return QStringLiteral(R"TEXT(
<p><b>PLOTTING COLOR</b></p>
<p>When Vireo starts, Normal Colors is selected: axes, grid and labels in red, curves and
locus points in blue, zeros and poles in green, and the highlighted poles in magenta.</p>
<p>Black draws everything in black. Choose it for copies that will be printed in black and
white, or if the normal colours are hard for you to see.</p>
)TEXT");
}

}  // namespace vireo
