#include "platform/enter_presses_button.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace vireo {

namespace {

const char* const EnterFilterName = "vireoEnterPressesFocusedButton";

// The keys a dialog takes as Enter: Return or Enter without modifiers, or Enter from the
// keypad.
bool IsPlainEnter(const QKeyEvent* key) {
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  const Qt::KeyboardModifiers modifiers = key->modifiers();
  return modifiers == Qt::NoModifier ||
         (modifiers == Qt::KeypadModifier && key->key() == Qt::Key_Enter);
}

class EnterPressesFocusedButton : public QObject {
 public:
  explicit EnterPressesFocusedButton(QObject* parent) : QObject(parent) {
    setObjectName(QString::fromLatin1(EnterFilterName));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || !button->hasFocus() || !button->isEnabled()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!IsPlainEnter(key)) return false;
    // Consumed either way, so that a dialog does not click the button a second time.
    if (!key->isAutoRepeat()) button->click();
    event->accept();
    return true;
  }
};

}  // namespace

void InstallEnterPressesFocusedButton(QCoreApplication* app) {
  if (app == nullptr) return;
  if (app->findChild<QObject*>(QString::fromLatin1(EnterFilterName), Qt::FindDirectChildrenOnly)) {
    return;
  }
  app->installEventFilter(new EnterPressesFocusedButton(app));
}

}  // namespace vireo
