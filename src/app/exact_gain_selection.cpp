// Selecting a gain of the last calculation by its value (the Locus Properties dialog).

#include <cmath>
#include <limits>

#include "app/vireo_form.h"
#include "platform/scroll_bar.h"

namespace vireo {

// For now the gain scan shows the sweep's steps alone: the step whose gain lies nearest.
void TVireoForm::SelectExactGain(double gain) {
  if (!Calculation || !GainScrollBar->isEnabled()) return;
  int nearest = 0;
  double distance = std::numeric_limits<double>::infinity();
  for (int step = 0; step <= Calculation->GainStepCount; ++step) {
    const double d = std::fabs(Calculation->GainOfStep(step) - gain);
    if (d < distance) {
      distance = d;
      nearest = step;
    }
  }
  MoveGainScrollBarTo(GainScrollBar->Max() - nearest);
}

}  // namespace vireo
