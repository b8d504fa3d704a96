#pragma once

#include <span>

#include "locus/locus_store.h"
#include "plot/plot_window.h"
#include "types/complex.h"
#include "types/pixel_rect.h"

namespace vireo {

// The rubber-band zoom of the locus picture: a drag draws a band whose height is the
// vertical mouse travel and whose width keeps the plot area's aspect; releasing it
// magnifies what the band holds to fill the plot. Allowed once per calculation.

// Width over height of the plot area, the aspect every band keeps.
double ZoomAspect(const PlotWindow& window);

// The band for a drag from `anchor` to `corner`: one corner at the anchor, the height of
// the vertical travel, the width that height times `aspect`; the horizontal travel only
// chooses the side. A drag without horizontal or vertical travel spans the plain rectangle.
PixelRect ConstrainZoomBand(PixelPoint anchor, PixelPoint corner, double aspect);

// The magnification a band asks for: the plot area's height over the band's.
double ZoomFactorFor(const PlotWindow& window, double currentFactor, const PixelRect& band);
inline constexpr double MaxZoomFactor = 50.0;

// The band in world units, on the unzoomed picture.
struct ZoomWindow {
  double topIm = 0.0;
  double bottomIm = 0.0;
  double leftRe = 0.0;
  double maxRe = 0.0;
};
ZoomWindow BandInWorld(const PlotWindow& window, const PixelRect& band);

// Whether the band holds anything of the locus, strictly inside: a stored closed-loop root
// (tested first, in store order), an open-loop pole or a zero.
bool BandHoldsLocusData(const ZoomWindow& band, const LocusStore& store,
                        std::span<const Complex> poles, std::span<const Complex> zeros);

// The plot window and offsets of the magnified picture: the scale and the real axis grow
// by `factor`, the imaginary axis is placed again for the new scale, and the offsets move
// the band's top left corner onto the plot area's, so that the band fills the plot: what
// lay on row y and column x of the unzoomed picture shows on row top + factor·(y − T) and
// column left + factor·(x − L), within half a pixel. The real grid then runs to the band's
// right edge.
struct ZoomedPlot {
  PlotWindow window;
  ZoomState zoom;
};
ZoomedPlot ZoomPlotWindow(const PlotWindow& window, const PixelRect& band, double factor);

}  // namespace vireo
