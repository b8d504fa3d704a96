// The controls of our layer, driven by simulated mouse and keyboard input.

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "platform/enter_presses_button.h"
#include "platform/key_press.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"

using namespace vireo;

// Drives a scroll bar, a key hook on edit boxes, a filter that lets Enter press the focused
// button, and a canvas-showing picture view, then checks positions, signals, text and pixels. Qt
// Test runs the private slots in declaration order, and each builds its own widgets, so no control
// carries state from one test to the next. The button filter is different: it goes on the
// application object and is not removed here, so it is still present in the tests that follow.
// Tests that need exposure, focus or painting wait for the window before they send input.
class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void scrollBarHasNoPageAndMovesByTheLargeStep();
  void scrollBarThumbKeepsItsSize();
  void scrollBarChangesOnlyWhenThePositionMoves();
  void scrollBarSetPositionEnables();
  void scrollBarWheelMovesOneStepPerNotch();
  void keyHookConsumesEnter();
  void keyHookPassesOtherKeysUnchanged();
  void keyHookCanDropACharacter();
  // Qt Test pairs this with the slot of the same name without the suffix and runs that slot once
  // per row, so the two names must stay in step.
  void enterPressesTheFocusedButton_data();
  void enterPressesTheFocusedButton();
  void enterInAnEditBoxStillGoesToItsHook();
  void pictureViewShowsAndRepaintsItsCanvas();
  void pictureViewReportsTheMouse();
  void pictureViewHintCanBeSwitchedOff();
};

namespace {

// The range goes in before the position, because a position is kept within the range. The bar
// starts at max, so tests that count changes must connect their spies after this call to leave the
// setup move out. The parent owns the bar.
ScrollBar* MakeBar(QWidget* parent, int max, int largeStep) {
  auto* bar = new ScrollBar(parent);
  bar->setGeometry(0, 0, 17, 441);
  bar->SetRange(0, max);
  bar->SetSmallStep(1);
  bar->SetLargeStep(largeStep);
  bar->SetPosition(max);
  return bar;
}

// Asks the style for the thumb's height in pixels. The option is filled by hand because the bar's
// own initStyleOption is protected. It copies the bar's real pageStep, the value a style scales
// the thumb by, so a large step leaking into pageStep would show up here.
int ThumbLength(ScrollBar* bar) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = Qt::Vertical;
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  return bar->style()
      ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
      .height();
}

}  // namespace

void ControlsTest::scrollBarHasNoPageAndMovesByTheLargeStep() {
  QWidget window;
  ScrollBar* bar = MakeBar(&window, 20, 5);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // With a page step of 0, Qt's stock page action would move nothing, so the moves of 5 below can
  // only come from the bar's own large step.
  QCOMPARE(bar->pageStep(), 0);
  QCOMPARE(bar->Position(), 20);

  bar->triggerAction(QAbstractSlider::SliderPageStepSub);  // a click above the thumb
  QCOMPARE(bar->Position(), 15);
  bar->setFocus();
  QTest::keyClick(bar, Qt::Key_PageUp);
  QCOMPARE(bar->Position(), 10);
  QTest::keyClick(bar, Qt::Key_PageDown);
  QCOMPARE(bar->Position(), 15);
  QTest::keyClick(bar, Qt::Key_Up);  // the small step
  QCOMPARE(bar->Position(), 14);

  // A click in the trough below the thumb, as the user does it.
  bar->SetPosition(0);
  // At position 0 the thumb is at the top. The click lands at x 8 of 17 and y 441 - 30 = 411, far
  // below the thumb but short of the bar's end, and must add one large step: 0 to 5.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, bar->height() - 30));
  QCOMPARE(bar->Position(), 5);

  // The large step stops at the ends; a large step of 0 does not move.
  bar->SetPosition(3);
  // 3 - 5 would be -2, so the position stops at 0.
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  QCOMPARE(bar->Position(), 0);
  // The bar is at 0 and is asked to go down, where there is room, so staying put proves that the
  // step is 0 and not that the range ended.
  bar->SetLargeStep(0);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  QCOMPARE(bar->Position(), 0);
}

void ControlsTest::scrollBarThumbKeepsItsSize() {
  QWidget window;
  ScrollBar* bar = MakeBar(&window, 12, 1);
  const int small = ThumbLength(bar);
  bar->SetLargeStep(3);
  QCOMPARE(ThumbLength(bar), small);
  // A step far beyond the range of 12 would make a proportional thumb fill nearly the whole
  // trough.
  bar->SetLargeStep(1000);
  QCOMPARE(ThumbLength(bar), small);
  // 441 / 4 is 110 in whole pixels. This rules out a thumb that is constant only because it always
  // fills the bar.
  QVERIFY(small < bar->height() / 4);
}

