// Analysis > Draw Branches as Curves as a user toggles it: the locus gains its lines (the
// blue of the picture joined into whole branches, before and after a zoom) with the dots
// kept, and toggled back the picture is the plain one pixel for pixel.

#include <QAction>
#include <QImage>
#include <QTest>
#include <vector>

#include "app/main_window_driver.h"
#include "plot/drawing/locus_drawing.h"
#include "plot/plot_window.h"
#include "support/sweep_from_text.h"

using vireo::testing::MainWindowDriver;

namespace {

QRgb RgbOf(vireo::Color color) {
  // The picture holds 0xAARRGGBB; colours are written 0x00BBGGRR.
  return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

// The pieces of the locus in the plot area, its colour and the marks of the zeros and poles
// (drawn over the ends of the branches), whose pixels touch side or corner.
int LocusPieces(const QImage& image) {
  const vireo::PixelRect area = vireo::PlotArea(image.width(), image.height());
  const QRgb blue = RgbOf(vireo::LocusDotColor);
  const QRgb lime = RgbOf(vireo::ZeroPoleMarkColor);
  const auto ofLocus = [&](int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return pixel == blue || pixel == lime;
  };
  std::vector<char> seen(static_cast<std::size_t>(image.width()) * image.height(), 0);
  int pieces = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (seen[y * image.width() + x] || !ofLocus(x, y)) continue;
      ++pieces;
      std::vector<QPoint> stack{{x, y}};
      seen[y * image.width() + x] = 1;
      while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = p.x() + dx;
            const int ny = p.y() + dy;
            if (nx < area.left || nx >= area.right || ny < area.top || ny >= area.bottom) continue;
            if (seen[ny * image.width() + nx] || !ofLocus(nx, ny)) continue;
            seen[ny * image.width() + nx] = 1;
            stack.push_back({nx, ny});
          }
        }
      }
    }
  }
  return pieces;
}

// Every pixel of the locus colour in `plain` is of that colour in `curves` too.
bool KeepsTheDots(const QImage& plain, const QImage& curves) {
  const QRgb blue = RgbOf(vireo::LocusDotColor);
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      if (plain.pixel(x, y) == blue && curves.pixel(x, y) != blue) return false;
    }
  }
  return true;
}

// A drag of a band around a point of the default function's locus.
void ZoomAround(MainWindowDriver& d, vireo::Complex point) {
  vireo::LocusStore store;
  vireo::test_support::SweepFromText("1 20", "1 0.1 5", "0", "100", vireo::PlotDensity::Normal,
                                     store);
  const vireo::PlotWindow window = vireo::FitPlotWindow(store.extents, 574, 422);
  const vireo::PixelPoint p = vireo::PixelOf(window, {}, point);
  d.DragOnPicture(QPoint(p.x, p.y) - QPoint(60, 45), QPoint(p.x, p.y) + QPoint(60, 45));
}

}  // namespace

class BranchCurvesWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void curvesJoinTheDotsAndToggleBackToThePlainPicture_data() {
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<int>("pieces");
    // The circle from the poles joins at the break-in point and runs on the axis out of the
    // picture and towards the zero, which it does not reach by K = 100 (-27.7): the locus
    // and the zero's mark. The zoomed band shows an arc of the circle.
    QTest::newRow("whole picture") << false << 2;
    QTest::newRow("zoomed") << true << 1;
  }
  void curvesJoinTheDotsAndToggleBackToThePlainPicture() {
    QFETCH(bool, zoomed);
    QFETCH(int, pieces);
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5", "0", "100");
    // The circle's top, where the Normal steps lie farthest apart.
    if (zoomed) ZoomAround(d, {-20.0, 20.07});
    const QImage plain = d.Visible();
    QVERIFY(!d.Action("BranchCurvesMenu")->isChecked());
    QVERIFY(LocusPieces(plain) > 10);  // dots apart

    d.Trigger("BranchCurvesMenu");
    QVERIFY(d.Action("BranchCurvesMenu")->isChecked());
    const QImage curves = d.Visible();
    QVERIFY(KeepsTheDots(plain, curves));
    QCOMPARE(LocusPieces(curves), pieces);

    d.Trigger("BranchCurvesMenu");
    QCOMPARE(d.Visible(), plain);
  }

  // Chosen before a calculation, the curves are drawn with the next locus.
  void curvesChosenBeforeACalculationAreDrawnWithIt() {
    MainWindowDriver plainWindow;
    plainWindow.Calculate("1", "1 3 2 0", "0", "20");
    MainWindowDriver d;
    d.Trigger("BranchCurvesMenu");
    d.Calculate("1", "1 3 2 0", "0", "20");
    QVERIFY(d.Visible() != plainWindow.Visible());
    QVERIFY(KeepsTheDots(plainWindow.Visible(), d.Visible()));
  }
};

QTEST_MAIN(BranchCurvesWindowTest)
#include "branch_curves_window_test.moc"
