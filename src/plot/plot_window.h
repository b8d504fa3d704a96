#pragma once

#include "locus/locus_store.h"
#include "types/complex.h"
#include "types/pixel_rect.h"
#include "types/pixel_truncation.h"

namespace vireo {

// The plot area of the locus picture and its mapping from the complex plane to pixels.
// One scale serves both axes, so angles on the plot are true angles.
struct PlotWindow {
  int left = 7;
  int top = 7;
  int right = 0;           // picture width - 67
  int bottom = 0;          // picture height - 20, made even
  int axisY = 0;           // pixel row of the real axis
  double scale = 1.0;      // pixels per unit on both axes
  int xShift = 0;          // moves a locus narrower than the plot area towards the right edge
  int axisX = 0;           // pixel column of the imaginary axis
  double gridStep = 1.0;   // spacing of the grid lines, in world units
  double ZoomMaxRe = 0.0;  // real part at the right edge of the zoom band; only after a zoom
  // The real extents (as widened by FitPlotWindow) the mapping and the real grid use.
  double minRe = 0.0;
  double maxRe = 0.0;
};

// The zoom of the locus picture: the magnification and how far the magnified picture is
// moved up and left. 1 and 0, 0 while not zoomed.
struct ZoomState {
  double factor = 1.0;
  int offsetX = 0;
  int offsetY = 0;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Tick labels of the imaginary axis start at this column, those of the real axis at this row.
inline int LabelColumn(int pictureWidth) {
  return pictureWidth - 62;
}
inline int LabelRow(int pictureHeight) {
  return pictureHeight - 18;
}

// Fits the locus into a picture of the given size. Widens `extents` in place (spans below 2
// grow by 1 on each side; the real span always takes in 0) and returns the plot window.
PlotWindow FitPlotWindow(LocusExtents& extents, int pictureWidth, int pictureHeight);

// Column and row of a point as real numbers, before the zoom offsets.
double PlotX(const PlotWindow& window, double re);
double PlotY(const PlotWindow& window, double im);

// The pixel of a point on the (possibly zoomed) picture, truncated toward zero.
PixelPoint PixelOf(const PlotWindow& window, const ZoomState& zoom, const Complex& point);

// The point at a column and row of the unzoomed picture as real numbers: the inverse of
// PlotX and PlotY.
Complex PointAtPlotPosition(const PlotWindow& window, double column, double row);

// The point shown at a pixel of the unzoomed picture.
Complex PointAtPixel(const PlotWindow& window, int x, int y);

// The plot area (7, 7) - (W - 67, H - 20), right and bottom excluded; the clip rectangle.
PixelRect PlotArea(int pictureWidth, int pictureHeight);

}  // namespace vireo
