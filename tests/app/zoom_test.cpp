// The rubber-band zoom as a user drags it with the mouse on the locus picture.

#include <QApplication>
#include <QList>
#include <QRect>
#include <QTest>
#include <cstdlib>
#include <set>
#include <span>

#include "main_window_driver.h"
#include "plot/drawing/locus_drawing.h"
#include "plot/zoom.h"
#include "support/sweep_from_text.h"

using vireo::testing::MainWindowDriver;

namespace {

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

// Columns (rows) of the plot area (7, 7) - (507, 402) that hold a solid line of the colour:
// some of its pixels and not one white one. The dotted grid leaves white gaps; locus dots
// and marks may cover parts of an axis.
bool SolidLine(const vireo::Canvas& picture, vireo::Color color, QPoint start, QPoint step,
               int length) {
  int count = 0;
  for (QPoint p = start; length > 0; p += step, --length) {
    const vireo::Color pixel = picture.Pixel(p.x(), p.y());
    if (pixel == vireo::colors::White) return false;
    count += pixel == color ? 1 : 0;
  }
  return count >= 100;
}

std::set<int> SolidColumns(const vireo::Canvas& picture, vireo::Color color) {
  std::set<int> columns;
  for (int x = 7; x < 507; ++x) {
    if (SolidLine(picture, color, {x, 7}, {0, 1}, 395)) columns.insert(x);
  }
  return columns;
}

std::set<int> SolidRows(const vireo::Canvas& picture, vireo::Color color) {
  std::set<int> rows;
  for (int y = 7; y < 402; ++y) {
    if (SolidLine(picture, color, {7, y}, {1, 0}, 500)) rows.insert(y);
  }
  return rows;
}

// The middle of the lime pixels of the plot area, where the one zero or pole mark in view is
// centred; (-1, -1) when there is none.
QPoint MarkCentre(const vireo::Canvas& picture) {
  QRect box;
  for (int y = 7; y < 402; ++y) {
    for (int x = 7; x < 507; ++x) {
      if (picture.Pixel(x, y) == vireo::colors::Lime) box |= QRect(x, y, 1, 1);
    }
  }
  return box.isNull() ? QPoint(-1, -1)
                      : QPoint((box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2);
}

bool Near(int value, int expected, int tolerance) {
  return std::abs(value - expected) <= tolerance;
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
    d.DragOnPicture({300, 150}, {330, 213});
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    const vireo::PixelRect band{300, 150, 379, 213};
    QCOMPARE(d.Visible(), ExpectedZoomedPicture(band));
    QVERIFY(d.Visible() != before);

    // Once per calculation: a second drag changes nothing.
    const QImage zoomed = d.Visible();
    d.DragOnPicture({100, 100}, {200, 250});
    QCOMPARE(d.Visible(), zoomed);
    QCOMPARE(d.boxes.Count(), std::size_t(0));

    // Calculate restores the unzoomed picture and allows the zoom again.
    d.Click("CalcBitBtn");
    QCOMPARE(d.Visible(), before);
    d.DragOnPicture({300, 150}, {330, 213});
    QCOMPARE(d.Visible(), zoomed);
  }

  void theZoomDisablesUseDefaultUntilTheScanMoves() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    d.SelectStep(30);
    QVERIFY(d.Button("DefaultBitBtn")->isEnabled());
    d.DragOnPicture({300, 150}, {330, 213});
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
    d.DragOnPicture(from, to);
    if (text.isEmpty()) {
      QCOMPARE(d.boxes.Count(), std::size_t(0));
    } else {
      QCOMPARE(d.boxes.Count(), std::size_t(1));
      QCOMPARE(QString::fromStdString(d.boxes.Last().text), text);
      QCOMPARE(QString::fromStdString(d.boxes.Last().caption), caption);
      QCOMPARE(d.boxes.Last().flags, vireo::MB_ERROR);
    }
    QCOMPARE(d.Visible(), before);
    d.DragOnPicture({300, 150}, {330, 213});
    QVERIFY(d.Visible() != before);
  }

