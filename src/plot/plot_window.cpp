#include "plot/plot_window.h"

#include <algorithm>
#include <cmath>

namespace vireo {

PlotWindow FitPlotWindow(LocusExtents& extents, int pictureWidth, int pictureHeight) {
  // A locus on one axis (or a single point) still gets a picture two units across.
  if (extents.maxIm - extents.minIm < 2) {
    extents.maxIm += 1;
    extents.minIm -= 1;
  }
  if (extents.maxRe - extents.minRe < 2) {
    extents.maxRe += 1;
    extents.minRe -= 1;
  }

  PlotWindow window;
  window.bottom = pictureHeight - 20;
  if (window.bottom % 2 != 0) window.bottom -= 1;  // keeps the real axis on the exact middle
  window.top = 7;
  window.axisY = (window.bottom + 7) / 2;
  window.right = pictureWidth - 67;
  window.left = 7;

  // The imaginary axis is always shown.
  if (extents.maxRe < 0) extents.maxRe = 0;
  if (extents.minRe > 0) extents.minRe = 0;

  const double reSpan = extents.maxRe - extents.minRe;
  const double imSpan = extents.maxIm - extents.minIm;
  const double sy = (window.bottom - window.top - 5) / imSpan;
  const double sx = (window.right - window.left - 5) / reSpan;
  window.scale = 0.98 * (sy < sx ? sy : sx);

  // A locus narrower than the plot area is moved right, to end 7 pixels before its edge.
  const double w = window.left + reSpan * window.scale;
  window.xShift = window.right > w ? TruncateToPixel(window.right - w - 7) : 0;
  window.axisX = TruncateToPixel((0 - extents.minRe) * window.scale + window.left + window.xShift);
  window.gridStep = std::max(reSpan, imSpan) / 6;
  window.minRe = extents.minRe;
  window.maxRe = extents.maxRe;
  return window;
}

double PlotX(const PlotWindow& window, double re) {
  return (re - window.minRe) * window.scale + window.left + window.xShift;
}

double PlotY(const PlotWindow& window, double im) {
  return window.axisY - window.scale * im;
}

PixelPoint PixelOf(const PlotWindow& window, const ZoomState& zoom, const Complex& point) {
  return {TruncateToPixel(PlotX(window, point.re) - zoom.offsetX),
          TruncateToPixel(PlotY(window, point.im) - zoom.offsetY)};
}

Complex PointAtPlotPosition(const PlotWindow& window, double column, double row) {
  return {(column - window.left - window.xShift) / window.scale + window.minRe,
          (window.axisY - row) / window.scale};
}

Complex PointAtPixel(const PlotWindow& window, int x, int y) {
  return {(x - window.axisX) / window.scale, (window.axisY - y) / window.scale};
}

PixelRect PlotArea(int pictureWidth, int pictureHeight) {
  return {7, 7, pictureWidth - 67, pictureHeight - 20};
}

}  // namespace vireo
