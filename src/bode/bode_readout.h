#pragma once

#include <string>
#include <vector>

#include "bode/bode_columns.h"

namespace vireo {

// The listing left after the Bode plot is drawn: "", "         OPEN-LOOP",
// "      BODE PARAMETERS".
std::vector<std::string> BodePlotHeaderLines();

// The heading of the cursor readout: the three lines above and one empty line. It is all
// that is shown when the mouse leaves the picture.
std::vector<std::string> BodeReadoutHeaderLines();

// The cursor readout for picture column x: the heading, and for left <= x < right the
// frequency, magnitude and phase drawn in that column.
std::vector<std::string> BodeReadoutLines(const BodeColumns& columns, int x);

}  // namespace vireo