void ControlsTest::scrollBarChangesOnlyWhenThePositionMoves() {
  QWidget window;
  ScrollBar* bar = MakeBar(&window, 10, 2);
  QSignalSpy changes(bar, &ScrollBar::Changed);
  std::vector<int> seen;
  // Reads the position inside the handler, so the test also proves that the new value is in place
  // by the time Changed is emitted.
  connect(bar, &ScrollBar::Changed, bar, [&] { seen.push_back(bar->Position()); });

  bar->SetPosition(10);  // already there
  QCOMPARE(changes.count(), 0);
  bar->SetPosition(4);
  bar->SetPosition(99);  // kept within the range: to 10
  bar->SetPosition(10);
  bar->SetRange(0, 10);
  bar->SetMax(6);  // the program shrinks the range under the position
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the user
  bar->SetMin(0);
  // From 10: SetPosition(4) gives 4, 99 is cut to 10, SetMax(6) pulls 10 down to 6, and the user's
  // single step gives 5. The repeated 10, the unchanged range and SetMin(0) move nothing and must
  // stay silent.
  QCOMPARE(seen, (std::vector<int>{4, 10, 6, 5}));
  QCOMPARE(changes.count(), 4);
}

void ControlsTest::scrollBarSetPositionEnables() {
  QWidget window;
  ScrollBar* bar = MakeBar(&window, 10, 2);
  bar->setEnabled(false);
  bool enabledInHandler = false;
  connect(bar, &ScrollBar::Changed, bar, [&] { enabledInHandler = bar->isEnabled(); });
  bar->SetPosition(bar->Max());  // no move, but enabled all the same
  QVERIFY(bar->isEnabled());
  bar->setEnabled(false);
  // This one does move, from 10 to 3, so Changed fires. The handler sees an enabled bar only if
  // SetPosition enables it before it emits.
  bar->SetPosition(3);
  QVERIFY(bar->isEnabled());
  QVERIFY(enabledInHandler);
  QCOMPARE(bar->Max() - bar->Position(), 7);
}

namespace {

// A real wheel event over the middle of the bar: `eighths` of a degree (120 per notch of a
// common wheel), positive for a turn away from the user.
void Wheel(ScrollBar* bar, int eighths) {
  const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
  // The pixel delta is left null, so only the angle delta carries the turn. sendEvent delivers at
  // once and does not take the event over, so it can live on the stack and callers can compare the
  // position right after.
  QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(bar, &event);
}

}  // namespace

void ControlsTest::scrollBarWheelMovesOneStepPerNotch() {
  QWidget window;
  ScrollBar* bar = MakeBar(&window, 10, 5);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  std::vector<int> seen;
  connect(bar, &ScrollBar::Changed, bar, [&] { seen.push_back(bar->Position()); });

  Wheel(bar, 120);  // one notch away from the user: the thumb goes up one step
  Wheel(bar, 120);
  Wheel(bar, -120);
  QCOMPARE(seen, (std::vector<int>{9, 8, 9}));

  // 60 + 60 makes the 120 of one notch: the first half must leave the bar at 9 and the second
  // takes it to 8.
  Wheel(bar, 60);  // half notches of a fine wheel add up
  QCOMPARE(bar->Position(), 9);
  Wheel(bar, 60);
  QCOMPARE(bar->Position(), 8);

  Wheel(bar, 3 * 120);  // three notches at once
  QCOMPARE(bar->Position(), 5);
  Wheel(bar, -100 * 120);  // no further than the bottom
  QCOMPARE(bar->Position(), 10);
  // Large turns are reported step by step: three notches add 7, 6, 5, and the hundred notches back
  // add only the five steps from 6 to 10 that the range allows.
  QCOMPARE(seen, (std::vector<int>{9, 8, 9, 8, 7, 6, 5, 6, 7, 8, 9, 10}));

  // At 10 a notch upward has room to move, so standing still is due to the disabled state alone.
  bar->setEnabled(false);  // a disabled bar does not move
  Wheel(bar, 120);
  QCOMPARE(bar->Position(), 10);
}

