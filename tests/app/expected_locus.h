#pragma once

// What the main window should show for a calculation, worked out here from the texts the
// user types by the Qt-free reading, sweep and plot code, never read back from the window:
// the clean locus picture, the picture with the poles of one gain step marked, and the
// listings. The window tests compare what the window shows with these, pixel for pixel and
// line for line.

#include <QImage>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "locus/locus_store.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "plot/drawing/locus_drawing.h"
#include "plot/plot_window.h"
#include "scan/drawing/marked_drawing.h"
#include "support/sweep_from_text.h"

namespace vireo::testing {

// The plot pictures of the main window: the visible one and its off-screen copies.
inline constexpr int PlotPictureWidth = 574;
inline constexpr int PlotPictureHeight = 422;

// The listing shows five significant digits: a value read back from it is this close to
// the value it stands for, relative to its magnitude.
inline constexpr double ListingRelativeTolerance = 1e-4;

inline bool AllWhite(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
    }
  }
  return true;
}

// The listing lines as the user reads them. The tests format them here, with the C
// library in the "C" locale they run in, rather than through the program's formatting.
template <typename... Args>
std::string CFormat(const char* format, Args... args) {
  char text[128];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}
inline std::string PointLine(const Complex& point) {
  return CFormat(" %+7.4E %+7.4E", point.re, point.im);
}
inline std::string GainLine(double gain) {
  return CFormat("    GAIN = %+7.4E", gain);
}
inline std::string DampingLine(double dampingFactor) {
  return CFormat(" DAMPING FACTOR = %7.5f", dampingFactor);
}

// A point line of the listing read back, whatever the process locale.
inline Complex ParsePointLine(std::string_view line) {
  Complex point;
  const char* end = line.data() + line.size();
  const char* p = line.data() + 1;
  if (*p == '+') ++p;
  p = std::from_chars(p, end, point.re).ptr + 1;
  if (*p == '+') ++p;
  std::from_chars(p, end, point.im);
  return point;
}

inline std::vector<std::string> MarkedPointsLines(double gain, std::span<const Complex> poles,
                                                  std::optional<double> dampingFactor = {}) {
  std::vector<std::string> lines = {"", "    MARKED LOCUS POINTS", "", GainLine(gain),
                                    "", "    REAL        IMAG"};
  for (const Complex& pole : poles) lines.push_back(PointLine(pole));
  if (dampingFactor) lines.insert(lines.end(), {"", DampingLine(*dampingFactor)});
  return lines;
}

// The calculation of one transfer function over one gain range, as the window runs it.
class ExpectedLocus {
 public:
  ExpectedLocus(const std::string& numerator, const std::string& denominator,
                const std::string& minGain = "0", const std::string& maxGain = "100",
                PlotDensity density = PlotDensity::Normal, bool normalColors = true)
      : normalColors_(normalColors) {
    sweep_ =
        test_support::SweepFromText(numerator, denominator, minGain, maxGain, density, *store_);
    if (sweep_.result.lastStep <= 0) return;
    LocusExtents extents = store_->extents;
    window_ = FitPlotWindow(extents, PlotPictureWidth, PlotPictureHeight);
    DrawLocusPicture(clean_, window_, ZoomState{}, *store_, Zeros(), OpenLoopPoles(),
                     normalColors_);
  }

  int LastStep() const { return sweep_.result.lastStep; }
  std::optional<int> DefaultGainStep() const { return sweep_.result.defaultGainStep; }
  const MonicTransferFunction& Monic() const { return sweep_.monic; }
  const PlotWindow& Window() const { return window_; }

  std::span<const Complex> Zeros() const {
    return std::span(sweep_.result.openLoop.zeros).first(sweep_.monic.function.numerator.count - 1);
  }
  std::span<const Complex> OpenLoopPoles() const {
    return std::span(sweep_.result.openLoop.poles).first(sweep_.polesPerStep);
  }
  std::span<const Complex> PolesOfStep(int step) const {
    return std::span(store_->roots).subspan(step * sweep_.polesPerStep, sweep_.polesPerStep);
  }
  double GainOfStep(int step) const { return store_->gains[step * sweep_.polesPerStep]; }

  // The picture right after Calculate: axes, grid, labels, dots, zeros and poles.
  const QImage& Clean() const { return clean_.Image(); }

  // The picture with a step selected: the clean locus with a square of 10 x 11 pixels over
  // each pole of the step (columns x - 5 .. x + 4, rows y - 5 .. y + 5 around its pixel,
  // inside the plot area only), and the damping line from `dampingPole` when it is shown.
  QImage AtStep(int step, std::optional<Complex> dampingPole = {}) const {
    return AtPoles(PolesOfStep(step), dampingPole);
  }

  // The picture with the squares over any poles, a gain chosen exactly, say.
  QImage AtPoles(std::span<const Complex> poles, std::optional<Complex> dampingPole = {}) const {
    Canvas picture = clean_;
    const PixelRect area = PlotArea(PlotPictureWidth, PlotPictureHeight);
    const Color color = normalColors_ ? colors::Fuchsia : colors::Black;
    for (const Complex& pole : poles) {
      if (IsPoleAtInfinity(pole)) continue;  // not drawn
      const PixelPoint p = PixelOf(window_, ZoomState{}, pole);
      for (int y = p.y - 5; y <= p.y + 5; ++y) {
        for (int x = p.x - 5; x <= p.x + 4; ++x) {
          if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) {
            picture.SetPixel(x, y, color);
          }
        }
      }
    }
    if (dampingPole) {
      const PixelPoint p = PixelOf(window_, ZoomState{}, *dampingPole);
      DrawDampingLine(picture, window_, ZoomState{}, p.x, p.y, *dampingPole);
    }
    return picture.Image();
  }

  std::vector<std::string> ListingAtStep(int step, std::optional<double> dampingFactor = {}) const {
    return MarkedPointsLines(GainOfStep(step), PolesOfStep(step), dampingFactor);
  }

 private:
  bool normalColors_;
  std::unique_ptr<LocusStore> store_ = std::make_unique<LocusStore>();
  test_support::TextSweep sweep_;
  PlotWindow window_;
  Canvas clean_{PlotPictureWidth, PlotPictureHeight};
};

}  // namespace vireo::testing
