// The Design menu's Damping Grid and Root-Locus Rules as a user toggles them: the locus
// picture gains the overlay and, toggled back, returns to the plain picture pixel for pixel,
// on the whole picture and on the zoomed one, keeping the selected gain's squares and the
// listing; while a response is shown the menu is locked.

#include <QAction>
#include <QImage>
#include <QTest>

#include "app/main_window_driver.h"
#include "design/drawing/overlay_strokes.h"
#include "plot/plot_window.h"
#include "support/comma_desktop.h"
#include "support/sweep_from_text.h"

using vireo::testing::MainWindowDriver;

namespace {

int CountColor(const QImage& image, vireo::Color color) {
  // The picture holds 0xAARRGGBB; colours are written 0x00BBGGRR.
  const QRgb rgb =
      0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == rgb ? 1 : 0;
  }
  return count;
}

bool AllWhite(const QImage& image) {
  return CountColor(image, vireo::colors::White) == image.width() * image.height();
}

// Where a point of the plane lies on the unzoomed picture of a loop's locus.
QPoint PixelOfPoint(const char* numerator, const char* denominator, const char* maxGain,
                    vireo::Complex point) {
  vireo::LocusStore store;
  vireo::test_support::SweepFromText(numerator, denominator, "0", maxGain,
                                     vireo::PlotDensity::Normal, store);
  const vireo::PlotWindow window = vireo::FitPlotWindow(store.extents, 574, 422);
  const vireo::PixelPoint p = vireo::PixelOf(window, {}, point);
  return {p.x, p.y};
}

// A zoom into a band around a point of the locus.
void ZoomNearPole(MainWindowDriver& d, const char* numerator, const char* denominator,
                  const char* maxGain, vireo::Complex pole) {
  const QPoint p = PixelOfPoint(numerator, denominator, maxGain, pole);
  d.DragOnPicture(p - QPoint(40, 30), p + QPoint(40, 30));
}

}  // namespace

class DesignMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void overlaysToggledBackLeaveThePlainPicture_data() {
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<bool>("commaLocale");
    QTest::newRow("whole picture") << false << false;
    QTest::newRow("zoomed") << true << false;
    QTest::newRow("decimal comma") << false << true;
  }
  void overlaysToggledBackLeaveThePlainPicture() {
    QFETCH(bool, zoomed);
    QFETCH(bool, commaLocale);
    const vireo::test_support::CommaDesktop desktop(commaLocale);
    if (commaLocale && !desktop.active) QSKIP("no de_DE.UTF-8 locale");
    MainWindowDriver d;
    d.Calculate("1", "1 3 2 0", "0", "20");
    if (zoomed) {
      const QImage whole = d.Visible();
      ZoomNearPole(d, "1", "1 3 2 0", "20", {-1.0, 0.0});
      QVERIFY(d.Visible() != whole);  // magnified
    }
    const QImage plain = d.Visible();
    const auto listing = d.Listing();
    QCOMPARE(CountColor(plain, vireo::DampingGridColor), 0);
    QCOMPARE(CountColor(plain, vireo::NormalRulesColor), 0);

    d.Trigger("DampingGridMenu");
    QVERIFY(d.Action("DampingGridMenu")->isChecked());
    QVERIFY(CountColor(d.Visible(), vireo::DampingGridColor) > 200);
    d.Trigger("RootLocusRulesMenu");
    const int rules = CountColor(d.Visible(), vireo::NormalRulesColor);
    QVERIFY(rules > 50);
    QVERIFY(CountColor(d.Visible(), vireo::DampingGridColor) > 200);

    d.Trigger("DampingGridMenu");
    QCOMPARE(CountColor(d.Visible(), vireo::DampingGridColor), 0);
    QCOMPARE(CountColor(d.Visible(), vireo::NormalRulesColor), rules);
    d.Trigger("RootLocusRulesMenu");
    QCOMPARE(d.Visible(), plain);
    QCOMPARE(d.Listing(), listing);
  }

  // The squares of the selected gain (and its listing) stay over a redraw.
  void theSelectedGainStaysMarked() {
    MainWindowDriver d;
    d.Calculate("1", "1 3 2 0", "0", "20");
    d.SelectStep(40);
    const QImage marked = d.Visible();
    const auto listing = d.Listing();
    const int squares = CountColor(marked, vireo::colors::Fuchsia);
    QVERIFY(squares > 0);
    d.Trigger("DampingGridMenu");
    QCOMPARE(CountColor(d.Visible(), vireo::colors::Fuchsia), squares);
    d.Trigger("DampingGridMenu");
    QCOMPARE(d.Visible(), marked);
    QCOMPARE(d.Listing(), listing);
  }

  // An overlay switched on stays on: the next locus, and its zoom, are drawn with it.
  void anOverlayChosenBeforeACalculationIsDrawnWithIt() {
    MainWindowDriver d;
    d.Trigger("DampingGridMenu");
    QVERIFY(d.Action("DampingGridMenu")->isChecked());
    QVERIFY(AllWhite(d.Visible()));
    d.Calculate("1 20", "1 0.1 5");
    QVERIFY(CountColor(d.Visible(), vireo::DampingGridColor) > 200);
    const QImage whole = d.Visible();
    ZoomNearPole(d, "1 20", "1 0.1 5", "100", {-20.0, 0.0});
    QVERIFY(d.Visible() != whole);
    QVERIFY(CountColor(d.Visible(), vireo::DampingGridColor) > 200);
  }

  void theMenuIsLockedWhileAResponseIsShown() {
    MainWindowDriver d;
    d.Calculate("1", "1 3 2 0", "0", "20");
    d.SelectStep(40);
    QVERIFY(d.MenuEnabled("DesignMenu"));
    d.Click("StepBitBtn");
    QVERIFY(!d.MenuEnabled("DesignMenu"));
    d.Trigger("DampingGridMenu");
    QVERIFY(!d.Action("DampingGridMenu")->isChecked());
    d.Click("StepBitBtn");
    QVERIFY(d.MenuEnabled("DesignMenu"));
  }
};

QTEST_MAIN(DesignMenuTest)
#include "design_menu_test.moc"
