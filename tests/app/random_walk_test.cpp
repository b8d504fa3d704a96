// Random user walks over the main window. Each seed plays a few hundred actions a user
// could take, through real key and mouse events: valid and hostile texts in the input
// boxes, Enter in them, every button but Exit, the gain scrollbar (drag, keys, clicks),
// the Examples and Bode Phase Delta menus and the File menu's save item, drags, moves and
// clicks over the picture, the radio buttons, and message boxes answered OK or Cancel.
// After every action the walk checks what must hold whatever the user did: the window is
// alive, the locked controls match the display mode, leaving a mode brings back the locus
// picture exactly, the scrollbar stays in its range and the listed gain is the selected
// step's gain, and no box is left open. A failure names its seed and the actions that led
// to it.
//
// VIREO_WALK_SEEDS and VIREO_WALK_ACTIONS make the walk longer; VIREO_WALK_FIRST_SEED
// replays a reported seed.

#include <locale.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/control_style.h"
#include "input/transfer_function.h"
#include "locus/locus_store.h"
#include "main_window_driver.h"
#include "platform/button_mnemonics.h"
#include "platform/colors.h"
#include "platform/enter_presses_button.h"
#include "roots/root_finder.h"
#include "support/sweep_from_text.h"

using vireo::testing::MainWindowDriver;

namespace {

constexpr const char* ReturnHint = "CLICK AGAIN TO RETURN TO NORMAL MODE";

constexpr const char* InputBoxes[] = {"NumEditInput", "DenEditInput", "MinGainEdit", "MaxGainEdit"};
// The boxes a user can click into and type in, the read-only default gain included.
constexpr const char* TypingBoxes[] = {"NumEditInput", "DenEditInput", "MinGainEdit", "MaxGainEdit",
                                       "DefaultGainEdit"};
constexpr const char* ResponseButtons[] = {"StepBitBtn", "FreqBitBtn", "BodeBitBtn"};
constexpr const char* OtherButtons[] = {"DefaultBitBtn", "CopyBitBtn", "ClrNumCoefButton",
                                        "ClearDenCoefButton"};
// In the order the window reads the density.
constexpr const char* DensityButtons[] = {"UltraFineRadioButton",     "VeryFineRadioButton",
                                          "FineDensityRadioButton",   "NormalDensityRadioButton",
                                          "CoarseDensityRadioButton", "VeryCoarseRadioButton",
                                          "UltraCoarseRadioButton"};
constexpr const char* OtherRadios[] = {"NormalColorRadioButton", "BlackColorRadioButton",
                                       "YesRadioButton", "NoRadioButton"};
constexpr const char* ExampleItems[] = {"MenuExample1",  "MenuExample2", "MenuExample3",
                                        "MenuExample4",  "MenuExample5", "MenuExample6A1",
                                        "MenuExample6B1"};
constexpr const char* OtherMenuItems[] = {"MenuDisableComments", "EnableBodePhaseControlMenu",
                                          "SaveMenu"};

// The errors after which the window closes by design: the root finder's faults and the
// data files that cannot be written.
bool ClosesTheWindow(const std::string& caption) {
  for (const char* code :
       {"ERROR 1001", "ERROR 1002", "ERROR 6001", "ERROR 6002", "ERROR 6003", "ERROR 7001",
        "ERROR 7002", "ERROR 7003", "ERROR 9001", "ERROR 9002", "ERROR 9003"}) {
    if (caption == code) return true;
  }
  return false;
}

// The gain line as the listing shows it, formatted in the "C" locale whatever the
// process locale is.
std::string GainLine(double gain) {
  const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  const locale_t previous = uselocale(c);
  char text[64];
  std::snprintf(text, sizeof text, "    GAIN = %+7.4E", gain);
  uselocale(previous);
  freelocale(c);
  return text;
}

int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  const int value = std::atoi(text);
  return value > 0 ? value : fallback;
}

QString Quoted(const QString& text) {
  if (text.size() <= 40) return '"' + text + '"';
  return QString("\"%1...\" (%2 characters)").arg(text.left(30)).arg(text.size());
}

// What the last calculation should have given, worked out from the texts and the density
// it ran on by the Qt-free reading and sweep code.
struct ExpectedCalculation {
  bool succeeded = false;
  int lastStep = 0;
  int polesPerStep = 0;
};

class RandomWalk {
 public:
  RandomWalk(unsigned seed, int actions) : seed_(seed), actions_(actions), random_(seed) {}

