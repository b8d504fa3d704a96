// Design > Live Responses driven as a user drives it: its figures against vireo-cli run in
// process on the same loop and gain, at a step of the sweep and at an exact gain; it follows
// the scrollbar's keys and a new calculation; the requirement limits on its step plot; a
// resize; a decimal-comma desktop; closing it unchecks its item.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/expected_locus.h"
#include "app/main_window_driver.h"
#include "cli/cli_run.h"
#include "live/window/live_plot_view.h"
#include "live/window/live_responses_form.h"
#include "platform/system_colors.h"

using vireo::LiveResponses;
using vireo::LoopStability;
using vireo::Margins;
using vireo::StepMetrics;
using vireo::TLiveResponsesForm;
using vireo::testing::MainWindowDriver;

namespace {

// K/(s(s + 1)(s + 5)), stable below K = 30, with a phase crossover at ω = √5.
const char* const ThirdOrder = "1 6 5 0";

TLiveResponsesForm* LiveForm(MainWindowDriver& d) {
  return d.Window().findChild<TLiveResponsesForm*>("LiveResponsesForm");
}

// A table of vireo-cli's output: the first data row's value of `column`, NaN when empty.
double CliFigure(const std::vector<std::string>& arguments, const std::string& column) {
  std::ostringstream out;
  std::ostringstream err;
  if (vireo::cli::RunCli(arguments, out, err) != 0) throw std::runtime_error(err.str());
  std::istringstream lines(out.str());
  std::string line;
  std::vector<std::string> header;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string f; std::getline(row, f, '\t');) fields.push_back(f);
    if (line.back() == '\t') fields.emplace_back();
    if (header.empty()) {
      header = fields;
      continue;
    }
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (header[i] == column)
        return fields[i].empty() ? NAN : std::strtod(fields[i].c_str(), nullptr);
    }
    break;
  }
  throw std::runtime_error("no column " + column);
}

double Value(const std::optional<double>& figure) {
  return figure ? *figure : NAN;
}

// Equal as doubles, or both missing.
bool Same(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

std::string C5(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.5G", value + 0.0);
  return text;
}

QStringList FigureLines(MainWindowDriver& d) {
  return d.Window().findChild<QLabel*>("LiveFiguresLabel")->text().split('\n');
}

// The shown figures against `vireo-cli step --metrics` and `bode --margins` at `where`
// (`--step N` or `--gain K`), and each written in the window to five significant digits.
void CompareWithCli(MainWindowDriver& d, const std::string& numerator,
                    const std::string& denominator, const std::vector<std::string>& where) {
  const std::optional<LiveResponses>& shown = LiveForm(d)->Responses();
  QVERIFY(shown.has_value());
  std::vector<std::string> step = {"step", numerator, denominator, "--as-window", "--metrics"};
  std::vector<std::string> bode = {"bode", numerator, denominator, "--as-window", "--margins"};
  step.insert(step.end(), where.begin(), where.end());
  bode.insert(bode.end(), where.begin(), where.end());
  QCOMPARE(shown->gain, CliFigure(step, "gain"));
  const auto& m = std::get<StepMetrics>(shown->metrics);
  const auto& g = std::get<Margins>(shown->margins);
  const std::pair<std::optional<double>, const char*> stepFigures[] = {
      {m.overshoot, "overshoot_percent"},  {m.riseTime, "rise_time_s"},
      {m.settlingTime, "settling_time_s"}, {m.peak, "peak"},
      {m.peakTime, "peak_time_s"},         {m.finalValue, "final_value"}};
  for (const auto& [figure, column] : stepFigures) {
    QVERIFY2(Same(Value(figure), CliFigure(step, column)), column);
  }
  const std::pair<std::optional<double>, const char*> marginFigures[] = {
      {g.gainMarginDb, "gain_margin_db"},
      {g.gainMarginRadPerSecond, "gain_margin_frequency_rad_s"},
      {g.phaseMarginDegrees, "phase_margin_deg"},
      {g.phaseMarginRadPerSecond, "phase_margin_frequency_rad_s"}};
  for (const auto& [figure, column] : marginFigures) {
    QVERIFY2(Same(Value(figure), CliFigure(bode, column)), column);
  }
  const QStringList lines = FigureLines(d);
  QVERIFY(lines.contains(QString::fromStdString("Overshoot: " + C5(*m.overshoot) + " %")));
  QVERIFY(lines.contains(
      QString::fromStdString("Peak: " + C5(*m.peak) + " at " + C5(*m.peakTime) + " s")));
  QVERIFY(
      lines.contains(QString::fromStdString("Phase margin: " + C5(*g.phaseMarginDegrees) + "° at " +
                                            C5(*g.phaseMarginRadPerSecond) + " rad/s")));
}

// Ctrl+G, the gain typed and Enter, as the user selects an exact gain.
void SelectExactGain(MainWindowDriver& d, const QString& gain) {
  QApplication::setActiveWindow(&d.Window());
  QTimer::singleShot(0, [&] {
    QWidget* form = QApplication::activeModalWidget();
    if (form == nullptr) return;
    auto* edit = form->findChild<QLineEdit*>("GainEdit");
    edit->selectAll();
    QTest::keyClicks(edit, gain);
    QTest::keyClick(edit, Qt::Key_Return);
    if (form->isVisible()) QTest::keyClick(form, Qt::Key_Escape);
  });
  QTest::keyClick(&d.Window(), Qt::Key_G, Qt::ControlModifier);
}

// Design > Requirements filled in as the user does.
void StateRequirements(MainWindowDriver& d, std::optional<QString> overshoot,
                       std::optional<QString> settling) {
  QTimer::singleShot(0, [&] {
    QWidget* form = QApplication::activeModalWidget();
    if (form == nullptr) return;
    const std::tuple<const char*, const char*, std::optional<QString>> entries[] = {
        {"OvershootCheckBox", "OvershootEdit", overshoot},
        {"SettlingCheckBox", "SettlingEdit", settling}};
    for (const auto& [checkName, editName, text] : entries) {
      auto* check = form->findChild<QCheckBox*>(checkName);
      if (check->isChecked() != text.has_value())
        QTest::mouseClick(check, Qt::LeftButton, {}, {6, check->height() / 2});
      if (!text) continue;
      auto* edit = form->findChild<QLineEdit*>(editName);
      edit->selectAll();
      QTest::keyClicks(edit, *text);
    }
    QTest::keyClick(form, Qt::Key_Return);
    if (form->isVisible()) QTest::keyClick(form, Qt::Key_Escape);
  });
  d.Trigger("RequirementsMenu");
}

// The rows (or columns) of a picture that are mostly of one colour: the marks, drawn one
// pixel wide across the frame.
std::vector<int> RowsOf(const QImage& image, QRgb color) {
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
      count += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    if (count > image.width() * 2 / 5) rows.push_back(y);
  }
  return rows;
}

