// Design > Compensator as a user works it: elements added and typed in the dialog, presets,
// a mark dragged on the locus, undo and redo, Copy C(s). The compensated window must show
// what a window shows for the same loop typed out by hand (expanded in this test), apart from
// the compensator's own marks.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <optional>
#include <vector>

#include "app/main_window_driver.h"
#include "format/number_format.h"
#include "platform/design_checks.h"
#include "support/comma_desktop.h"

using vireo::testing::MainWindowDriver;

namespace {

// K / (s (s + 1)(s + 5)), the plant of a lead design.
constexpr const char* PlantNumerator = "1";
constexpr const char* PlantDenominator = "1 6 5 0";

// The compensator's marks are drawn in orange in the normal scheme; nothing else there is.
constexpr QRgb MarkOrange = 0xFFFF8000u;

// The rows of the dialog's Add list.
enum AddKind { RealZero = 0, RealPole = 1, ZeroPair = 2, PolePair = 3 };

std::vector<double> Multiply(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> product(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) product[i + j] += a[i] * b[j];
  }
  return product;
}

QString Line(const std::vector<double>& coefficients) {
  QStringList words;
  for (const double c : coefficients) words << QString::fromStdString(vireo::FormatRoundTrip(c));
  return words.join(' ');
}

// The orange pixels of a picture, and the pixels within `reach` of one of them.
std::vector<QPoint> OrangePixels(const QImage& image) {
  std::vector<QPoint> orange;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == MarkOrange) orange.emplace_back(x, y);
    }
  }
  return orange;
}

bool NearAny(const std::vector<QPoint>& points, QPoint p, int reach) {
  for (const QPoint& q : points) {
    if (std::abs(q.x() - p.x()) <= reach && std::abs(q.y() - p.y()) <= reach) return true;
  }
  return false;
}

// The pixels where two pictures differ, leaving out those near a compensator mark of the
// first (where the second has the plant's mark instead).
int DifferencesOffTheMarks(const QImage& compensated, const QImage& typed) {
  const std::vector<QPoint> orange = OrangePixels(compensated);
  int differences = 0;
  for (int y = 0; y < typed.height(); ++y) {
    for (int x = 0; x < typed.width(); ++x) {
      if (compensated.pixel(x, y) != typed.pixel(x, y) && !NearAny(orange, {x, y}, 9)) {
        ++differences;
      }
    }
  }
  return differences;
}

// The centre of a compensator mark within a box, from the top row of its orange pixels: the
// squares drawn on the selected poles may cover the rest of it.
QPoint MarkCentre(const QImage& image, QRect within) {
  int top = image.height();
  for (const QPoint& p : OrangePixels(image)) {
    if (within.contains(p)) top = std::min(top, p.y());
  }
  int left = image.width(), right = -1;
  for (const QPoint& p : OrangePixels(image)) {
    if (within.contains(p) && p.y() == top)
      left = std::min(left, p.x()), right = std::max(right, p.x());
  }
  if (right < 0) return {-1, -1};
  // A square's top edge is 6 pixels above its centre, a diamond's tip 8.
  const bool tip = right - left < 4;
  return {(left + right) / 2, top + (tip ? 8 : 6)};
}

