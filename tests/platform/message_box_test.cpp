// The message box function and its test double.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/message_box.h"
#include "platform/message_box_double.h"

namespace vireo {
namespace {

// Each ShowMessageBox call made while the double is in scope is recorded and answered by it, so no
// window opens and nothing waits for a user.
TEST(MessageBoxDouble, RecordsEveryBoxAndAnswersAsScripted) {
  ScopedMessageBoxDouble boxes;
  // Queued answers are used up in order, one for each box. The third box below finds the queue
  // empty and gets the default, which is IDOK for a double built without an argument.
  boxes.QueueAnswers({IDCANCEL, IDOK});
  EXPECT_EQ(ShowMessageBox("Write the file?", "SAVE", MB_CONFIRM), IDCANCEL);
  EXPECT_EQ(ShowMessageBox("Again?", "SAVE", MB_CONFIRM), IDOK);
  EXPECT_EQ(ShowMessageBox("Bad input", "ERROR 2001", MB_ERROR), IDOK);  // default answer
  boxes.SetDefaultAnswer(IDCANCEL);
  EXPECT_EQ(ShowMessageBox("Note", "", MB_INFORMATION), IDCANCEL);
  // The flags are written as plain numbers, so a changed constant shows up here: 65 is the
  // information icon, 64, plus 1 for the OK and Cancel buttons.
  EXPECT_EQ(boxes.Calls(), (std::vector<MessageBoxCall>{{"Write the file?", "SAVE", 65},
                                                        {"Again?", "SAVE", 65},
                                                        {"Bad input", "ERROR 2001", 16},
                                                        {"Note", "", 64}}));
  EXPECT_EQ(boxes.Last().caption, "");
  boxes.Clear();
  EXPECT_EQ(boxes.Count(), 0u);
  // Clear has emptied the record, so there is no last box to return, and Last throws.
  EXPECT_THROW(boxes.Last(), std::logic_error);
}

// Doubles stack by scope: the newest one answers, and its end hands the boxes back to the one
// before.
TEST(MessageBoxDouble, NestedDoublesAnswerInnermostFirstThenRestore) {
  ScopedMessageBoxDouble outer(IDOK);
  {
    ScopedMessageBoxDouble inner(IDCANCEL);
    EXPECT_EQ(ShowMessageBox("inner", "c", MB_CONFIRM), IDCANCEL);
    EXPECT_EQ(inner.Count(), 1u);
  }
  EXPECT_EQ(ShowMessageBox("outer", "c", MB_CONFIRM), IDOK);
  // A count of 1 also proves that the box shown in the inner scope was not passed on to the outer
  // record.
  ASSERT_EQ(outer.Count(), 1u);
  EXPECT_EQ(outer.Last().text, "outer");
}

TEST(MessageBoxDouble, OnShowSeesTheBoxWhileItIsUp) {
  ScopedMessageBoxDouble boxes;
  std::string seen;
  // The callback runs inside ShowMessageBox, and the box it opens calls it again. The test on the
  // caption ends this: "second" opens nothing further.
  boxes.SetOnShow([&](const MessageBoxCall& call) {
    seen = call.caption;
    if (call.caption == "first") ShowMessageBox("from inside", "second", MB_PLAIN);
  });
  ShowMessageBox("x", "first", MB_ERROR);
  // The nested callback assigns after the outer one did, so the last caption seen is "second"
  // although "first" was asked for by the test itself.
  EXPECT_EQ(seen, "second");
  EXPECT_EQ(boxes.Count(), 2u);
}

// --- the real box, answered from a timer once it is up -----------------------------------

enum class Answer { ClickOk, ClickCancel, Escape, Enter, Close };

// One row of the table: the flags to show, the way the box is answered, and the result, icon and
// number of buttons expected.
struct RealBoxCase {
  const char* name;
  int flags;
  Answer answer;
  int expected;
  QMessageBox::Icon icon;
  int buttons;
  // Without a printer of its own, the test library would print the struct as raw bytes when a case
  // fails.
  friend void PrintTo(const RealBoxCase& c, std::ostream* os) { *os << c.name; }
};

// Returns the first visible message box among the top-level widgets, or null. Hidden boxes are
// passed over, so null also means that a box has been closed.
QMessageBox* OpenBox() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

// Runs `act` on the box once it is up; the caller then shows the box.
class WhenTheBoxIsUp {
 public:
  // ShowMessageBox does not return until the box is answered, so the answer has to come from a
  // timer that fires while the box waits. The lambda holds `this` and whatever `act` refers to, so
  // the object must stay in scope until the box has been answered.
  explicit WhenTheBoxIsUp(std::function<void(QMessageBox&)> act) {
    waited_.start();
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this, act = std::move(act)] {
      QMessageBox* box = OpenBox();
      if (box == nullptr) {
        ASSERT_LT(waited_.elapsed(), 5000) << "the box never appeared";
        return;
      }
      // The polling stops before `act` runs, so a later tick cannot answer a second time.
      poll_.stop();
      act(*box);
    });
    poll_.start();
  }

