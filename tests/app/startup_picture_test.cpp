// The start-up picture: its size, the version drawn from the text passed in, and the locus
// of the start-up function drawn as a calculation draws it.

#include <QtTest>

#include "app/expected_locus.h"
#include "app/startup_picture.h"

namespace {

// Where the picture shows its locus: the right part, inside an 8-pixel margin.
constexpr int LocusLeft = 232;
constexpr int LocusTop = 8;

}  // namespace

class StartupPictureTest : public QObject {
  Q_OBJECT

 private slots:
  void hasThePlotAreaSize() {
    const QImage picture = vireo::MakeStartupPicture("6.3.1.0 - 32 Bits");
    QCOMPARE(picture.size(), QSize(573, 421));
    QVERIFY(!picture.isNull());
  }

  // The version is drawn from the text passed in, not baked into the picture.
  void showsTheVersionPassedIn() {
    const QImage a = vireo::MakeStartupPicture("6.3.1.0 - 32 Bits");
    const QImage b = vireo::MakeStartupPicture("7.0");
    QCOMPARE(a, vireo::MakeStartupPicture("6.3.1.0 - 32 Bits"));
    QVERIFY(a != b);
  }

  // The locus of (s + 20) / (s^2 + 0.1 s + 5) over gains 0 to 100, swept, fitted and
  // drawn here by the calculation's own code, is the picture's right part pixel for pixel.
  void showsTheStartupFunctionsLocus() {
    const QImage picture = vireo::MakeStartupPicture("6.3.1.0 - 32 Bits");
    const int width = picture.width() - LocusLeft - 8;
    const int height = picture.height() - 2 * LocusTop;
    vireo::LocusStore store;
    const auto sweep = vireo::test_support::SweepFromText("1 20", "1 0.1 5", "0", "100",
                                                          vireo::PlotDensity::Normal, store);
    QVERIFY(sweep.result.lastStep > 0);
    vireo::Canvas locus(width, height);
    vireo::LocusExtents extents = store.extents;
    vireo::DrawLocusPicture(locus, vireo::FitPlotWindow(extents, width, height), {}, store,
                            std::span(sweep.result.openLoop.zeros).first(1),
                            std::span(sweep.result.openLoop.poles).first(2), true);
    QCOMPARE(picture.copy(LocusLeft, LocusTop, width, height), locus.Image());
  }
};

QTEST_MAIN(StartupPictureTest)
#include "startup_picture_test.moc"