  // The walk; the failure with its seed and action log, or nothing when every check held.
  std::optional<QString> Run() {
    StartWindow();
    for (int i = 0; i < actions_; ++i) {
      Before before = Observe();
      const QString action = Act(before);
      log_ << QString("%1. %2").arg(i + 1).arg(action);
      if (std::optional<QString> fault = Check(before)) {
        return QString("seed %1, after action %2: %3\nactions:\n  %4")
            .arg(seed_)
            .arg(i + 1)
            .arg(*fault)
            .arg(log_.join("\n  "));
      }
    }
    return std::nullopt;
  }

 private:
  enum class Mode { Normal, Step, Freq, Bode };

  // What the checks compare with: the state before the action.
  struct Before {
    Mode mode = Mode::Normal;
    QImage picture;  // kept in the Normal mode only
    std::size_t boxes = 0;
    bool respondingClick = false;  // the action pressed a response button
    bool calculates = false;       // the action runs Calculate
  };

  int Pick(int count) { return int(random_() % unsigned(count)); }
  bool Chance(int percent) { return Pick(100) < percent; }
  template <typename T, std::size_t N>
  const T& PickOf(const T (&items)[N]) {
    return items[Pick(int(N))];
  }

  MainWindowDriver& d() { return *driver_; }

  void StartWindow() {
    driver_.reset();  // the old window and its box double go first
    const bool files = Chance(50);
    driver_ = std::make_unique<MainWindowDriver>(files ? QStringList{"vireo", "/files"}
                                                       : QStringList{"vireo"});
    boxAnswer_ = Chance(50) ? vireo::IDOK : vireo::IDCANCEL;
    d().boxes.SetDefaultAnswer(boxAnswer_);
    expected_ = ExpectedCalculation{};
    saved_ = QImage();
    log_ << QString("new window%1, boxes answer %2")
                .arg(files ? " with /files" : "")
                .arg(BoxAnswerName());
  }
  QString BoxAnswerName() { return boxAnswer_ == vireo::IDOK ? QString("OK") : QString("Cancel"); }

  Mode CurrentMode() const {
    for (int i = 0; i < 3; ++i) {
      if (driver_->Button(ResponseButtons[i])->toolTip() == ReturnHint) return Mode(i + 1);
    }
    return Mode::Normal;
  }

  Before Observe() {
    Before before;
    before.mode = CurrentMode();
    if (before.mode == Mode::Normal) before.picture = d().Visible().copy();
    before.boxes = d().boxes.Count();
    return before;
  }

  // ---- Texts a user types ----

  QString CoefficientLine(int count) {
    static const char* const leading[] = {"1", "2", "0.5", "10", "-1", "3.5", "1e-3", "2e1"};
    static const char* const others[] = {"0",   "1",  "2",   "5",    "10",  "20",
                                         "0.1", "-4", "3.5", "1e-3", "100", "7.25"};
    QStringList numbers{PickOf(leading)};
    for (int i = 1; i < count; ++i) numbers << PickOf(others);
    return numbers.join(' ');
  }
  QString GainText() {
    static const char* const gains[] = {"0",  "100",  "10",  "1000", "0.5", "1",
                                        "50", "-100", "-10", "-1",   "1e6", "5"};
    return PickOf(gains);
  }
  QString HostileText() {
    static const char* const texts[] = {"",
                                        " ",
                                        "abc",
                                        "1 x 2",
                                        "1e999",
                                        "-1e999",
                                        "1e308",
                                        "-1e308",
                                        "1e308 1e308 1e308",
                                        "1 1e308",
                                        "1e-320",
                                        "1e-320 1",
                                        "1,5",
                                        "1,2,3",
                                        "1 2,5 3",
                                        "--1",
                                        "1e",
                                        ".",
                                        "-",
                                        "+",
                                        "nan",
                                        "inf",
                                        "-inf",
                                        "0",
                                        "0 0",
                                        "0 1",
                                        "-0",
                                        "\xc2\xbd 1",
                                        "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21",
                                        "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1"};
    switch (Pick(4)) {
      case 0:
        return QString("1 ").repeated(40 + Pick(120));  // a very long line of numbers
      case 1:
        return QString("9").repeated(300 + Pick(100));  // a number beyond every double
      default:
        return QString::fromUtf8(PickOf(texts));
    }
  }

  // ---- Actions ----