// The hook receives the character by reference and consumes it by setting it to 0. Return and
// keypad Enter both arrive as 13, and neither may reach the edit box, so returnPressed stays
// silent.
void ControlsTest::keyHookConsumesEnter() {
  QLineEdit edit;
  edit.setText("1 20");
  std::vector<int> keys;
  InstallKeyPressHandler(&edit, [&](char& key) {
    keys.push_back(key);
    if (key == 13) key = 0;
  });
  QSignalSpy returns(&edit, &QLineEdit::returnPressed);
  QTest::keyClick(&edit, Qt::Key_Return);
  QTest::keyClick(&edit, Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(keys, (std::vector<int>{13, 13}));
  QCOMPARE(returns.count(), 0);
  QCOMPARE(edit.text(), QString("1 20"));
}

void ControlsTest::keyHookPassesOtherKeysUnchanged() {
  QLineEdit edit;
  std::string typed;
  InstallKeyPressHandler(&edit, [&](char&) { typed += '!'; });  // replaced below
  // Installing again replaces the first hook, or '!' would turn up in the record. The '|' goes
  // only into the record; key itself is left alone, so Return still reaches the edit box.
  InstallKeyPressHandler(&edit, [&](char& key) { typed += key == 13 ? '|' : key; });
  QSignalSpy returns(&edit, &QLineEdit::returnPressed);
  QTest::keyClicks(&edit, "1 -7e+2");
  QTest::keyClick(&edit, Qt::Key_Left);  // types nothing: not delivered
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClick(&edit, Qt::Key_Return);
  QCOMPARE(typed, std::string("1 -7e+2\b|"));
  // Left puts the cursor between '+' and '2', so Backspace removes the '+': "1 -7e+2" becomes "1
  // -7e2".
  QCOMPARE(edit.text(), QString("1 -7e2"));
  QCOMPARE(returns.count(), 1);
}

void ControlsTest::keyHookCanDropACharacter() {
  QLineEdit edit;
  InstallKeyPressHandler(&edit, [](char& key) {
    if (key == 'x') key = 0;
  });
  QTest::keyClicks(&edit, "1x2xx3");
  QCOMPARE(edit.text(), QString("123"));
}

void ControlsTest::enterPressesTheFocusedButton_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("presses");
  QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
  // Keypad Enter carries KeypadModifier by nature, so that modifier must not block the press as
  // Shift and Ctrl do.
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
  QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
  QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
  QTest::newRow("Space, as always") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
  QTest::newRow("another key") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
}

// A plain window, not a dialog: Qt presses buttons on Enter only in dialogs.
void ControlsTest::enterPressesTheFocusedButton() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(bool, presses);
  InstallEnterPressesFocusedButton(QCoreApplication::instance());
  InstallEnterPressesFocusedButton(QCoreApplication::instance());  // a second time: no change

  QWidget window;
  auto* focused = new QPushButton("Bode Plot", &window);
  auto* other = new QPushButton("Step Response", &window);
  other->move(0, 40);
  window.show();
  // A widget gains keyboard focus only in an active window, so being exposed is not enough here.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  focused->setFocus();
  QVERIFY(focused->hasFocus());
  QSignalSpy focusedClicks(focused, &QPushButton::clicked);
  QSignalSpy otherClicks(other, &QPushButton::clicked);

  QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(focusedClicks.count(), presses ? 1 : 0);
  QCOMPARE(otherClicks.count(), 0);

  // A key held down presses once: its repeats do nothing.
  QKeyEvent repeat(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
  QApplication::sendEvent(focused, &repeat);
  QCOMPARE(focusedClicks.count(), presses ? 1 : 0);

  // A disabled button takes no press, even if the key still reaches it.
  focused->setEnabled(false);
  QTest::keyClick(focused, Qt::Key_Return);
  QCOMPARE(focusedClicks.count(), presses ? 1 : 0);
}

// The coefficient boxes run Calculate on Enter through their hook; the button filter must
// leave that alone, whichever button was focused before.
void ControlsTest::enterInAnEditBoxStillGoesToItsHook() {
  InstallEnterPressesFocusedButton(QCoreApplication::instance());
  QWidget window;
  auto* edit = new QLineEdit("1 20", &window);
  auto* button = new QPushButton("Calculate", &window);
  button->move(0, 40);
  int enters = 0;
  // Returning early leaves other characters as they are; for Enter the hook counts and then
  // consumes the key.
  InstallKeyPressHandler(edit, [&](char& key) {
    if (key != 13) return;
    ++enters;
    key = 0;
  });
  QSignalSpy clicks(button, &QPushButton::clicked);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  button->setFocus();
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(enters, 2);
  QCOMPARE(clicks.count(), 0);
  QCOMPARE(edit->text(), QString("1 20"));
}

