// The designed look at any screen resolution. A screen's resolution is fixed when the
// application starts, so each resolution is tried in a fresh process of this program
// (QT_FONT_DPI sets it), which builds a window of the designed controls that fit most
// tightly, checks it and reports its size.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "design_checks.h"
#include "platform/classic_look.h"
#include "platform/pixel_font.h"

using namespace vireo;

namespace {

constexpr const char* MeasureSwitch = "--measure";

template <typename Control>
Control* Place(Control* control, int left, int top, int width, int height) {
  control->setGeometry(left, top, width, height);
  return control;
}

QPushButton* BoldButton(QWidget* parent, const char* caption, QRect place, int pixels) {
  auto* button =
      Place(new QPushButton(caption, parent), place.x(), place.y(), place.width(), place.height());
  button->setFont(PixelFont(FontFace::Sans, pixels, true));
  return button;
}

// The main window's designed controls with the least room for their captions, at their
// design places: the group boxes with all their contents, the captioned buttons and the
// menu bar.
void BuildDesignedControls(QMainWindow& window) {
  window.menuBar()->addMenu("&File");
  window.menuBar()->addMenu("&Examples");
  window.menuBar()->addMenu("Bode Phase Delta");
  window.menuBar()->addMenu("&Help");
  auto* client = new QWidget(&window);
  client->setFixedSize(871, 588);
  window.setCentralWidget(client);

  const char* buttons[] = {"Copy Image", "Bode Plot", "Step Response", "Freq Response"};
  const int buttonLefts[] = {8, 132, 257, 382};
  for (int i = 0; i < 4; ++i) BoldButton(client, buttons[i], {buttonLefts[i], 455, 117, 25}, 15);
  BoldButton(client, "Calculate", {507, 455, 117, 25}, 21);
  BoldButton(client, "Exit", {757, 553, 110, 25}, 15);
  Place(new QPushButton("Clear", client), 655, 505, 75, 24);

  auto* defaultGain = Place(new QGroupBox("Default Gain", client), 630, 430, 237, 50);
  BoldButton(defaultGain, "Use Default", {128, 16, 97, 25}, 15);
  Place(new QLineEdit(defaultGain), 12, 19, 98, 21);

  auto* limits = Place(new QGroupBox("Gain Limits", client), 630, 255, 121, 114);
  (new QLabel("Maximum Gain", limits))->move(11, 19);
  (new QLabel("Minimum Gain", limits))->move(11, 65);
  for (QLabel* label : limits->findChildren<QLabel*>()) label->adjustSize();
  Place(new QLineEdit(limits), 12, 38, 98, 21);
  Place(new QLineEdit(limits), 12, 84, 98, 21);

  auto* density = Place(new QGroupBox("Plotting Density", client), 757, 255, 110, 169);
  const char* densities[] = {"Ultra Fine", "Very Fine",   "Fine",        "Normal",
                             "Coarse",     "Very Coarse", "Ultra Coarse"};
  const int tops[] = {25, 44, 63, 82, 101, 120, 140};
  for (int i = 0; i < 7; ++i) Place(new QRadioButton(densities[i], density), 16, tops[i], 81, 17);

  auto* damping = Place(new QGroupBox("Est. Damping Factor", client), 630, 375, 122, 49);
  Place(new QRadioButton("Yes", damping), 16, 21, 41, 17);
  Place(new QRadioButton("No", damping), 63, 21, 41, 17);

  auto* colors = Place(new QGroupBox("Plotting Color", client), 757, 485, 110, 59);
  Place(new QRadioButton("Normal Colors", colors), 16, 16, 89, 17);
  Place(new QRadioButton("Black", colors), 16, 35, 65, 17);
}

// The child process: shows the window at the resolution it was started with and prints
// "dpi N", "window W H" and one "fault ..." line for each fault found.
int Measure(int argc, char** argv) {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");  // as the program itself runs
  QApplication app(argc, argv);
  UseClassicLook(app);
  QMainWindow window;
  BuildDesignedControls(window);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 2;
  std::printf("dpi %d\n", int(std::lround(app.primaryScreen()->logicalDotsPerInch())));
  std::printf("window %d %d\n", window.width(), window.height());
  for (const std::string& fault : vireo::testing::LayoutFaults(&window)) {
    std::printf("fault %s\n", fault.c_str());
  }
  return 0;
}

struct Report {
  int dpi = 0;
  QSize window;
  QStringList faults;
};

Report MeasureAt(int dpi) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_FONT_DPI", QString::number(dpi));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {MeasureSwitch});
  Report report;
  if (!child.waitForFinished(60000) || child.exitCode() != 0) {
    report.faults << "the measuring process failed: " + child.readAllStandardError();
    return report;
  }
  for (const QString& line : QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n')) {
    const QStringList words = line.split(' ');
    if (words.value(0) == "dpi") report.dpi = words.value(1).toInt();
    if (words.value(0) == "window")
      report.window = {words.value(1).toInt(), words.value(2).toInt()};
    if (words.value(0) == "fault") report.faults << line.mid(6);
  }
  return report;
}

}  // namespace

class DesignSizesTest : public QObject {
  Q_OBJECT

 private slots:
  void designedControlsFitAtAnyResolution_data();
  void designedControlsFitAtAnyResolution();

 private:
  std::map<int, Report> reports_;
  const Report& At(int dpi) {
    if (!reports_.count(dpi)) reports_[dpi] = MeasureAt(dpi);
    return reports_[dpi];
  }
};

void DesignSizesTest::designedControlsFitAtAnyResolution_data() {
  QTest::addColumn<int>("dpi");
  for (int dpi : {96, 120, 144}) QTest::addRow("%d dpi", dpi) << dpi;
}

void DesignSizesTest::designedControlsFitAtAnyResolution() {
  QFETCH(int, dpi);
  const Report& report = At(dpi);
  QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join("\n")));
  QCOMPARE(report.dpi, dpi);  // the resolution really was the one asked for
  // The client keeps 871 x 588; the menu bar above it keeps its height too.
  QCOMPARE(report.window.width(), 871);
  QVERIFY(report.window.height() > 588);
  QCOMPARE(report.window, At(96).window);
}

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], MeasureSwitch) == 0) return Measure(argc, argv);
  QCoreApplication app(argc, argv);
  DesignSizesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "design_sizes_test.moc"
