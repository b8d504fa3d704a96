/*
 * Clips to the plot area for the canvas's current size; ending restores no earlier clip.
 */
#include "plot/drawing/plot_clip.h"

#include "plot/plot_window.h"

namespace vireo {

void BeginPlotClip(Canvas& canvas) {
  canvas.SetClipRect(PlotArea(canvas.Width(), canvas.Height()));
}

void EndPlotClip(Canvas& canvas) {
  canvas.ClearClipRect();
}

}  // namespace vireo
