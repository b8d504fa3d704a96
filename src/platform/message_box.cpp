// The program's message boxes, and the test double that stands in for them.

#include "platform/message_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <stdexcept>
#include <utility>

#include "platform/message_box_double.h"

namespace vireo {

namespace {

ScopedMessageBoxDouble* activeDouble = nullptr;

// Notes whether a box was dismissed (Esc or the close button) rather than answered with
// one of its buttons. QMessageBox turns both into a click of its escape button, which for
// a box with only OK would read as OK. A close that follows a button's click is the box
// closing itself and does not count.
class DismissWatcher : public QObject {
 public:
  explicit DismissWatcher(QMessageBox& box) {
    connect(&box, &QMessageBox::buttonClicked, this, [this] { clicked_ = true; });
    box.installEventFilter(this);
  }
  bool Dismissed() const { return dismissed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!clicked_) {
      if (event->type() == QEvent::Close) {
        dismissed_ = true;
      } else if (event->type() == QEvent::KeyPress &&
                 static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        dismissed_ = true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool clicked_ = false;
  bool dismissed_ = false;
};

}  // namespace

int ShowMessageBox(const std::string& text, const std::string& caption, int flags) {
  if (activeDouble != nullptr) return activeDouble->Answer(text, caption, flags);

  QMessageBox box(QApplication::activeWindow());
  // The window system fills an empty title bar with the program's name; a box meant to have
  // no caption gets a single blank, which shows as nothing.
  box.setWindowTitle(caption.empty() ? QStringLiteral(" ") : QString::fromStdString(caption));
  box.setText(QString::fromStdString(text));
  box.setTextFormat(Qt::PlainText);  // texts are shown as written, never as markup
  if ((flags & MB_ICONINFORMATION) == MB_ICONINFORMATION) {
    box.setIcon(QMessageBox::Information);
  } else if ((flags & MB_ICONERROR) == MB_ICONERROR) {
    box.setIcon(QMessageBox::Critical);
  }
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  QPushButton* cancel = nullptr;
  if ((flags & MB_OKCANCEL) != 0) {
    cancel = box.addButton(QMessageBox::Cancel);
    box.setEscapeButton(cancel);
  } else {
    box.setEscapeButton(ok);  // Esc and the close button still work on an OK box
  }
  box.setDefaultButton(ok);

  const DismissWatcher watcher(box);
  box.exec();
  if (watcher.Dismissed()) return IDCANCEL;
  return box.clickedButton() == ok ? IDOK : IDCANCEL;
}

ScopedMessageBoxDouble::ScopedMessageBoxDouble(int defaultAnswer)
    : previous_(activeDouble), defaultAnswer_(defaultAnswer) {
  activeDouble = this;
}

ScopedMessageBoxDouble::~ScopedMessageBoxDouble() {
  activeDouble = previous_;
}

void ScopedMessageBoxDouble::QueueAnswers(std::initializer_list<int> answers) {
  answers_.insert(answers_.end(), answers);
}

void ScopedMessageBoxDouble::SetDefaultAnswer(int answer) {
  defaultAnswer_ = answer;
}

void ScopedMessageBoxDouble::SetOnShow(std::function<void(const MessageBoxCall&)> onShow) {
  onShow_ = std::move(onShow);
}

const MessageBoxCall& ScopedMessageBoxDouble::Last() const {
  if (calls_.empty()) throw std::logic_error("no message box has been shown");
  return calls_.back();
}

int ScopedMessageBoxDouble::Answer(const std::string& text, const std::string& caption, int flags) {
  calls_.push_back(MessageBoxCall{text, caption, flags});
  if (onShow_) onShow_(MessageBoxCall{calls_.back()});  // a copy: onShow may show boxes too
  if (answers_.empty()) return defaultAnswer_;
  const int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace vireo