// The table's editor commits by a queued call, and the dialog answers an edit once the
// editor has closed: the messages of both rounds are let run, as the event loop would.
void Settle() {
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

// The dialog, opened from the Design menu, and its controls.
struct Form {
  explicit Form(MainWindowDriver& d) : d(d) {
    d.Trigger("CompensatorMenu");
    dialog = d.Window().findChild<QDialog*>("CompensatorForm");
  }
  template <typename Control>
  Control* Find(const char* name) const {
    return dialog->findChild<Control*>(QString::fromLatin1(name));
  }
  QTableWidget* Table() const { return Find<QTableWidget>("ElementsTable"); }
  // Ctrl+Z or Ctrl+Y pressed in the dialog.
  void Press(Qt::Key key) const {
    QApplication::setActiveWindow(dialog);
    Table()->setFocus();
    QTest::keyClick(Table(), key, Qt::ControlModifier);
  }
  void Click(const char* button) const {
    QWidget* w = Find<QWidget>(button);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  }
  void Add(AddKind kind) const {
    Find<QComboBox>("AddKindCombo")->setCurrentIndex(kind);
    Click("AddButton");
  }
  // Types into a cell as a user does: F2 opens its editor, Enter commits.
  void TypeInCell(int row, int column, const QString& text) const {
    QApplication::setActiveWindow(dialog);
    QTableWidget* table = Table();
    table->setFocus();
    table->setCurrentCell(row, column);
    QTest::keyClick(table, Qt::Key_F2);
    QWidget* editor = dialog->focusWidget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
  }
  void TypeGain(const QString& text) const {
    QApplication::setActiveWindow(dialog);
    QLineEdit* gain = Find<QLineEdit>("GainEdit");
    gain->setFocus();
    QTest::keyClick(gain, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(gain, text);
    QTest::keyClick(gain, Qt::Key_Return);
    Settle();
  }
  QString Cell(int row, int column) const { return Table()->item(row, column)->text(); }
  int Rows() const { return Table()->rowCount(); }

  MainWindowDriver& d;
  QDialog* dialog = nullptr;
};

// A real element added and typed in: σ in the row's first value column.
void AddReal(const Form& form, AddKind kind, const QString& sigma) {
  form.Add(kind);
  form.TypeInCell(form.Rows() - 1, 1, sigma);
}

void AddPair(const Form& form, AddKind kind, const QString& sigma, const QString& omega) {
  form.Add(kind);
  form.TypeInCell(form.Rows() - 1, 1, sigma);
  form.TypeInCell(form.Rows() - 1, 2, omega);
}

// What a window shows of one calculation: the picture and the listing fresh, at two steps
// of the sweep, and the step response of the second.
struct Shown {
  QImage fresh;
  std::vector<std::string> freshListing;
  std::vector<std::string> step10;
  std::vector<std::string> step40;
  QImage picture40;
  QImage stepResponse;
};

Shown Look(MainWindowDriver& d) {
  Shown shown;
  shown.fresh = d.Visible().copy();
  shown.freshListing = d.Listing();
  d.SelectStep(10);
  shown.step10 = d.Listing();
  d.SelectStep(40);
  shown.step40 = d.Listing();
  shown.picture40 = d.Visible().copy();
  d.Click("StepBitBtn");
  shown.stepResponse = d.Visible().copy();
  d.Click("StepBitBtn");
  return shown;
}

// The lines of `listing` from the first of the zeros and poles on.
std::vector<std::string> FromRoots(const std::vector<std::string>& listing) {
  for (std::size_t i = 0; i < listing.size(); ++i) {
    if (listing[i] == " ZEROS:" || listing[i] == " OPEN-LOOP POLES:") {
      return {listing.begin() + long(i), listing.end()};
    }
  }
  return {};
}

// Ctrl+Z or Ctrl+Y pressed in the main window, which the user has clicked into first.
void PressInWindow(MainWindowDriver& d, Qt::Key key) {
  QApplication::setActiveWindow(&d.Window());
  d.PressKey("GainScrollBar", key, Qt::ControlModifier);
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

class CompensatorWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { QApplication::clipboard()->clear(); }

  // A lead, a complex pair and a gain factor typed in the dialog give the locus, listings
  // and step response of the loop typed out whole.
  void compensatedLoopEqualsTheLoopTyped_data() {
    QTest::addColumn<int>("elements");
    QTest::newRow("lead (s + 2)/(s + 10)") << 0;
    QTest::newRow("zero pair s^2 + 2s + 5, gain 3") << 1;
    QTest::newRow("pole pair, zero, gain 0.5") << 2;
  }
  void compensatedLoopEqualsTheLoopTyped() {
    QFETCH(int, elements);
    std::vector<double> numerator{1};
    std::vector<double> denominator{1, 6, 5, 0};
    MainWindowDriver compensated;
    compensated.Calculate(PlantNumerator, PlantDenominator, "0", "200");
    Form form(compensated);
    QVERIFY(form.dialog != nullptr && form.dialog->isVisible());
    if (elements == 0) {
      AddReal(form, RealZero, "-2");
      AddReal(form, RealPole, "-10");
      numerator = Multiply(numerator, {1, 2});
      denominator = Multiply(denominator, {1, 10});
    } else if (elements == 1) {
      AddPair(form, ZeroPair, "-1", "2");
      form.TypeGain("3");
      numerator = Multiply(numerator, {3, 6, 15});
    } else {
      AddReal(form, RealZero, "-3");
      AddPair(form, PolePair, "-4", "3");
      form.TypeGain("0.5");
      numerator = Multiply(numerator, {0.5, 1.5});
      denominator = Multiply(denominator, {1, 8, 25});
    }
    QCOMPARE(compensated.boxes.Count(), std::size_t(0));
    const Shown withCompensator = Look(compensated);

    MainWindowDriver typed;
    typed.Calculate(Line(numerator), Line(denominator), "0", "200");
    const Shown expected = Look(typed);

    QCOMPARE(FromRoots(withCompensator.freshListing), FromRoots(expected.freshListing));
    QVERIFY(HasLine(withCompensator.freshListing, " COMPENSATOR C(s):"));
    QVERIFY(!HasLine(expected.freshListing, " COMPENSATOR C(s):"));
    QCOMPARE(withCompensator.step10, expected.step10);
    QCOMPARE(withCompensator.step40, expected.step40);
    QCOMPARE(withCompensator.stepResponse, expected.stepResponse);
    QVERIFY(!OrangePixels(withCompensator.fresh).empty());
    QCOMPARE(DifferencesOffTheMarks(withCompensator.fresh, expected.fresh), 0);
    QCOMPARE(DifferencesOffTheMarks(withCompensator.picture40, expected.picture40), 0);
  }

  // In the black scheme the compensator's zero is told from the plant's by its shape: the
  // pictures of the compensated loop and of the loop typed differ at that mark alone.
  void theBlackSchemeTellsTheMarksApartByShape() {
    MainWindowDriver compensated;
    compensated.Click("BlackColorRadioButton");
    compensated.Calculate(PlantNumerator, PlantDenominator, "0", "200");
    Form form(compensated);
    AddReal(form, RealZero, "-2");
    MainWindowDriver typed;
    typed.Click("BlackColorRadioButton");
    typed.Calculate("1 2", PlantDenominator, "0", "200");
    const QImage a = compensated.Visible();
    const QImage b = typed.Visible();
    QRect differing;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        if (a.pixel(x, y) != b.pixel(x, y)) differing |= QRect(x, y, 1, 1);
      }
    }
    QVERIFY(!differing.isEmpty());
    QVERIFY2(differing.width() <= 17 && differing.height() <= 17, "more differs than one mark");
    QVERIFY(OrangePixels(a).empty());
  }

  // Each preset inserted into an empty compensator: the window equals the loop typed with
  // the element the dialog then lists.
  void presetsInsertTheirElement_data() {
    QTest::addColumn<int>("preset");
    QTest::addColumn<QStringList>("rows");  // the kinds of element each preset brings
    QTest::newRow("lead") << 0 << QStringList{"Zero", "Pole"};
    QTest::newRow("lag") << 1 << QStringList{"Zero", "Pole"};
    QTest::newRow("PI") << 2 << QStringList{"Zero", "Pole"};
    QTest::newRow("PD") << 3 << QStringList{"Zero"};
    QTest::newRow("PID") << 4 << QStringList{"Zero", "Zero", "Pole"};
    QTest::newRow("notch") << 5 << QStringList{"Zero pair", "Pole", "Pole"};
  }
  void presetsInsertTheirElement() {
    QFETCH(int, preset);
    QFETCH(QStringList, rows);
    MainWindowDriver d;
    d.Calculate("1", "1 11 40 50 0", "0", "50");  // s (s + 5)(s^2 + 6 s + 10)
    Form form(d);
    auto* presets = form.Find<QComboBox>("PresetCombo");
    presets->setCurrentIndex(preset);
    const QString explanation = form.Find<QLabel>("ExplanationLabel")->text();
    QVERIFY(explanation.startsWith(presets->currentText() + ":"));
    form.Click("InsertPresetButton");
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    QStringList kinds;
    for (int row = 0; row < form.Rows(); ++row) kinds << form.Cell(row, 0);
    QCOMPARE(kinds, rows);
    // The loop by hand from the rows and the gain shown.
    std::vector<double> numerator{form.Find<QLineEdit>("GainEdit")->text().toDouble()};
    std::vector<double> denominator{1, 11, 40, 50, 0};
    for (int row = 0; row < form.Rows(); ++row) {
      const QString kind = form.Cell(row, 0);
      const double sigma = form.Cell(row, 1).toDouble();
      std::vector<double> factor{1, -sigma};
      if (kind.endsWith("pair")) {
        const double omega = form.Cell(row, 2).toDouble();
        factor = {1, -2 * sigma, sigma * sigma + omega * omega};
      }
      (kind.startsWith("Zero") ? numerator : denominator) =
          Multiply(kind.startsWith("Zero") ? numerator : denominator, factor);
    }
    const Shown withPreset = Look(d);
    MainWindowDriver typed;
    typed.Calculate(Line(numerator), Line(denominator), "0", "50");
    const Shown expected = Look(typed);
    QCOMPARE(FromRoots(withPreset.freshListing), FromRoots(expected.freshListing));
    QCOMPARE(withPreset.step40, expected.step40);
    // Another preset keeps its own explanation.
    presets->setCurrentIndex((preset + 1) % 6);
    QVERIFY(form.Find<QLabel>("ExplanationLabel")->text() != explanation);
  }

  // A press on the zero's mark, moves and a release: the mark follows the mouse, the dialog
  // gives the zero where it was let go, and the locus is that of the loop with it.
  void dragMovesTheMarkTheDialogAndTheLocus() {
    MainWindowDriver d;
    d.Calculate(PlantNumerator, PlantDenominator, "0", "200");
    Form form(d);
    AddReal(form, RealZero, "-3");
    d.SelectStep(30);
    const QImage before = d.Visible().copy();
    const QPoint mark = MarkCentre(before, before.rect());
    QVERIFY(mark.x() > 0);
    const QPoint release = mark + QPoint(25, 0);
    QWidget* picture = d.Picture();
    QTest::mousePress(picture, Qt::LeftButton, {}, mark);
    QTest::mouseMove(picture, mark + QPoint(8, 3));
    QTest::mouseMove(picture, mark + QPoint(16, -2));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, release);
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    const double sigma = form.Cell(0, 1).toDouble();
    QVERIFY2(sigma > -3, qPrintable(form.Cell(0, 1)));
    const QImage after = d.Visible().copy();
    const QPoint moved = MarkCentre(after, after.rect());
    QVERIFY2(std::abs(moved.x() - release.x()) <= 1 && std::abs(moved.y() - mark.y()) <= 1,
             "the mark is not where it was let go");
    // The loop with the zero let go, typed out: the same poles at the step selected.
    MainWindowDriver typed;
    typed.Calculate(Line({1, -sigma}), PlantDenominator, "0", "200");
    typed.SelectStep(30);
    QCOMPARE(d.SelectedStep(), 30);
    QCOMPARE(d.Listing(), typed.Listing());
    // One drag is one change: a single undo gives the zero typed back.
    PressInWindow(d, Qt::Key_Z);
    QCOMPARE(form.Cell(0, 1), QString("-3"));
  }

  // At the store's limit the frames of a drag sweep coarser, and the release sweeps once
  // more at the density chosen.
  void aDragAtTheLimitSweepsCoarserUntilReleased() {
    MainWindowDriver d;
    d.Click("UltraFineRadioButton");
    d.Calculate("1 2",
                "1 20 190 1140 4845 15504 38760 77520 125970 167960 184756 167960 125970 "
                "77520 38760 15504 4845 1140 190 20 1",
                "0", "64");  // (s + 2) / (s + 1)^20: about 49,000 roots
    Form form(d);
    AddReal(form, RealZero, "-3");
    const int fullSteps = d.GainScrollBar()->Max();
    const QImage before = d.Visible().copy();
    const QPoint mark = MarkCentre(before, before.rect());
    QWidget* picture = d.Picture();
    QTest::mousePress(picture, Qt::LeftButton, {}, mark);
    QTest::mouseMove(picture, mark + QPoint(5, 0));
    const int dragSteps = d.GainScrollBar()->Max();
    QTest::mouseMove(picture, mark + QPoint(9, 0));
    QCOMPARE(d.GainScrollBar()->Max(), dragSteps);  // every frame at the drag's density
    QTest::mouseRelease(picture, Qt::LeftButton, {}, mark + QPoint(12, 0));
    QVERIFY2(dragSteps < fullSteps / 4, qPrintable(QString::number(dragSteps)));
    QCOMPARE(d.GainScrollBar()->Max(), fullSteps);
    QCOMPARE(d.boxes.Count(), std::size_t(0));
  }

  // A pair moves as a pair: its member below the axis mirrors the one dragged.
  void aDraggedPairStaysMirrored() {
    MainWindowDriver d;
    d.Calculate("1", "1 6 5 0", "0", "200");
    Form form(d);
    AddPair(form, ZeroPair, "-2", "2");
    const QImage before = d.Visible().copy();
    const int axisRow = [&] {
      const std::vector<QPoint> orange = OrangePixels(before);
      int top = before.height(), bottom = 0;
      for (const QPoint& p : orange) top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
      return (top + bottom) / 2;
    }();
    const QPoint upper = MarkCentre(before, QRect(0, 0, before.width(), axisRow));
    QVERIFY(upper.y() > 0);
    QWidget* picture = d.Picture();
    QTest::mousePress(picture, Qt::LeftButton, {}, upper);
    QTest::mouseMove(picture, upper + QPoint(-10, -12));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, upper + QPoint(-20, -20));
    const double sigma = form.Cell(0, 1).toDouble();
    const double omega = form.Cell(0, 2).toDouble();
    QVERIFY(sigma < -2 && omega > 2);
    const QImage after = d.Visible().copy();
    const QPoint movedUpper = MarkCentre(after, QRect(0, 0, after.width(), axisRow));
    const QPoint movedLower = MarkCentre(after, QRect(0, axisRow, after.width(), after.height()));
    QVERIFY(std::abs(movedUpper.x() - movedLower.x()) <= 1);
    QVERIFY(std::abs((axisRow - movedUpper.y()) - (movedLower.y() - axisRow)) <= 2);
    QVERIFY(std::abs(movedUpper.y() - (upper.y() - 20)) <= 1);
  }

  // A press away from the marks draws the zoom band as before, and changes no value.
  void aPressOffTheMarksStillZooms() {
    MainWindowDriver d;
    d.Calculate(PlantNumerator, PlantDenominator, "0", "200");
    Form form(d);
    AddReal(form, RealZero, "-3");
    const QImage before = d.Visible().copy();
    const QPoint mark = MarkCentre(before, before.rect());
    d.DragOnPicture(mark + QPoint(-80, -50), mark + QPoint(80, 50));
    QCOMPARE(form.Cell(0, 1), QString("-3"));
    QVERIFY(!d.Button("DefaultBitBtn")->isEnabled());  // a zoom disables Use Default
    QVERIFY(d.Visible() != before);
    QCOMPARE(d.boxes.Count(), std::size_t(0));
  }

  // Undo and redo, from the main window and from the dialog, give back exactly the loop of
  // each state: the same listing and picture.
  void undoAndRedoRestoreTheExactLoop() {
    MainWindowDriver d;
    d.Calculate(PlantNumerator, PlantDenominator, "0", "200");
    const std::vector<std::string> plain = d.Listing();
    const QImage plainPicture = d.Visible().copy();
    Form form(d);
    QVERIFY(!d.Action("UndoCompensatorMenu")->isEnabled());
    AddReal(form, RealZero, "-2.5");
    const std::vector<std::string> lead = d.Listing();
    const QImage leadPicture = d.Visible().copy();
    form.TypeInCell(0, 1, "-0.75");
    const std::vector<std::string> moved = d.Listing();
    QVERIFY(moved != lead);

    PressInWindow(d, Qt::Key_Z);
    QCOMPARE(form.Cell(0, 1), QString("-2.5"));
    QCOMPARE(d.Listing(), lead);
    QCOMPARE(d.Visible(), leadPicture);
    form.Press(Qt::Key_Y);  // in the dialog
    QCOMPARE(form.Cell(0, 1), QString("-0.75"));
    QCOMPARE(d.Listing(), moved);
    // Back past the zero's arrival (-1 as added, then -2.5) to no compensator at all.
    for (int i = 0; i < 3; ++i) PressInWindow(d, Qt::Key_Z);
    QCOMPARE(form.Rows(), 0);
    QCOMPARE(d.Listing(), plain);
    QCOMPARE(d.Visible(), plainPicture);
    QVERIFY(!d.Action("UndoCompensatorMenu")->isEnabled());
    QVERIFY(d.Action("RedoCompensatorMenu")->isEnabled());
  }

  // A change the loop cannot take is refused with the order check's box, and nothing changes.
  void aChangeBeyondTheOrderLimitsIsRefused() {
    MainWindowDriver d;
    d.Calculate("1", "1 1", "0", "10");
    Form form(d);
    form.Add(RealZero);
    QCOMPARE(d.boxes.Count(), std::size_t(0));
    const std::vector<std::string> listing = d.Listing();
    form.Add(RealZero);  // two zeros over one pole
    QCOMPARE(d.boxes.Count(), std::size_t(1));
    QVERIFY(d.boxes.Last().caption.find("3001") != std::string::npos);
    QCOMPARE(form.Rows(), 1);
    QCOMPARE(d.Listing(), listing);
  }

  // Values are read as the window's number boxes read them: a typing fault is refused and
  // the value before it stays.
  void aValueThatIsNoNumberIsRefused() {
    MainWindowDriver d;
    d.Calculate(PlantNumerator, PlantDenominator, "0", "200");
    Form form(d);
    AddPair(form, PolePair, "-4", "3");
    form.TypeInCell(0, 2, "-1");  // a pair's ω must be above 0
    QCOMPARE(d.boxes.Count(), std::size_t(1));
    QCOMPARE(form.Cell(0, 2), QString("3"));
    form.TypeInCell(0, 1, "abc");
    QCOMPARE(d.boxes.Count(), std::size_t(2));
    QCOMPARE(form.Cell(0, 1), QString("-4"));
    form.TypeGain("0");
    QCOMPARE(d.boxes.Count(), std::size_t(3));
    QCOMPARE(form.Find<QLineEdit>("GainEdit")->text(), QString("1"));
  }

  // Copy C(s) puts both forms on the clipboard, one a line.
  void copyPutsBothFormsOnTheClipboard() {
    MainWindowDriver d;
    Form form(d);  // before any calculation the compensator waits for one
    AddReal(form, RealZero, "-2");
    AddReal(form, RealPole, "-10");
    form.TypeGain("5");
    form.Click("CopyButton");
    QCOMPARE(QApplication::clipboard()->text(), QString("5 (s + 2) / (s + 10)\n-2; -10; 5\n"));
    d.Calculate(PlantNumerator, PlantDenominator, "0", "200");
    QVERIFY(HasLine(d.Listing(), " 5 (s + 2) / (s + 10)"));
  }

  // Under a comma-decimal locale the dialog reads and writes numbers with a point.
  void aCommaDecimalLocaleChangesNothing() {
    const vireo::test_support::CommaDesktop desktop;
    QVERIFY2(desktop.active, "de_DE.UTF-8 is not installed");
    {
      MainWindowDriver d;
      d.Calculate(PlantNumerator, PlantDenominator, "0", "200");
      Form form(d);
      AddReal(form, RealZero, "-2.5");
      QCOMPARE(form.Cell(0, 1), QString("-2.5"));
      form.TypeInCell(0, 1, "-1,5");
      QCOMPARE(d.boxes.Count(), std::size_t(1));
      QCOMPARE(form.Cell(0, 1), QString("-2.5"));
      form.TypeGain("0.25");
      QCOMPARE(form.Find<QLineEdit>("GainEdit")->text(), QString("0.25"));
      QCOMPARE(d.boxes.Count(), std::size_t(1));
    }
  }

  // The dialog's texts fit it at the resolution the test runs at (ctest runs it at 96, 120
  // and 144 dpi), with a row of each kind.
  void theDialogFitsItsTexts() {
    MainWindowDriver d;
    Form form(d);
    for (const AddKind kind : {RealZero, RealPole, ZeroPair, PolePair}) form.Add(kind);
    QCoreApplication::processEvents();
    const std::vector<std::string> faults = vireo::testing::LayoutFaults(form.dialog);
    QVERIFY2(faults.empty(), faults.empty() ? "" : faults.front().c_str());
  }
};

QTEST_MAIN(CompensatorWindowTest)
#include "compensator_window_test.moc"
