#pragma once

// Drives the main window the way a user does: types into the boxes, clicks buttons and
// menu items, moves the gain scrollbar, reads the listing and looks at the picture. Every
// control is found by its design name, so the tests do not depend on how the window holds
// its controls; message boxes are answered by the double.

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/vireo_form.h"
#include "help/dialogs.h"
#include "platform/memo.h"
#include "platform/message_box_double.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"

namespace vireo::testing {

// Runs the rest of a test in a new, empty working folder, where the window writes its data
// files; the folder and the files go with it.
struct InTemporaryFolder {
  InTemporaryFolder() : previous(QDir::currentPath()) { QDir::setCurrent(folder.path()); }
  ~InTemporaryFolder() { QDir::setCurrent(previous); }
  QTemporaryDir folder;
  QString previous;
};

class MainWindowDriver {
 public:
  explicit MainWindowDriver(const QStringList& arguments = {"vireo"})
      : window_(std::make_unique<TVireoForm>(arguments)) {
    window_->show();
    QApplication::setActiveWindow(window_.get());
  }

  QMainWindow& Window() { return *window_; }

  // A control or menu item by its design name; throws when there is none, so a renamed
  // control fails the test that looks for it.
  template <typename Control>
  Control* Find(const char* name) const {
    auto* control = window_->findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) throw std::runtime_error(std::string("no control named ") + name);
    return control;
  }
  QWidget* Widget(const char* name) const { return Find<QWidget>(name); }
  QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
  QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(name); }
  QAction* Action(const char* name) const { return Find<QAction>(name); }
  ScrollBar* GainScrollBar() const { return Find<ScrollBar>("GainScrollBar"); }
  PictureView* Picture(const char* name = "LocusImage") const { return Find<PictureView>(name); }
  QMenu* Menu(const char* name) const { return Find<QMenu>(name); }
  // Whether a top-level menu can be opened (its entry on the menu bar is enabled).
  bool MenuEnabled(const char* name) const { return Menu(name)->menuAction()->isEnabled(); }

  // The help dialogs and the About box, created and attached as the program does at
  // start-up; the window owns them.
  Dialogs CreateProgramDialogs() {
    dialogs_ = CreateDialogs(window_.get());
    window_->SetDialogs(&dialogs_);
    return dialogs_;
  }

  // Replaces the text of an edit box by typing: select all, then the characters.
  void Type(const char* edit, const QString& text) {
    QLineEdit* box = Edit(edit);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
      QTest::keyClick(box, Qt::Key_Delete);
    } else {
      QTest::keyClicks(box, text);
    }
  }

  void PressKey(const char* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = Widget(widget);
    target->setFocus();
    QTest::keyClick(target, key, modifiers);
  }

  // A left click in the middle of a button or radio button (nothing happens when it is
  // disabled, as for a user).
  void Click(const char* control) {
    QWidget* widget = Widget(control);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }

  // A menu item as the user picks it (nothing happens when it or its menu is disabled).
  void Trigger(const char* item) {
    QAction* action = Action(item);
    if (Reachable(action)) action->trigger();
  }

  // The mouse moved over the plot picture to a point, without a button held. Sent as a
  // mouse event of its own, so that a move to where the pointer already was still counts.
  void MoveMouseOverPicture(QPoint point) {
    QWidget* picture = Picture();
    QMouseEvent move(QEvent::MouseMove, QPointF(point), picture->mapToGlobal(QPointF(point)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
  }

  // A double-click on the plot picture as the window system delivers it to a widget: a
  // press and a release, then the second press as the double-click, and its release.
  void DoubleClickPicture(QPoint point) {
    QWidget* picture = Picture();
    QTest::mouseClick(picture, Qt::LeftButton, {}, point);
    QTest::mouseDClick(picture, Qt::LeftButton, {}, point);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, point);
  }

  // A press, two moves and a release on the plot picture: the rubber band of a zoom.
  void DragOnPicture(QPoint from, QPoint to) {
    QWidget* picture = Picture();
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    QTest::mouseMove(picture, (from + to) / 2);
    QTest::mouseMove(picture, to);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
  }

  // Types the transfer function and the gain limits and presses Calculate.
  void Calculate(const QString& numerator, const QString& denominator, const QString& minGain = "0",
                 const QString& maxGain = "100") {
    Type("NumEditInput", numerator);
    Type("DenEditInput", denominator);
    Type("MinGainEdit", minGain);
    Type("MaxGainEdit", maxGain);
    Click("CalcBitBtn");
  }

  // Moves the gain scrollbar's slider to a gain step (step 0 is the bottom), as a drag does.
  void SelectStep(int step) {
    ScrollBar* bar = GainScrollBar();
    bar->setSliderPosition(bar->Max() - step);
  }
  int SelectedStep() const { return GainScrollBar()->Max() - GainScrollBar()->Position(); }

  std::vector<std::string> Listing(const char* memo = "MarkedPointsMemo") const {
    return MemoLines(Find<QPlainTextEdit>(memo));
  }
  QImage Visible() const { return Picture()->Picture().Image(); }

  ScopedMessageBoxDouble boxes;

 private:
  // An item can be picked when it is enabled and so is every menu on the way to it: a
  // disabled menu keeps its items' own enabled state.
  static bool Reachable(const QAction* action) {
    if (!action->isEnabled()) return false;
    for (const QObject* owner : action->associatedObjects()) {
      if (const auto* menu = qobject_cast<const QMenu*>(owner)) {
        if (!Reachable(menu->menuAction())) return false;
      }
    }
    return true;
  }

  Dialogs dialogs_;  // the window keeps a pointer to them, so they outlive it
  std::unique_ptr<TVireoForm> window_;
};

}  // namespace vireo::testing
