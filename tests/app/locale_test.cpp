// A desktop whose locale writes numbers with a decimal comma changes nothing the main
// window shows: the listings of the zeros and poles and of a marked step, the tick labels
// of the picture and the working copies read exactly as under the "C" locale.

#include <QLocale>
#include <QTest>
#include <clocale>

#include "app/expected_locus.h"
#include "app/main_window_driver.h"

using vireo::testing::MainWindowDriver;

namespace {

// Fractional coefficients and limits, a pair of poles nearest the imaginary axis so the
// damping estimate is listed too, and a default gain of 0.5 inside the range.
constexpr const char* Numerator = "0.5 0.25";
constexpr const char* Denominator = "1 3 2.5 3.125";
constexpr const char* MinGain = "0.5";
constexpr const char* MaxGain = "12.5";
constexpr int MarkedStep = 2;

// What the window shows for one calculation and one marked step.
struct Shown {
  std::vector<std::string> zerosAndPoles;
  QImage locus;
  std::vector<std::string> marked;
  QImage markedLocus;
  QString numeratorCopy;
  QString denominatorCopy;
  QString defaultGain;
  std::size_t boxes = 0;
};

// Runs the same calculation in a new window, as the user would, under the process's
// current locale.
Shown CalculateAndMark() {
  MainWindowDriver window;
  window.Calculate(Numerator, Denominator, MinGain, MaxGain);
  Shown shown;
  shown.zerosAndPoles = window.Listing();
  shown.locus = window.Visible().copy();
  shown.numeratorCopy = window.Edit("NumEdit")->text();
  shown.denominatorCopy = window.Edit("DenEdit")->text();
  shown.defaultGain = window.Edit("DefaultGainEdit")->text();
  window.Click("YesRadioButton");
  window.SelectStep(MarkedStep);
  shown.marked = window.Listing();
  shown.markedLocus = window.Visible().copy();
  shown.boxes = window.boxes.Count();
  return shown;
}

bool HasLineWith(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Sets the C library's and Qt's locale; false when the system lacks the C library's one.
bool UseLocale(const char* name, const QLocale& qtLocale) {
  if (std::setlocale(LC_ALL, name) == nullptr) return false;
  QLocale::setDefault(qtLocale);
  return true;
}

}  // namespace

class LocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
  }

  void commaDecimalDesktopShowsTheSameTexts() {
    QVERIFY(UseLocale("C", QLocale::c()));
    const Shown c = CalculateAndMark();
    // The run under C is itself right, and its texts have decimal points to lose.
    QCOMPARE(c.boxes, std::size_t(0));
    const vireo::testing::ExpectedLocus expected(Numerator, Denominator, MinGain, MaxGain);
    QCOMPARE(c.locus, expected.Clean());
    QVERIFY(HasLineWith(c.zerosAndPoles, " ZEROS:"));
    QVERIFY(HasLineWith(c.marked, " DAMPING FACTOR = 0."));
    QCOMPARE(c.numeratorCopy, QString("1.0 0.5 "));
    QCOMPARE(c.denominatorCopy, QString("1.0 3 2.5 3.125 "));
    QCOMPARE(c.defaultGain, QString(" 0.50000000"));

    // As a German desktop sets it up before the program starts; both the C library and
    // Qt must now really write a decimal comma.
    QVERIFY2(UseLocale("de_DE.UTF-8", QLocale(QLocale::German)),
             "the locale de_DE.UTF-8 is not installed (scripts/install-deps makes it)");
    QCOMPARE(vireo::testing::CFormat("%.1f", 0.5), std::string("0,5"));
    QCOMPARE(QLocale().toString(0.5), QString("0,5"));
    const Shown german = CalculateAndMark();

    QCOMPARE(german.boxes, std::size_t(0));
    QCOMPARE(german.zerosAndPoles, c.zerosAndPoles);
    QCOMPARE(german.marked, c.marked);
    QCOMPARE(german.numeratorCopy, c.numeratorCopy);
    QCOMPARE(german.denominatorCopy, c.denominatorCopy);
    QCOMPARE(german.defaultGain, c.defaultGain);
    QCOMPARE(german.locus, c.locus);  // the tick labels are part of the picture
    QCOMPARE(german.markedLocus, c.markedLocus);
  }
};

QTEST_MAIN(LocaleTest)
#include "locale_test.moc"
