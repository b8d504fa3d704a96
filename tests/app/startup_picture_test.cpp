// The start-up picture: its size, the version drawn from the text passed in, and the locus
// of the start-up function drawn as a calculation draws it.

#include <QTest>

#include "app/expected_locus.h"
#include "app/startup_picture.h"
#include "plot/label_row_checks.h"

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

  // The locus is narrow here, so its grid columns stand closer than a label is wide. Read
  // from the pixels, every label that shows is whole and clear of its neighbours.
  void realAxisLabelsDoNotRunTogether() {
    using vireo::testing_support::ExpectedLabel;
    const QImage picture = vireo::MakeStartupPicture("6.3.1.0 - 32 Bits");
    vireo::Canvas locus;
    locus.CopyFrom(picture.copy(LocusLeft, LocusTop, picture.width() - LocusLeft - 8,
                                picture.height() - 2 * LocusTop));
    const int labelTop = locus.Height() - 18;
    // Grid lines and the imaginary axis, rightmost; dotted lines show half their pixels.
    const std::vector<int> columns =
        vireo::testing_support::ColumnsWithLines(locus, 0, labelTop, vireo::colors::Red, 150);
    // By hand: at gain 100 the poles are the roots of s^2 + 100.1 s + 2005, the leftmost at
    // -(100.1 + sqrt(2000.01)) / 2 = -72.41; the locus stays within |im| < 20.1, so the real
    // span 72.41 sets the grid step 72.41 / 6 = 12.07, and six lines lie left of the axis.
    const std::vector<std::string> texts = {"0",        "-1.2E+01", "-2.4E+01", "-3.6E+01",
                                            "-4.8E+01", "-6.0E+01", "-7.2E+01"};
    QCOMPARE(columns.size(), texts.size());
    std::vector<ExpectedLabel> labels;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      labels.push_back({columns[columns.size() - 1 - i], texts[i]});
    }
    const auto reading =
        vireo::testing_support::ReadLabelRow(locus, labelTop, labels, vireo::colors::Red);
    QVERIFY2(reading.fault.empty(), reading.fault.c_str());
    // Every other label: each is left out where it would cover the one drawn before it, and
    // the last would start left of the picture.
    QCOMPARE(reading.shown, (std::vector<std::string>{"-6.0E+01", "-3.6E+01", "-1.2E+01", "0"}));
  }
};

QTEST_MAIN(StartupPictureTest)
#include "startup_picture_test.moc"