 private:
  QElapsedTimer waited_;
  QTimer poll_;
};

// An empty title would be filled with the program's name by the window system: the box gets
// a title that is there but shows nothing.
TEST(RealMessageBoxCaption, AnEmptyCaptionLeavesTheTitleBarBlank) {
  QString title;
  const WhenTheBoxIsUp answer([&](QMessageBox& box) {
    // The title is read from the native window, not from the widget, because that is what the
    // window system was given. A single space would pass both checks below: it is not empty, yet
    // trims to nothing.
    title = box.windowHandle()->title();
    box.button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(ShowMessageBox("Cannot Expand Further", "", MB_ERROR), IDOK);
  EXPECT_FALSE(title.isEmpty());
  EXPECT_EQ(title.trimmed(), "");
}

class RealMessageBox : public ::testing::TestWithParam<RealBoxCase> {};

TEST_P(RealMessageBox, ShowsTheFlagsButtonsAndMapsTheAnswer) {
  const RealBoxCase& c = GetParam();
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // No box can have -1 buttons, so a callback that never ran fails the check even in the plain
  // case, where NoIcon is also the expected icon.
  int buttons = -1;
  QString text, caption;
  const WhenTheBoxIsUp answer([&](QMessageBox& box) {
    // Everything is copied before the answer is given, since the checks run only after
    // ShowMessageBox has returned.
    icon = box.icon();
    buttons = static_cast<int>(box.buttons().size());
    text = box.text();
    caption = box.windowTitle();
    switch (c.answer) {
      case Answer::ClickOk:
        box.button(QMessageBox::Ok)->click();
        break;
      case Answer::ClickCancel:
        box.button(QMessageBox::Cancel)->click();
        break;
      case Answer::Escape: {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key at once and straight to the box, so the event can live on the
        // stack and the box needs no keyboard focus.
        QCoreApplication::sendEvent(&box, &press);
        break;
      }
      case Answer::Enter: {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &press);
        break;
      }
      case Answer::Close:
        box.close();
        break;
    }
  });
  EXPECT_EQ(ShowMessageBox("Line 1 <b>not bold</b>", "ERROR 1234", c.flags), c.expected);
  EXPECT_EQ(icon, c.icon);
  EXPECT_EQ(buttons, c.buttons);
  EXPECT_EQ(caption, "ERROR 1234");
  EXPECT_EQ(text, "Line 1 <b>not bold</b>");
  EXPECT_EQ(OpenBox(), nullptr);
}

// Escape and closing give IDCANCEL even for boxes whose only button is OK. The names become part
// of the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, RealMessageBox,
    ::testing::Values(
        RealBoxCase{"PlainOk", MB_PLAIN, Answer::ClickOk, IDOK, QMessageBox::NoIcon, 1},
        RealBoxCase{"ErrorEnter", MB_ERROR, Answer::Enter, IDOK, QMessageBox::Critical, 1},
        RealBoxCase{"ErrorEscapeIsCancel", MB_ERROR, Answer::Escape, IDCANCEL,
                    QMessageBox::Critical, 1},
        RealBoxCase{"InformationCloseIsCancel", MB_INFORMATION, Answer::Close, IDCANCEL,
                    QMessageBox::Information, 1},
        RealBoxCase{"ConfirmOk", MB_CONFIRM, Answer::ClickOk, IDOK, QMessageBox::Information, 2},
        RealBoxCase{"ConfirmCancel", MB_CONFIRM, Answer::ClickCancel, IDCANCEL,
                    QMessageBox::Information, 2},
        RealBoxCase{"ConfirmEscape", MB_CONFIRM, Answer::Escape, IDCANCEL, QMessageBox::Information,
                    2},
        RealBoxCase{"ConfirmClose", MB_CONFIRM, Answer::Close, IDCANCEL, QMessageBox::Information,
                    2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vireo