  // A press is a click until the mouse goes the platform's drag distance (Manhattan length)
  // from it; from there on it is a drag, even when it comes back.
  void aPressIsAClickUntilTheDragDistance_data() {
    const int distance = QApplication::startDragDistance();
    QTest::addColumn<QList<QPoint>>("path");  // the moves, the last one where it is released
    QTest::addColumn<QString>("text");
    QTest::newRow("two rows") << QList<QPoint>{{0, 2}} << "";
    QTest::newRow("one short, diagonally")
        << QList<QPoint>{{distance / 2, distance - 1 - distance / 2}} << "";
    QTest::newRow("the drag distance down: a band of no width")
        << QList<QPoint>{{0, distance}} << "No Locus Data is Contained in the Zoom Area";
    QTest::newRow("the drag distance and back to 1 row: a band too small")
        << QList<QPoint>{{1, distance - 1}, {1, 1}} << "Cannot Expand Further";
  }

  void aPressIsAClickUntilTheDragDistance() {
    QFETCH(QList<QPoint>, path);
    QFETCH(QString, text);
    QVERIFY(QApplication::startDragDistance() > 3);
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    const QImage before = d.Visible();
    QWidget* picture = d.Picture();
    const QPoint press(300, 150);
    QTest::mousePress(picture, Qt::LeftButton, {}, press);
    for (const QPoint& move : path) QTest::mouseMove(picture, press + move);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, press + path.last());
    if (text.isEmpty()) {
      QCOMPARE(d.boxes.Count(), std::size_t(0));
    } else {
      QCOMPARE(d.boxes.Count(), std::size_t(1));
      QCOMPARE(QString::fromStdString(d.boxes.Last().text), text);
    }
    QCOMPARE(d.Visible(), before);            // no band left behind
    d.DragOnPicture({300, 150}, {330, 213});  // the zoom is still available
    QVERIFY(d.Visible() != before);
  }

  void anEightRowBandIsAccepted() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    // The zero at -20 sits on the real axis; a band of 8 rows around it holds it.
    const QImage before = d.Visible();
    const QPoint zero = PixelOfDefaultLocusPoint({-20.0, 0.0});
    d.DragOnPicture(zero - QPoint(5, 4), zero + QPoint(5, 4));
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    QVERIFY(d.Visible() != before);
  }

  // After a zoom the scan marks the poles at their magnified places.
  void theScanHighlightsAtTheZoomedPositions() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    // A band around the upper open-loop pole, where the poles of the first steps lie.
    const QPoint pole = PixelOfDefaultLocusPoint({-0.05, 2.2355});
    d.DragOnPicture(pole - QPoint(40, 30), pole + QPoint(0, 33));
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
  // = 50), Z = 395/40 = 9.875, which fills the plot: column x and row y of the unzoomed
  // picture show on column 7 + Z·(x - 455) and row 7 + Z·(y - 150). The pole
  // -0.55 + j√24.6975 of gain 1 (step 25), unzoomed on column (-0.55 - m)·6.6993 + 14 =
  // 495.415 and row 204 - 6.6993·4.96966 = 170.707, then belongs on column 406.1 and row
  // 211.5. The scan truncates before it takes the offsets off: scale 66.155, real axis
  // trunc(204·Z) = 2014, right edge trunc(500·Z + 7) = 4944, shift trunc(4944 - 7 -
  // 0.98·495·Z) = 146; offsets 2014 - 7 - round(54·Z) = 1474 and 146 - round(-441·Z) =
  // 4501; the pole on trunc(71.8607·66.155 + 153 = 4906.98) - 4501 = 405 and
  // trunc(2014 - 66.155·4.96966) - 1474 = 211. Its mark is the 10 × 11 fuchsia square
  // about that pixel.
  void theZoomedMarkLandsOnTheHandWorkedPixel() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    d.DragOnPicture({505, 150}, {480, 190});
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    d.SelectStep(25);
    const QImage marked = d.Visible();
    const auto fuchsia = [&](int x, int y) { return (marked.pixel(x, y) & 0xFFFFFF) == 0xFF00FFu; };
    const int x = 405;
    const int y = 211;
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

  // The band's region fills the plot: what lay on column x and row y of the unzoomed
  // picture shows on column 7 + Z·(x - L) and row 7 + Z·(y - T), Z = 395 / (B - T). The
  // unzoomed positions are worked by hand from the plot window's fitting rules:
  //  - (s + 20)/(s² + 0.1s + 5), gains 0 to 100: the real span runs from the root at gain
  //    100, m = (-100.1 - √2000.01)/2 = -72.4107, to 0; scale 0.98·495/72.4107 = 6.69928;
  //    the locus moved right by trunc(507 - 492.1 - 7) = 7, so the imaginary axis lies on
  //    column 485.1 + 14 = 499.1 and the zero -20 on 52.4107·6.69928 + 14 = 365.11; the
  //    real axis on row 204; the upper pole -0.05 + j2.23551 on column 498.765, row 189.024.
  //  - 1/(s(s + 4)), gains 0 to 100: the poles -2 ± j√96 of gain 100 set the scale,
  //    0.98·390/(2√96) = 19.5041; the locus, 4 units wide, moves right by trunc(507 - 85.02
  //    - 7) = 414: the pole -4 on column 421, the pole 0 and the imaginary axis on 499.016.
  // Expected, hand-worked: the column of the imaginary axis (-1: out of view), the row of
  // the real axis (-1: out of view), the centre of the one mark in view.
  void theBandFillsThePlot_data() {
    QTest::addColumn<QString>("numerator");
    QTest::addColumn<QString>("denominator");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("imaginaryAxis");
    QTest::addColumn<int>("realAxis");
    QTest::addColumn<QPoint>("mark");
    // Band (490, 185) - (500, 193), Z = 49.375: the axis on 7 + Z·9.1 = 456.3; the pole on
    // 7 + Z·8.765 = 439.8, 7 + Z·4.024 = 205.7; the real axis 19 rows below the band.
    QTest::newRow("default function, strongest zoom at the upper pole")
        << "1 20"
        << "1 0.1 5" << QPoint(490, 185) << QPoint(500, 193) << 456 << -1 << QPoint(439, 205);
    // Band (340, 180) - (390, 220), Z = 9.875: the zero on 7 + Z·25.11 = 255.0, the real
    // axis on 7 + Z·24 = 244, below the middle.
    QTest::newRow("default function, off-centre band at the zero")
        << "1 20"
        << "1 0.1 5" << QPoint(340, 180) << QPoint(380, 220) << -1 << 244 << QPoint(255, 244);
    // Left and up 30 rows from (505, 210): band (468, 180) - (505, 210), Z = 13.1667: the
    // imaginary axis and the pole on 7 + Z·31.016 = 415.4, the real axis on 7 + Z·24 = 323.
    QTest::newRow("K/(s(s + 4)), small band around the origin")
        << "1"
        << "1 4 0" << QPoint(505, 210) << QPoint(480, 180) << 415 << 323 << QPoint(415, 323);
    // Left and down 40 rows from (440, 190): band (390, 190) - (440, 230), Z = 9.875: the
    // pole -4 on 7 + Z·31 = 313.1, the real axis on 7 + Z·14 = 145.25, above the middle.
    QTest::newRow("K/(s(s + 4)), off-centre band at the pole -4")
        << "1"
        << "1 4 0" << QPoint(440, 190) << QPoint(420, 230) << -1 << 145 << QPoint(313, 145);
  }

  void theBandFillsThePlot() {
    QFETCH(QString, numerator);
    QFETCH(QString, denominator);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, imaginaryAxis);
    QFETCH(int, realAxis);
    QFETCH(QPoint, mark);
    MainWindowDriver d;
    d.Calculate(numerator, denominator);
    d.DragOnPicture(from, to);
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    const vireo::Canvas& zoomed = d.Picture()->Picture();

    const std::set<int> columns = SolidColumns(zoomed, vireo::colors::Red);
    const std::set<int> rows = SolidRows(zoomed, vireo::colors::Red);
    if (imaginaryAxis < 0) {
      QVERIFY2(columns.empty(), "an axis where none belongs");
    } else {
      QCOMPARE(columns.size(), std::size_t(1));
      QVERIFY2(Near(*columns.begin(), imaginaryAxis, 1),
               qPrintable(QString("imaginary axis on column %1").arg(*columns.begin())));
    }
    if (realAxis < 0) {
      QVERIFY2(rows.empty(), "an axis where none belongs");
    } else {
      QCOMPARE(rows.size(), std::size_t(1));
      QVERIFY2(Near(*rows.begin(), realAxis, 1),
               qPrintable(QString("real axis on row %1").arg(*rows.begin())));
    }
    const QPoint centre = MarkCentre(zoomed);
    QVERIFY2(Near(centre.x(), mark.x(), 2) && Near(centre.y(), mark.y(), 2),
             qPrintable(QString("mark centred on %1, %2").arg(centre.x()).arg(centre.y())));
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
