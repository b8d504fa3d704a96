// The rubber-band zoom as a user drags it with the mouse on the locus picture.

#include <QTest>
#include <span>

#include "main_window_driver.h"
#include "plot/drawing/locus_drawing.h"
#include "plot/zoom.h"
#include "support/sweep_from_text.h"

using vireo::testing::MainWindowDriver;

namespace {

// A press, one move and a release on the locus picture.
void Drag(MainWindowDriver& d, QPoint from, QPoint to) {
  QWidget* picture = d.Picture();
  QTest::mousePress(picture, Qt::LeftButton, {}, from);
  QTest::mouseMove(picture, (from + to) / 2);
  QTest::mouseMove(picture, to);
  QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
}

// Where a point of the default function's locus lies on the unzoomed picture.
QPoint PixelOfDefaultLocusPoint(vireo::Complex point) {
  vireo::LocusStore store;
  vireo::test_support::SweepFromText("1 20", "1 0.1 5", "0", "100", vireo::PlotDensity::Normal,
                                     store);
  const vireo::PlotWindow window = vireo::FitPlotWindow(store.extents, 574, 422);
  const vireo::PixelPoint p = vireo::PixelOf(window, {}, point);
  return {p.x, p.y};
}

// The default function's locus magnified into `band`, drawn independently of the window.
QImage ExpectedZoomedPicture(const vireo::PixelRect& band) {
  vireo::LocusStore store;
  const auto sweep = vireo::test_support::SweepFromText("1 20", "1 0.1 5", "0", "100",
                                                        vireo::PlotDensity::Normal, store);
  const vireo::PlotWindow window = vireo::FitPlotWindow(store.extents, 574, 422);
  const double factor = vireo::ZoomFactorFor(window, 1.0, band);
  const vireo::ZoomedPlot zoomed = vireo::ZoomPlotWindow(window, band, factor);
  vireo::Canvas canvas(574, 422);
  vireo::DrawZoomedLocusPicture(canvas, zoomed.window, zoomed.zoom, store,
                                std::span(sweep.result.openLoop.zeros).first(1),
                                std::span(sweep.result.openLoop.poles).first(2), true);
  return canvas.Image();
}

}  // namespace

class ZoomTest : public QObject {
  Q_OBJECT

 private slots:
  void dragZoomsIntoTheBandOnce() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    const QImage before = d.Visible();
    // Right and down from (300, 150) by 63 rows: the band is 79 columns wide.
    Drag(d, {300, 150}, {330, 213});
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    const vireo::PixelRect band{300, 150, 379, 213};
    QCOMPARE(d.Visible(), ExpectedZoomedPicture(band));
    QVERIFY(d.Visible() != before);

    // Once per calculation: a second drag changes nothing.
    const QImage zoomed = d.Visible();
    Drag(d, {100, 100}, {200, 250});
    QCOMPARE(d.Visible(), zoomed);
    QCOMPARE(d.boxes.Count(), std::size_t(0));

