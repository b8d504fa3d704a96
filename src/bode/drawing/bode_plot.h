#pragma once

#include "bode/bode_columns.h"
#include "bode/bode_response.h"
#include "platform/canvas.h"

namespace vireo {

// Draws the magnitude plot above the phase plot on the picture (574 x 422 in the main
// window; the plots are at most BodeColumnCapacity columns wide): the frequency grid with
// decade lines and labels and minor lines at 2..9 times each decade, the 0 dB and 0° lines,
// the dB grid every 10 dB (labels that would overlap a previous one are left out), the
// phase grid every 45°, the frames and the two curves. The canvas should hold the blank
// picture. Grid, frames and labels are red, the curves blue; all black when normalColors is
// false. Fills `columns` with what each pixel column shows, for the cursor readout.
//
// The three arrays of `response` must be equally long, with at least two samples;
// otherwise nothing is drawn.
void PlotBode(Canvas& canvas, const BodeResponse& response, bool normalColors,
              BodeColumns& columns);

}  // namespace vireo
