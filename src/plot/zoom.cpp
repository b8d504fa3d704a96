#include "plot/zoom.h"

#include <algorithm>
#include <cmath>

namespace vireo {

namespace {

// The nearest pixel, halves upward, on either side of zero.
int RoundToPixel(double value) {
  return TruncateToPixel(std::floor(value + 0.5));
}

}  // namespace

double ZoomAspect(const PlotWindow& window) {
  return static_cast<double>(window.right - window.left) / (window.bottom - window.top);
}

PixelRect ConstrainZoomBand(PixelPoint anchor, PixelPoint corner, double aspect) {
  const int x0 = anchor.x;
  const int y0 = anchor.y;
  const int x1 = corner.x;
  const int y1 = corner.y;
  if (x1 == x0 || y1 == y0) {
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  }
  const int h = y1 - y0;
  const int w = TruncateToPixel(h * aspect);  // both negative when the mouse went up
  if (x1 > x0 && y1 < y0) return {x0, y0 + h, x0 - w, y0};
  if (x1 < x0 && y1 < y0) return {x0 + w, y0 + h, x0, y0};
  if (x1 < x0 && y1 > y0) return {x0 - w, y0, x0, y0 + h};
  return {x0, y0, x0 + w, y0 + h};
}

double ZoomFactorFor(const PlotWindow& window, double currentFactor, const PixelRect& band) {
  return (window.bottom - window.top) * currentFactor / (band.bottom - band.top);
}

ZoomWindow BandInWorld(const PlotWindow& window, const PixelRect& band) {
  return {(window.axisY - band.top) / window.scale, (window.axisY - band.bottom) / window.scale,
          (band.left - window.axisX) / window.scale, (band.right - window.axisX) / window.scale};
}

bool BandHoldsLocusData(const ZoomWindow& band, const LocusStore& store,
                        std::span<const Complex> poles, std::span<const Complex> zeros) {
  const auto inside = [&band](const Complex& p) {
    return band.bottomIm < p.im && p.im < band.topIm && band.leftRe < p.re && p.re < band.maxRe;
  };
  const auto roots = std::span(store.roots).first(static_cast<std::size_t>(store.rootCount));
  return std::any_of(roots.begin(), roots.end(), inside) ||
         std::any_of(poles.begin(), poles.end(), inside) ||
         std::any_of(zeros.begin(), zeros.end(), inside);
}

ZoomedPlot ZoomPlotWindow(const PlotWindow& window, const PixelRect& band, double factor) {
  ZoomedPlot zoomed{window, ZoomState{factor, 0, 0}};
  PlotWindow& w = zoomed.window;
  w.ZoomMaxRe = (band.right - window.axisX) / window.scale;
  w.scale = window.scale * factor;
  w.axisY = TruncateToPixel(window.axisY * factor);
  w.bottom = TruncateToPixel((window.bottom - window.top) * factor + window.top);
  w.right = TruncateToPixel((window.right - window.left) * factor + window.left);
  // The imaginary axis placed for the new scale, without the margin of the first fit.
  const double width = w.left + (w.maxRe - w.minRe) * w.scale;
  w.xShift = w.right > width ? TruncateToPixel(w.right - width) : 0;
  w.axisX = TruncateToPixel((0 - w.minRe) * w.scale + w.left + w.xShift);

  // The zoomed rows are axisY' − Z·(axisY − y) and the zoomed columns
  // Z·(x − left − xShift) + left + xShift' for the unzoomed row y and column x; the offsets
  // take what lies above and left of the band's corner off them.
  zoomed.zoom.offsetY = w.axisY - window.top - RoundToPixel(factor * (window.axisY - band.top));
  zoomed.zoom.offsetX = w.xShift - RoundToPixel(factor * (window.left + window.xShift - band.left));
  return zoomed;
}

}  // namespace vireo