  QString Act(Before& before) {
    const int roll = Pick(130);
    if (roll < 10) return TypeValidCoefficients(before);
    if (roll < 16) return TypeInto(Pick(2) ? "MinGainEdit" : "MaxGainEdit", GainText());
    if (roll < 24) return TypeInto(PickOf(TypingBoxes), HostileText());
    if (roll < 29) return PressEnterIn(PickOf(InputBoxes), before);
    if (roll < 38) {
      before.calculates = Usable("CalcBitBtn");
      d().Click("CalcBitBtn");
      return "click CalcBitBtn";
    }
    if (roll < 54) {
      const char* button = PickOf(ResponseButtons);
      before.respondingClick = true;
      d().Click(button);
      return QString("click ") + button;
    }
    if (roll < 60) {
      const char* button = PickOf(OtherButtons);
      d().Click(button);
      return QString("click ") + button;
    }
    if (roll < 72) return MoveSlider();
    if (roll < 76) return ScrollBarKey();
    if (roll < 79) return Pick(2) ? ClickScrollBar() : TurnWheelOverScrollBar();
    if (roll < 87) return PickMenuItem(before);
    if (roll < 92) {
      const char* radio = Pick(2) ? PickOf(DensityButtons) : PickOf(OtherRadios);
      d().Click(radio);
      return QString("click ") + radio;
    }
    if (roll < 98) return DragOverPicture();
    if (roll < 104) return MoveOverPicture();
    if (roll < 107) return LeaveOrClickPicture();
    if (roll < 110) {
      boxAnswer_ = Chance(50) ? vireo::IDOK : vireo::IDCANCEL;
      d().boxes.SetDefaultAnswer(boxAnswer_);
      return "boxes answer " + BoxAnswerName();
    }
    return TypeValidCoefficients(before);
  }

  // Enabled, and so is every widget around it: what a user can reach.
  bool Usable(const char* name) { return d().Widget(name)->isEnabled(); }

  QString TypeInto(const char* box, const QString& text) {
    // A disabled box takes no focus and no keys.
    if (!Usable(box)) return QString("type into %1: disabled").arg(box);
    d().Type(box, text);
    return QString("type %1 into %2").arg(Quoted(text), box);
  }

  QString TypeValidCoefficients(Before&) {
    if (Chance(50)) {
      const int count = 1 + Pick(3);
      return TypeInto("NumEditInput", CoefficientLine(count));
    }
    return TypeInto("DenEditInput", CoefficientLine(2 + Pick(5)));
  }

  QString PressEnterIn(const char* box, Before& before) {
    if (!Usable(box)) return QString("Enter in %1: disabled").arg(box);
    before.calculates = true;
    d().PressKey(box, Chance(80) ? Qt::Key_Return : Qt::Key_Enter);
    return QString("Enter in %1").arg(box);
  }

  QString MoveSlider() {
    vireo::ScrollBar* bar = d().GainScrollBar();
    if (!bar->isEnabled()) return "move the slider: disabled";
    const int step = Pick(bar->Max() + 1);
    d().SelectStep(step);
    return QString("move the slider to step %1").arg(step);
  }

