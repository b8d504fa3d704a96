#include "platform/key_press.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

namespace vireo {

namespace {

class KeyPressFilter : public QObject {
 public:
  KeyPressFilter(QLineEdit* edit, std::function<void(char&)> handler)
      : QObject(edit), handler_(std::move(handler)) {
    setObjectName(QStringLiteral("vireoKeyPressFilter"));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // ShortcutOverride comes first for Enter in a dialog; only the key press is ours.
    if (event->type() != QEvent::KeyPress || !handler_) {
      return QObject::eventFilter(watched, event);
    }
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    char key = 0;
    if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter) {
      key = 13;
    } else {
      const QString text = keyEvent->text();
      if (text.size() != 1 || text.at(0).unicode() > 0xFF) {
        return QObject::eventFilter(watched, event);
      }
      key = static_cast<char>(text.at(0).unicode());
      if (key == 0) return QObject::eventFilter(watched, event);
    }
    handler_(key);
    if (key == 0) {
      event->accept();
      return true;  // consumed: the box never sees it
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(char&)> handler_;
};

}  // namespace

void InstallKeyPressHandler(QLineEdit* edit, std::function<void(char& key)> handler) {
  if (edit == nullptr) return;
  for (QObject* old : edit->findChildren<QObject*>(QStringLiteral("vireoKeyPressFilter"),
                                                   Qt::FindDirectChildrenOnly)) {
    // deleteLater: the old hook may be the one running right now.
    edit->removeEventFilter(old);
    old->setObjectName(QString());
    old->deleteLater();
  }
  edit->installEventFilter(new KeyPressFilter(edit, std::move(handler)));
}

}  // namespace vireo