QImage Grab(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class LiveWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
  }

  void figuresEqualTheCommandLinesAtAStepAndAtAnExactGain() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    d.Trigger("LiveResponsesMenu");
    d.SelectStep(30);
    CompareWithCli(d, "1 20", "1 0.1 5", {"--step", "30"});

    d.Calculate("1", ThirdOrder, "0", "20");
    SelectExactGain(d, "12.5");
    QCOMPARE(LiveForm(d)->Responses()->gain, 12.5);
    CompareWithCli(d, "1", ThirdOrder, {"--gain", "12.5"});
    QCOMPARE(d.boxes.Count(), std::size_t(0));
  }

  void followsTheScrollbarKeysAndEachCalculation() {
    MainWindowDriver d;
    d.Trigger("LiveResponsesMenu");
    QVERIFY(!LiveForm(d)->Responses());  // no locus yet
    d.Calculate("1", ThirdOrder, "0", "20");
    // Step 0 is K = 0: the window says why there is nothing to show.
    QCOMPARE(LiveForm(d)->Responses()->gain, 0.0);
    QVERIFY(
        FigureLines(d).contains("At gain 0 the loop is open: its output is 0 at every time "
                                "and frequency."));
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_Down}) {
      d.PressKey("GainScrollBar", key);
      const LiveResponses& shown = *LiveForm(d)->Responses();
      QCOMPARE(vireo::testing::GainLine(shown.gain), d.Listing()[3]);
      // The phase of K/(s(s + 1)(s + 5)) reaches -180° at ω = √5 whatever K.
      const Margins& m = std::get<Margins>(shown.margins);
      QCOMPARE(*m.gainMarginRadPerSecond, std::sqrt(5.0));
      QCOMPARE(*m.gainMarginDb, 20.0 * std::log10(30.0 / shown.gain));
    }
    // A new loop at once, and a refused calculation blanks it.
    d.Calculate("1 20", "1 0.1 5");
    d.SelectStep(10);
    QCOMPARE(std::get<Margins>(LiveForm(d)->Responses()->margins).gainMarginDb, std::nullopt);
    d.Calculate("1 2 3 4", "1 0.1 5");  // a numerator longer than the denominator
    d.boxes.Clear();
    QVERIFY(!LiveForm(d)->Responses());
    QVERIFY(FigureLines(d).front().startsWith("No root locus on screen"));
  }

  // The overshoot line red at 1.1 of the final value, the band's two edges green at 1 ± 0.02
  // (dashed): the band's width is half the distance from its top to the line, whatever the
  // scale.
  void requirementLimitsAreDrawnOnTheStepPlot_data() {
    QTest::addColumn<std::optional<QString>>("overshoot");
    QTest::addColumn<std::optional<QString>>("settling");
    QTest::addColumn<int>("redRows");
    QTest::addColumn<int>("greenRows");
    QTest::newRow("none") << std::optional<QString>() << std::optional<QString>() << 0 << 0;
    QTest::newRow("overshoot") << std::optional<QString>("10") << std::optional<QString>() << 1
                               << 0;
    QTest::newRow("settling") << std::optional<QString>() << std::optional<QString>("4") << 0 << 2;
    QTest::newRow("both") << std::optional<QString>("10") << std::optional<QString>("4") << 1 << 2;
  }
  void requirementLimitsAreDrawnOnTheStepPlot() {
    QFETCH(std::optional<QString>, overshoot);
    QFETCH(std::optional<QString>, settling);
    QFETCH(int, redRows);
    QFETCH(int, greenRows);
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    d.Trigger("LiveResponsesMenu");
    LiveForm(d)->resize(900, 700);
    d.SelectStep(40);
    StateRequirements(d, overshoot, settling);
    const QImage image = Grab(d.Window().findChild<QWidget*>("StepPlotView"));
    const std::vector<int> red = RowsOf(image, vireo::ToQColor(vireo::live_colors::Limit).rgb());
    const std::vector<int> green = RowsOf(image, vireo::ToQColor(vireo::live_colors::Band).rgb());
    QCOMPARE(int(red.size()), redRows);
    QCOMPARE(int(green.size()), greenRows);
    if (redRows == 1 && greenRows == 2) {
      const double bandWidth = green[1] - green[0];
      QVERIFY2(std::fabs(bandWidth - (green[0] - red[0]) / 2.0) <= 1.5,
               qPrintable(QString("%1 %2 %3").arg(red[0]).arg(green[0]).arg(green[1])));
    }
  }

  // The frame follows the window's size, and the curve runs across the whole of it.
  void aResizeRedrawsThePlotsAtTheNewSize() {
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5");
    d.Trigger("LiveResponsesMenu");
    d.SelectStep(40);
    for (const QSize size : {QSize(700, 520), QSize(1200, 900)}) {
      LiveForm(d)->resize(size);
      QWidget* view = d.Window().findChild<QWidget*>("MagnitudePlotView");
      const QImage image = Grab(view);
      QCOMPARE(image.size(), view->size());
      const int frameRight = image.width() - vireo::LivePlotView::RightMargin;
      const int middle = image.height() / 2;
      QCOMPARE(image.pixel(frameRight, middle) & 0xFFFFFF, 0u);  // the frame's right edge
      int curveColumns = 0;
      for (int x = frameRight - 40; x < frameRight; ++x) {
        for (int y = 0; y < image.height(); ++y) {
          const QRgb p = image.pixel(x, y);
          if (qBlue(p) > qRed(p) + 60) {  // the curve's blue, smoothed or not
            ++curveColumns;
            break;
          }
        }
      }
      QVERIFY(curveColumns > 30);
    }
  }

  void aDecimalCommaDesktopStillWritesPoints() {
    // Worked in the "C" locale, before the desktop's is taken.
    const QString gainMargin =
        QString::fromStdString("Gain margin: " + C5(20.0 * std::log10(30.0 / 12.5)) + " dB at " +
                               C5(std::sqrt(5.0)) + " rad/s");
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) QSKIP("de_DE.UTF-8 is not installed");
    QLocale::setDefault(QLocale(QLocale::German));
    MainWindowDriver d;
    d.Calculate("1", ThirdOrder, "0", "20");
    d.Trigger("LiveResponsesMenu");
    SelectExactGain(d, "12.5");
    const QStringList lines = FigureLines(d);
    QVERIFY(lines.contains("Gain K = 12.5"));
    for (const QString& line : lines) {
      QVERIFY2(!line.contains(QRegularExpression("[0-9],[0-9]")), qPrintable(line));
    }
    QVERIFY2(lines.contains(gainMargin), qPrintable(lines.join('\n')));
  }

  void closingTheWindowUnchecksItsItem() {
    MainWindowDriver d;
    d.Trigger("LiveResponsesMenu");
    TLiveResponsesForm* form = LiveForm(d);
    QVERIFY(form->isVisible());
    QVERIFY(d.Action("LiveResponsesMenu")->isChecked());
    form->close();
    QVERIFY(!d.Action("LiveResponsesMenu")->isChecked());
    d.Trigger("LiveResponsesMenu");
    QVERIFY(form->isVisible());
    d.Trigger("LiveResponsesMenu");  // the item hides it again
    QVERIFY(!form->isVisible());
  }
};

QTEST_MAIN(LiveWindowTest)
#include "live_window_test.moc"