  QString ScrollBarKey() {
    static const Qt::Key keys[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                   Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    static const char* const names[] = {"Up", "Down", "Page Up", "Page Down", "Home", "End"};
    if (!Usable("GainScrollBar")) return "key on the scrollbar: disabled";
    const int key = Pick(6);
    d().PressKey("GainScrollBar", keys[key]);
    return QString("%1 on the scrollbar").arg(names[key]);
  }

  // A click on the arrows or in the trough (nothing when the bar is disabled).
  QString ClickScrollBar() {
    QWidget* bar = d().GainScrollBar();
    const QPoint point(bar->width() / 2, Pick(bar->height()));
    QTest::mouseClick(bar, Qt::LeftButton, {}, point);
    return QString("click the scrollbar at y %1").arg(point.y());
  }

  // A notch or two of the mouse wheel, away from or towards the user. Sent to the bar
  // itself, so only while it is enabled, as the window system would.
  QString TurnWheelOverScrollBar() {
    QWidget* bar = d().GainScrollBar();
    if (!bar->isEnabled()) return "wheel over the scrollbar: disabled";
    const int notches = (Pick(2) ? 1 : -1) * (1 + Pick(2));
    const QPointF point(bar->width() / 2, bar->height() / 2);
    QWheelEvent wheel(point, bar->mapToGlobal(point), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    return QString("turn the wheel over the scrollbar by %1 notches").arg(notches);
  }

  QString PickMenuItem(Before& before) {
    const char* item = Pick(3) ? PickOf(ExampleItems) : PickOf(OtherMenuItems);
    const bool example = QString(item).startsWith("MenuExample");
    before.calculates = example && d().MenuEnabled("ExamplesMenu") && d().Action(item)->isEnabled();
    d().Trigger(item);
    return QString("menu %1").arg(item);
  }

  QPoint PicturePoint() { return {Pick(574), Pick(422)}; }

  // While the start-up picture is up it covers the plot: the mouse meets it instead.
  bool StartupPictureShown() { return d().Picture("LogoImage")->isVisible(); }
  QString ClickStartupPicture() {
    d().Click("LogoImage");
    return "click the start-up picture";
  }

  QString DragOverPicture() {
    if (StartupPictureShown()) return ClickStartupPicture();
    QWidget* picture = d().Picture();
    const QPoint from = PicturePoint();
    static const int heights[] = {0, 3, 7, 8, -8, 20, -40, 100};
    const int height = Chance(50) ? PickOf(heights) : Pick(422) - from.y();
    const QPoint to(Pick(574), std::clamp(from.y() + height, 0, 421));
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    const int moves = Pick(4);
    for (int i = 1; i <= moves; ++i) {
      const QPoint via = from + (to - from) * i / moves;
      QMouseEvent move(QEvent::MouseMove, QPointF(via), picture->mapToGlobal(QPointF(via)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(picture, &move);
    }
    QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
    return QString("drag over the picture from (%1,%2) to (%3,%4) in %5 moves")
        .arg(from.x())
        .arg(from.y())
        .arg(to.x())
        .arg(to.y())
        .arg(moves);
  }

  QString MoveOverPicture() {
    if (StartupPictureShown()) return ClickStartupPicture();
    const QPoint point = PicturePoint();
    d().MoveMouseOverPicture(point);
    return QString("mouse over the picture at (%1,%2)").arg(point.x()).arg(point.y());
  }

  QString LeaveOrClickPicture() {
    if (StartupPictureShown()) return ClickStartupPicture();
    QWidget* picture = d().Picture();
    if (Chance(50)) {
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(picture, &leave);
      return "mouse leaves the picture";
    }
    const QPoint point = PicturePoint();
    QTest::mouseClick(picture, Qt::LeftButton, {}, point);
    return QString("click the picture at (%1,%2)").arg(point.x()).arg(point.y());
  }

  // ---- Checks ----

  // The calculation the window has just run, from the texts and density it ran on.
  void ExpectCalculation() {
    expected_ = ExpectedCalculation{};
    const std::string numerator = vireo::EditText(d().Edit("NumEditInput"));
    const std::string denominator = vireo::EditText(d().Edit("DenEditInput"));
    const std::string minGain = vireo::EditText(d().Edit("MinGainEdit"));
    const std::string maxGain = vireo::EditText(d().Edit("MaxGainEdit"));
    const vireo::TransferFunctionRead read = vireo::ReadTransferFunction(numerator, denominator);
    if (read.error) return;
    if (vireo::CheckOrdersAndGainLimits(read.function, vireo::ReadGainRange(minGain, maxGain))) {
      return;
    }
    vireo::PlotDensity density = vireo::PlotDensity::Normal;
    for (int i = 0; i < 7; ++i) {
      if (d().Find<QAbstractButton>(DensityButtons[i])->isChecked()) {
        density = vireo::PlotDensity(i);
      }
    }
    try {
      const vireo::test_support::TextSweep sweep = vireo::test_support::SweepFromText(
          numerator, denominator, minGain, maxGain, density, *store_);
      expected_.lastStep = sweep.result.lastStep;
      expected_.polesPerStep = sweep.polesPerStep;
      expected_.succeeded = sweep.result.lastStep > 0;
    } catch (const vireo::RootFinderFault&) {
    }
  }

  std::optional<QString> Check(Before& before) {
    if (QApplication::activeModalWidget() != nullptr) {
      return QString("a modal window is open: %1")
          .arg(QApplication::activeModalWidget()->windowTitle());
    }
    if (!d().Window().isVisible()) {
      const auto& calls = d().boxes.Calls();
      if (calls.size() > before.boxes && ClosesTheWindow(calls.back().caption)) {
        log_ << QString("   the window closed after %1")
                    .arg(QString::fromStdString(calls.back().caption));
        StartWindow();
        return std::nullopt;
      }
      return QString("the window closed without an error that ends the program");
    }
    if (before.calculates) ExpectCalculation();

    if (std::optional<QString> fault = CheckModeControls()) return fault;
    const Mode mode = CurrentMode();
    if (before.mode == Mode::Normal && mode != Mode::Normal) saved_ = before.picture;
    if (before.mode != Mode::Normal && mode == Mode::Normal && d().Visible() != saved_) {
      return QString("leaving the mode did not bring back the locus picture");
    }
    if (before.mode == Mode::Normal && mode == Mode::Normal && before.respondingClick &&
        d().Visible() != before.picture) {
      return QString("a response button that entered no mode changed the locus picture");
    }
    return CheckScan(mode);
  }

  // Exactly the mode's button reads in red with the hint that leads back; a mode locks
  // Calculate, the scrollbar, the input boxes and the Examples menu, and leaves the Bode
  // Phase Delta menu to the Bode plot.
  std::optional<QString> CheckModeControls() {
    const Mode mode = CurrentMode();
    for (int i = 0; i < 3; ++i) {
      QPushButton* button = d().Button(ResponseButtons[i]);
      const bool pressed = mode == Mode(i + 1);
      if ((button->toolTip() == ReturnHint) != pressed) {
        return QString("%1 %2 the hint that leads back")
            .arg(ResponseButtons[i], pressed ? "lacks" : "also shows");
      }
      if ((vireo::CaptionColor(button) == vireo::colors::Red) != pressed) {
        return QString("%1's caption is %2 red").arg(ResponseButtons[i], pressed ? "not" : "");
      }
    }
    const bool normal = mode == Mode::Normal;
    QStringList wrong;
    for (const char* name :
         {"CalcBitBtn", "NumEditInput", "DenEditInput", "MinGainEdit", "MaxGainEdit"}) {
      if (Usable(name) != normal) wrong << name;
    }
    if (d().MenuEnabled("ExamplesMenu") != normal) wrong << "ExamplesMenu";
    // Outside the modes the scrollbar works exactly when the last calculation succeeded.
    const bool scrollable = normal && expected_.succeeded;
    if (Usable("GainScrollBar") != scrollable) wrong << "GainScrollBar";
    if (d().MenuEnabled("BodePhaseControlMenu") != (mode == Mode::Bode)) {
      wrong << "BodePhaseControlMenu";
    }
    if (!wrong.isEmpty()) {
      return QString("in the %1 mode these are %2: %3")
          .arg(normal ? "Normal" : "response")
          .arg(normal ? "disabled" : "enabled")
          .arg(wrong.join(", "));
    }
    return std::nullopt;
  }

  // The slider stays in its range; after a calculation the listing's gain is the gain of
  // the selected step.
  std::optional<QString> CheckScan(Mode mode) {
    const vireo::ScrollBar* bar = d().GainScrollBar();
    if (bar->Position() < bar->Min() || bar->Position() > bar->Max()) {
      return QString("the slider is at %1, outside %2 .. %3")
          .arg(bar->Position())
          .arg(bar->Min())
          .arg(bar->Max());
    }
    if (mode != Mode::Normal || !expected_.succeeded) return std::nullopt;
    if (bar->Max() != expected_.lastStep) {
      return QString("the scrollbar has %1 steps, the sweep %2")
          .arg(bar->Max())
          .arg(expected_.lastStep);
    }
    const int step = d().SelectedStep();
    const std::string expected = GainLine(store_->gains[step * expected_.polesPerStep]);
    for (const std::string& line : d().Listing()) {
      if (line.rfind("    GAIN = ", 0) == 0 && line != expected) {
        return QString("step %1 lists \"%2\", its gain is \"%3\"")
            .arg(step)
            .arg(QString::fromStdString(line), QString::fromStdString(expected));
      }
    }
    return std::nullopt;
  }

  unsigned seed_;
  int actions_;
  std::mt19937 random_;
  std::unique_ptr<MainWindowDriver> driver_;
  int boxAnswer_ = vireo::IDOK;
  ExpectedCalculation expected_;
  std::unique_ptr<vireo::LocusStore> store_ = std::make_unique<vireo::LocusStore>();
  QImage saved_;  // the locus picture at the entry into the current mode
  QStringList log_;
};

}  // namespace

class RandomWalkTest : public QObject {
  Q_OBJECT

 private slots:
  // As the program runs: Enter presses the focused button, and the underlined letters of
  // the captions work.
  void initTestCase() {
    vireo::InstallEnterPressesFocusedButton(QCoreApplication::instance());
    vireo::InstallButtonMnemonics(QCoreApplication::instance());
  }

  void randomUserWalks() {
    const int seeds = EnvironmentNumber("VIREO_WALK_SEEDS", 4);
    const int actions = EnvironmentNumber("VIREO_WALK_ACTIONS", 300);
    const int firstSeed = EnvironmentNumber("VIREO_WALK_FIRST_SEED", 1);
    // The data files of "/files" land in a folder of the walk's own.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    std::optional<QString> fault;
    for (int seed = firstSeed; seed < firstSeed + seeds && !fault; ++seed) {
      fault = RandomWalk(unsigned(seed), actions).Run();
    }
    QDir::setCurrent(previous);
    if (fault) QFAIL(qPrintable(*fault));
  }
};

QTEST_MAIN(RandomWalkTest)
#include "random_walk_test.moc"
