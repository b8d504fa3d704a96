/*
 * Holds the help text on the phase delta option, shown by TBodePhaseDeltaForm below its figure.
 */
#include "help/help_texts.h"

namespace vireo {

// The menu and item names also appear in BodePhaseDeltaFigure and have to agree with it. As an
// example of the option, a plotted phase of 45 degrees becomes 45 - 180 = -135, so the same margin
// of 45 is then read against -180.
QString BodePhaseDeltaText() {
  return QStringLiteral(R"TEXT(
<p><b>THE REASON FOR THE BODE PLOT PHASE DELTA OPTION</b></p>
<p>Many engineers take a Bode phase of 180 degrees as the point of instability. They do so
because they leave out the inversion of the amplifier at the summing junction of a negative
feedback loop. Vireo includes that inversion in the open-loop phase, so in its Bode plot
0 degrees is the point of instability: the phase margin is the distance from the plotted
phase to 0 degrees at the frequency where the magnitude crosses 0 dB.</p>
<p>If you prefer the usual picture, the phase delta option subtracts 180 degrees from the
plotted phase.</p>
<p><b>USING THE PHASE DELTA FEATURE</b></p>
<p>Press Calculate, move the scrollbar to choose a gain, and press Bode Plot. The
"Bode Phase Delta" menu, shown in the figure above, is then enabled. Its item
"Enable -180&deg; Bode Phase Offset" toggles its check mark each time you select it. While
it is checked, the phase is plotted with 180 degrees subtracted; uncheck it to plot the
phase as Vireo computes it.</p>
)TEXT");
}

}  // namespace vireo
