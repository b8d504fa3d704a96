// The Design overlays on the locus picture, pixel by pixel, against figures worked by hand for
// K/(s(s + 1)(s + 2)): the asymptotes meet at -1 at 60°, 180° and 300°; the breakaway point
// is the root -1 + 1/√3 of 3s² + 6s + 2 = 0, at K = 2/(3√3) = 0.385; the branches cross the
// imaginary axis at ±j√2 for K = 6 (Routh: 3·2 = K).

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "analysis/locus_overlays.h"
#include "calculation/locus_calculation.h"
#include "design/drawing/damping_grid.h"
#include "design/drawing/locus_overlay_layers.h"
#include "design/drawing/overlay_strokes.h"
#include "input/transfer_function.h"
#include "plot/drawing/locus_drawing.h"
#include "plot/zoom.h"

namespace vireo {
namespace {

constexpr int W = 574;
constexpr int H = 422;
const double Root2 = std::sqrt(2.0);
const double Breakaway = -1.0 + 1.0 / std::sqrt(3.0);

struct OverlaysAsked {
  bool grid = false;
  Requirements requirements;
  bool rules = false;
};

// The loop's locus drawn twice, plain and with the overlays, on the whole picture or
// magnified into a band around the upper crossing.
struct Drawn {
  LocusCalculation calculation;
  LocusOverlays overlays;
  PlotWindow window;
  ZoomState zoom;
  Canvas plain{W, H};
  Canvas overlaid{W, H};
};

LocusCalculation Calculate(const char* numerator, const char* denominator, GainRange range) {
  const TransferFunctionRead read = ReadTransferFunction(numerator, denominator);
  const MonicTransferFunction monic = NormaliseTransferFunction(read.function);
  std::unique_ptr<LocusStore> store;
  CalculationOutcome outcome =
      CalculateLocus({monic.function, range, PlotDensity::Fine, monic.defaultGain, W, H}, store);
  return std::move(*outcome.calculation);
}

std::unique_ptr<Drawn> Draw(const OverlaysAsked& asked, bool normalColors, bool zoomed) {
  auto d = std::make_unique<Drawn>();
  d->calculation = Calculate("1", "1 3 2 0", {0.0, 20.0});
  d->overlays = LocusOverlaysOf(d->calculation, asked.grid, asked.requirements, asked.rules);
  d->window = d->calculation.Plot;
  if (zoomed) {
    const PixelPoint from = PixelOf(d->window, {}, {-1.0, 1.9});
    const PixelPoint to = PixelOf(d->window, {}, {0.5, 0.8});
    const PixelRect band = ConstrainZoomBand(from, to, ZoomAspect(d->window));
    const ZoomedPlot magnified =
        ZoomPlotWindow(d->window, band, ZoomFactorFor(d->window, 1.0, band));
    d->window = magnified.window;
    d->zoom = magnified.zoom;
    EXPECT_GT(d->zoom.offsetX, 0);  // the band lies off both edges of the plot area
    EXPECT_GT(d->zoom.offsetY, 0);
  }
  const LocusCalculation& c = d->calculation;
  const auto draw = zoomed ? DrawZoomedLocusPicture : DrawLocusPicture;
  draw(d->plain, d->window, d->zoom, *c.Store, c.Zeros(), c.OpenLoopPoles(), normalColors, {});
  draw(d->overlaid, d->window, d->zoom, *c.Store, c.Zeros(), c.OpenLoopPoles(), normalColors,
       LocusOverlayLayers(d->overlays, d->window, d->zoom, *c.Store, c.Zeros(), c.OpenLoopPoles(),
                          normalColors));
  return d;
}

// Whether the overlays turned some pixel within `reach` of p into the colour.
bool Added(const Drawn& d, PixelPoint p, Color color, int reach) {
  for (int y = p.y - reach; y <= p.y + reach; ++y) {
    for (int x = p.x - reach; x <= p.x + reach; ++x) {
      if (d.overlaid.Pixel(x, y) == color && d.plain.Pixel(x, y) != color) return true;
    }
  }
  return false;
}

Complex Polar(double r, double degrees) {
  const double a = degrees * std::numbers::pi / 180.0;
  return {r * std::cos(a), r * std::sin(a)};
}

// Where a text drawn by the canvas in the plot font shows, cell and all, within the search
// rectangle around `near`; none when it does not.
std::optional<PixelPoint> FindText(const Canvas& picture, const std::string& text, Color color,
                                   PixelPoint near, int reachX, int reachY) {
  Canvas reference(W, H);
  reference.SetFontPointSize(PlotFontPointSize());
  reference.SetFontColor(color);
  reference.TextOut(0, 0, text);
  const int w = reference.TextWidth(text);
  const int h = reference.TextHeight(text);
  for (int y = near.y - reachY; y <= near.y + reachY; ++y) {
    for (int x = near.x - reachX; x <= near.x + reachX; ++x) {
      bool same = true;
      for (int ty = 0; ty < h && same; ++ty) {
        for (int tx = 0; tx < w && same; ++tx) {
          same = picture.Pixel(x + tx, y + ty) == reference.Pixel(tx, ty);
        }
      }
      if (same) return PixelPoint{x, y};
    }
  }
  return std::nullopt;
}

struct PixelCase {
  const char* what;
  Complex point;
  PixelPoint offset;  // from the point's pixel
  bool grid;          // the grid's gray, or else the rules' colour
  bool added;         // the overlays put that colour there, or none within reach
  int reach;
  bool alsoZoomed;  // inside the band of the zoomed picture too
};

const PixelCase PixelCases[] = {
    {"the zeta = 0.5 ray above", Polar(1.3, 120.0), {0, 0}, true, true, 1, true},
    {"the zeta = 0.5 ray below", Polar(1.3, 240.0), {0, 0}, true, true, 1, false},
    {"between the zeta = 0.5 and 0.4 rays", Polar(1.3, 116.8), {0, 0}, true, false, 1, false},
    {"no grid right of the imaginary axis", {0.5, 0.5}, {0, 0}, true, false, 2, true},
    {"the crossing's diamond at +j sqrt 2", {0.0, Root2}, {5, 0}, false, true, 1, true},
    {"the crossing's diamond at -j sqrt 2", {0.0, -Root2}, {-5, 0}, false, true, 1, false},
    {"the breakaway point's diamond", {Breakaway, 0.0}, {0, -5}, false, true, 1, false},
    {"no rules far from every figure", {-2.6, 1.1}, {0, 0}, false, false, 2, false},
};

class OverlayPixels : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(OverlayPixels, AreWhereTheFiguresLie) {
  const auto [normalColors, zoomed] = GetParam();
  const auto d = Draw({true, {}, true}, normalColors, zoomed);
  const Color rules = RulesColor(normalColors);
  for (const PixelCase& c : PixelCases) {
    if (zoomed && !c.alsoZoomed) continue;
    PixelPoint p = PixelOf(d->window, d->zoom, c.point);
    p = {p.x + c.offset.x, p.y + c.offset.y};
    EXPECT_EQ(Added(*d, p, c.grid ? DampingGridColor : rules, c.reach), c.added)
        << c.what << " at " << p.x << "," << p.y;
  }
}

TEST_P(OverlayPixels, LabelTheCrossingAndTheBreakawayBesideTheirMarks) {
  const auto [normalColors, zoomed] = GetParam();
  const auto d = Draw({true, {}, true}, normalColors, zoomed);
  const Color rules = RulesColor(normalColors);
  const PixelPoint crossing = PixelOf(d->window, d->zoom, {0.0, Root2});
  const std::optional<PixelPoint> k6 =
      FindText(d->overlaid, "K=6 \u03C9=1.41", rules, crossing, 110, 30);
  ASSERT_TRUE(k6.has_value());
  EXPECT_FALSE(FindText(d->plain, "K=6 \u03C9=1.41", rules, crossing, 110, 30).has_value());
  if (!zoomed) {
    const PixelPoint breakaway = PixelOf(d->window, d->zoom, {Breakaway, 0.0});
    EXPECT_TRUE(FindText(d->overlaid, "K=0.385", rules, breakaway, 50, 30).has_value());
  }
}

// A desktop with a decimal comma draws the same figures, with points.
TEST(RootLocusRules, LabelWithADecimalPointUnderACommaLocale) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  const auto d = Draw({true, {}, true}, true, false);
  std::setlocale(LC_ALL, "C");
  const PixelPoint breakaway = PixelOf(d->window, d->zoom, {Breakaway, 0.0});
  EXPECT_TRUE(FindText(d->overlaid, "K=0.385", RulesColor(true), breakaway, 50, 30).has_value());
}

INSTANTIATE_TEST_SUITE_P(SchemesAndZoom, OverlayPixels,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

// The dashed asymptote at 60° from the centroid -1: pixels of the rules' colour along it,
// broken by gaps.
TEST(RootLocusRules, DrawTheAsymptoteFromTheCentroidDashed) {
  for (const bool normalColors : {true, false}) {
    const auto d = Draw({false, {}, true}, normalColors, false);
    const ScreenPoint from{PlotX(d->window, -1.0), PlotY(d->window, 0.0)};
    int on = 0;
    int longestGap = 0;
    int gap = 0;
    constexpr int Samples = 60;
    for (int k = 10; k < 10 + Samples; ++k) {
      const PixelPoint p{TruncateToPixel(from.x + k * 0.5),
                         TruncateToPixel(from.y - k * std::sqrt(3.0) / 2)};
      const bool set = Added(*d, p, RulesColor(normalColors), 1);
      on += set ? 1 : 0;
      gap = set ? 0 : gap + 1;
      longestGap = std::max(longestGap, gap);
    }
    EXPECT_GT(on, Samples / 3) << normalColors;
    EXPECT_GE(longestGap, 2) << normalColors;
  }
}

// Every background pixel of the plot area is tinted where the point it shows fails
// ζ >= 0.5, Re s <= -ln(50)/8 (settling in 8 s within 2 %) or |s| >= 1, and stays white
// where it meets them all; pixels beside a boundary (drawn over the tint) are not judged.
TEST(RequirementShading, TintsExactlyWhatFails) {
  Requirements r;
  r.minDampingRatio = 0.5;
  r.maxSettlingSeconds = 8.0;
  r.minNaturalFrequency = 1.0;
  const double sigma = std::log(50.0) / 8.0;
  for (const bool zoomed : {false, true}) {
    for (const bool normalColors : {true, false}) {
      const auto d = Draw({false, r, false}, normalColors, zoomed);
      const Color tint = FailingTint(normalColors);
      const double scale = d->window.scale;
      int tinted = 0;
      int white = 0;
      for (int y = 7; y < H - 20; ++y) {
        for (int x = 7; x < W - 67; ++x) {
          if (d->plain.Pixel(x, y) != colors::White) continue;
          const Complex s =
              PointAtPlotPosition(d->window, x + 0.5 + d->zoom.offsetX, y + 0.5 + d->zoom.offsetY);
          const double radius = std::hypot(s.re, s.im);
          const double angle = std::fabs(std::atan2(s.im, s.re));  // from the positive axis
          const double rayAngle = std::numbers::pi - std::acos(0.5);
          // Distances in pixels to the rays, the line and the circle.
          const double toRay = radius * std::sin(std::fabs(angle - rayAngle)) * scale;
          const double toLine = std::fabs(s.re + sigma) * scale;
          const double toCircle = std::fabs(radius - 1.0) * scale;
          const bool nearRay = toRay < 3.0 && angle > std::numbers::pi / 2;
          if (nearRay || toLine < 3.0 || toCircle < 3.0) continue;
          const bool fails = angle < rayAngle || s.re > -sigma || radius < 1.0;
          const Color shown = d->overlaid.Pixel(x, y);
          ASSERT_EQ(shown, fails ? tint : colors::White)
              << x << "," << y << " zoomed " << zoomed << " normal " << normalColors;
          (fails ? tinted : white) += 1;
        }
      }
      EXPECT_GT(tinted, 1000);
      EXPECT_GT(white, zoomed ? 0 : 1000);
    }
  }
}

// The boundary Re s = -ln(50)/8: its column holds the boundary's colour down the plot area.
TEST(RequirementShading, DrawsTheSettlingBoundaryDownThePicture) {
  Requirements r;
  r.maxSettlingSeconds = 8.0;
  for (const bool normalColors : {true, false}) {
    const auto d = Draw({false, r, false}, normalColors, false);
    const int x = TruncateToPixel(PlotX(d->window, -std::log(50.0) / 8.0));
    int rows = 0;
    for (int y = 7; y < H - 20; ++y)
      rows += Added(*d, {x, y}, BoundaryColor(normalColors), 1) ? 1 : 0;
    EXPECT_GT(rows, (H - 27) * 9 / 10) << normalColors;
  }
}

// Without an overlay the layers are empty and the picture is the plain one.
TEST(LocusOverlayLayers, AreNoneWhenNothingIsAsked) {
  for (const bool zoomed : {false, true}) {
    const auto d = Draw({}, true, zoomed);
    EXPECT_EQ(d->overlaid.Image(), d->plain.Image()) << zoomed;
    const LocusLayers layers =
        LocusOverlayLayers(d->overlays, d->window, d->zoom, *d->calculation.Store, {}, {}, true);
    EXPECT_FALSE(layers.underDots || layers.overMarks);
  }
}

// Round steps: 1, 2 or 5 times a power of ten, at most six arcs, never at 0.
TEST(GridNaturalFrequencies, AreRoundMultiplesAcrossThePicture) {
  const struct {
    VisibleRadii radii;
    std::vector<double> expected;
  } cases[] = {
      {{0.0, 5.3}, {1, 2, 3, 4, 5}},
      {{2.25, 3.1}, {2.4, 2.6, 2.8, 3.0}},
      {{0.0, 1000.0}, {200, 400, 600, 800, 1000}},
      {{0.013, 0.019}, {0.014, 0.016, 0.018}},  // seven at 0.001: twice that
      {{0.0135, 0.019}, {0.014, 0.015, 0.016, 0.017, 0.018, 0.019}},
  };
  for (const auto& c : cases) {
    const std::vector<double> got = GridNaturalFrequencies(c.radii);
    ASSERT_EQ(got.size(), c.expected.size()) << c.radii.farthest;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i], c.expected[i], 1e-9 * c.expected[i]) << c.radii.farthest;
    }
  }
}

// The arrows point the way |K| grows: for K/(s + 2) the single branch runs left from -2;
// for K < 0 it runs right.
TEST(BranchArrows, PointTheWayTheMagnitudeOfTheGainGrows) {
  for (const auto& [range, sign] :
       {std::pair{GainRange{0.0, 10.0}, -1.0}, {GainRange{-10.0, 0.0}, 1.0}}) {
    const LocusCalculation c = Calculate("1", "1 2", range);
    const std::vector<BranchArrow> arrows = BranchArrowsOf(c);
    ASSERT_FALSE(arrows.empty());
    for (const BranchArrow& a : arrows) {
      EXPECT_NEAR(a.direction.re, sign, 1e-12);
      EXPECT_NEAR(a.direction.im, 0.0, 1e-12);
    }
  }
}

}  // namespace
}  // namespace vireo