    // Calculate restores the unzoomed picture and allows the zoom again.
    d.Click("CalcBitBtn");
    QCOMPARE(d.Visible(), before);
    Drag(d, {300, 150}, {330, 213});
    QCOMPARE(d.Visible(), zoomed);
  }

  void theZoomDisablesUseDefaultUntilTheScanMoves() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    d.SelectStep(30);
    QVERIFY(d.Button("DefaultBitBtn")->isEnabled());
    Drag(d, {300, 150}, {330, 213});
    QVERIFY(!d.Button("DefaultBitBtn")->isEnabled());
    d.SelectStep(31);
    QVERIFY(d.Button("DefaultBitBtn")->isEnabled());
  }

  void bandsThatAreRefused_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("click without movement") << QPoint(300, 150) << QPoint(300, 150) << ""
                                            << "";
    QTest::newRow("horizontal drag") << QPoint(300, 150) << QPoint(380, 150) << ""
                                     << "";
    QTest::newRow("vertical drag: no width")
        << QPoint(300, 150) << QPoint(300, 250) << "No Locus Data is Contained in the Zoom Area"
        << "ZOOM ERROR";
    QTest::newRow("7 rows: beyond 50 times")
        << QPoint(300, 150) << QPoint(320, 157) << "Cannot Expand Further"
        << "";
    QTest::newRow("empty corner of the plot")
        << QPoint(20, 20) << QPoint(60, 60) << "No Locus Data is Contained in the Zoom Area"
        << "ZOOM ERROR";
  }

  // A refused band leaves the picture as it was, and the user can drag again.
  void bandsThatAreRefused() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    const QImage before = d.Visible();
    Drag(d, from, to);
    if (text.isEmpty()) {
      QCOMPARE(d.boxes.Count(), std::size_t(0));
    } else {
      QCOMPARE(d.boxes.Count(), std::size_t(1));
      QCOMPARE(QString::fromStdString(d.boxes.Last().text), text);
      QCOMPARE(QString::fromStdString(d.boxes.Last().caption), caption);
      QCOMPARE(d.boxes.Last().flags, vireo::MB_ERROR);
    }
    QCOMPARE(d.Visible(), before);
    Drag(d, {300, 150}, {330, 213});
    QVERIFY(d.Visible() != before);
  }

  void anEightRowBandIsAccepted() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    // The zero at -20 sits on the real axis; a band of 8 rows around it holds it.
    const QImage before = d.Visible();
    const QPoint zero = PixelOfDefaultLocusPoint({-20.0, 0.0});
    Drag(d, zero - QPoint(5, 4), zero + QPoint(5, 4));
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    QVERIFY(d.Visible() != before);
  }

  // After a zoom the scan marks the poles at their magnified places.
  void theScanHighlightsAtTheZoomedPositions() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    // A band around the upper open-loop pole, where the poles of the first steps lie.
    const QPoint pole = PixelOfDefaultLocusPoint({-0.05, 2.2355});
    Drag(d, pole - QPoint(40, 30), pole + QPoint(0, 33));
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    const QImage zoomed = d.Visible();
    d.SelectStep(1);
    const QImage marked = d.Visible();
    int changed = 0;
    for (int y = 0; y < marked.height(); ++y) {
      for (int x = 0; x < marked.width(); ++x) {
        if (marked.pixel(x, y) != zoomed.pixel(x, y)) {
          ++changed;
          QCOMPARE(marked.pixel(x, y) & 0xFFFFFF, 0xFF00FFu);  // fuchsia squares only
        }
      }
    }
    QVERIFY(changed > 0);
  }

  // The zoom worked by hand on the default function's picture. Unzoomed: the real span
  // runs from the root at gain 100, m = (-100.1 - √2000.01)/2, to 0; scale 0.98·495/-m =
  // 6.6993; the locus moved right by 7; the real axis at row 204. Dragging left and down
  // 40 rows from (505, 150) makes the band (455, 150) - (505, 190) (width trunc(40·500/395)
  // = 50), Z = 395/40 = 9.875: scale 66.155, real axis trunc(204·Z) = 2014, offsets
  // trunc(148·Z) = 1461 and trunc(453·Z) = 4473, right edge trunc(500·Z + 7) = 4944, shift
  // trunc(4944 - 7 - 0.98·495·Z) = 146. The pole -0.55 + j√24.6975 of gain 1 (step 25) then
  // lies at column trunc((-0.55 - m)·66.155 + 7 + 146 - 4473) = 433 and row
  // trunc(2014 - 66.155·4.9697 - 1461) = 224, and its mark is the 10 × 11 fuchsia square
  // about it.
  void theZoomedMarkLandsOnTheHandWorkedPixel() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    Drag(d, {505, 150}, {480, 190});
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    d.SelectStep(25);
    const QImage marked = d.Visible();
    const auto fuchsia = [&](int x, int y) { return (marked.pixel(x, y) & 0xFFFFFF) == 0xFF00FFu; };
    const int x = 433;
    const int y = 224;
    QVERIFY(fuchsia(x, y));
    QVERIFY(fuchsia(x - 5, y - 5));
    QVERIFY(fuchsia(x + 4, y - 5));
    QVERIFY(fuchsia(x - 5, y + 5));
    QVERIFY(fuchsia(x + 4, y + 5));
    QVERIFY(!fuchsia(x - 6, y));
    QVERIFY(!fuchsia(x + 5, y));
    QVERIFY(!fuchsia(x, y - 6));
    QVERIFY(!fuchsia(x, y + 6));
  }

  void releasingElsewhereLeavesNoBand() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    const QImage before = d.Visible();
    QWidget* picture = d.Picture();
    QTest::mousePress(picture, Qt::LeftButton, {}, {200, 300});
    QTest::mouseMove(picture, {220, 303});
    QTest::mouseRelease(picture, Qt::LeftButton, {}, {200, 300});
    QCOMPARE(d.Visible(), before);
  }
};

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