void ControlsTest::pictureViewShowsAndRepaintsItsCanvas() {
  PictureView view;
  view.Picture() = Canvas(40, 30);
  view.resize(view.sizeHint());
  QCOMPARE(view.size(), QSize(40, 30));
  int paints = 0;
  // Counts paint events and returns false, so each one still reaches the view. Without that the
  // picture would never be drawn.
  struct PaintCounter : QObject {
    int* count;
    explicit PaintCounter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++*count;
      return false;
    }
  } counter(&paints);
  view.installEventFilter(&counter);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  QTRY_VERIFY(paints > 0);

  const int before = paints;
  // The reference is fetched once and no update is requested here, so the repaint must follow from
  // using the view's canvas. The loop does not return to the event loop, which lets Qt merge the
  // requests; the limit of 2 leaves room for one extra paint.
  Canvas& c = view.Picture();
  c.SetPen(Pen{colors::Red, 3});
  for (int i = 0; i < 1000; ++i) {  // many changes, one repaint
    c.MoveTo(i % 40, 10);
    c.LineTo(i % 40, 10);
  }
  QTRY_VERIFY(paints > before);
  QVERIFY(paints - before <= 2);

  // QImage comparison treats different formats as unequal, so the grabbed picture is converted
  // before it is compared with the canvas.
  const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(shown, c.Image());
}

void ControlsTest::pictureViewReportsTheMouse() {
  PictureView view;
  view.Picture() = Canvas(50, 50);
  view.resize(50, 50);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  QSignalSpy downs(&view, &PictureView::MouseDown);
  QSignalSpy moves(&view, &PictureView::MouseMove);
  QSignalSpy ups(&view, &PictureView::MouseUp);
  QSignalSpy clicks(&view, &PictureView::Clicked);
  QSignalSpy enters(&view, &PictureView::MouseEnter);
  QSignalSpy leaves(&view, &PictureView::MouseLeave);

  // Qt sends moves without a button only to widgets with mouse tracking on, so this fails if the
  // view does not enable it.
  QTest::mouseMove(&view, QPoint(7, 8));  // no button held: still reported
  QTRY_VERIFY(!moves.isEmpty());
  QCOMPARE(moves.last(), (QList<QVariant>{7, 8}));
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(5, 6));
  // Released away from the press point but still inside the 50 x 50 view, so it counts as a click.
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(20, 21));
  QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(1, 2));
  QCOMPARE(downs.count(), 2);
  QCOMPARE(downs.at(0), (QList<QVariant>{QVariant::fromValue(Qt::LeftButton), 5, 6}));
  QCOMPARE(ups.at(0), (QList<QVariant>{QVariant::fromValue(Qt::LeftButton), 20, 21}));
  QCOMPARE(ups.at(1), (QList<QVariant>{QVariant::fromValue(Qt::RightButton), 1, 2}));
  QCOMPARE(clicks.count(), 1);  // the left click only

  // Enter and leave are sent by hand so the result does not hang on the real pointer. The counts
  // are lower bounds because the earlier mouse move may already have caused an enter.
  QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
  QCoreApplication::sendEvent(&view, &enter);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&view, &leave);
  QVERIFY(enters.count() >= 1);
  QVERIFY(leaves.count() >= 1);
}

void ControlsTest::pictureViewHintCanBeSwitchedOff() {
  QWidget window;
  // Qt passes an ignored tooltip event on to the parent. With its hint off the view must therefore
  // swallow the event, or the window's own hint would appear instead.
  window.setToolTip("the panel's own hint");
  auto* view = new PictureView(&window);
  view->Picture() = Canvas(60, 40);
  view->setGeometry(0, 0, 60, 40);
  view->setToolTip("Max = 1.2, Min = 0");
  window.resize(100, 100);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  view->SetShowHint(false);
  QCOMPARE(view->toolTip(), QString("Max = 1.2, Min = 0"));  // kept for later
  QHelpEvent off(QEvent::ToolTip, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(view, &off);
  // Gives a hint that appears late time to show before the check.
  QTest::qWait(50);
  QVERIFY(!QToolTip::isVisible());

  view->SetShowHint(true);
  QHelpEvent on(QEvent::ToolTip, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(view, &on);
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), QString("Max = 1.2, Min = 0"));
  QToolTip::hideText();
}

// Creates the application object that the button filter is installed on, then runs the slots.
QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
