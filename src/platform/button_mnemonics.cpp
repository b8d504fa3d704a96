/*
 * An application-wide filter sees each key press before its receiver does; if that is a focused
 * push button, the typed letter is compared with the captions in its window and the first match
 * clicked.
 */
#include "platform/button_mnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace vireo {

namespace {

// The underlined letter of a caption: the character after a single '&'.
QChar MnemonicOf(const QString& caption) {
  // Stopping one short ignores a trailing '&', which has no letter after it; "R&&D &Copy" skips
  // the pair and gives C.
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;  // "&&" is a plain ampersand
      continue;
    }
    return caption[i + 1].toUpper();
  }
  // A null character equals no letter or digit, so a caption without a mnemonic cannot match.
  return {};
}

const char* const MnemonicsFilterName = "vireoButtonMnemonics";

class ButtonMnemonics : public QObject {
 public:
  explicit ButtonMnemonics(QObject* parent) : QObject(parent) {
    setObjectName(QString::fromLatin1(MnemonicsFilterName));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* focused = qobject_cast<QPushButton*>(watched);
    if (focused == nullptr || !focused->hasFocus()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Skipping repeats makes a held key click once.
    if (key->modifiers() != Qt::NoModifier || key->isAutoRepeat()) return false;
    const QString text = key->text();
    if (text.size() != 1 || !text[0].isLetterOrNumber()) return false;
    const QChar letter = text[0].toUpper();
    for (QAbstractButton* button : focused->window()->findChildren<QAbstractButton*>()) {
      if (button->isVisible() && button->isEnabled() && MnemonicOf(button->text()) == letter) {
        button->click();
        return true;
      }
    }
    return false;
  }
};

}  // namespace

void InstallButtonMnemonics(QCoreApplication* app) {
  // Found by name: the filter has no meta-object of its own to be told apart by.
  if (app->findChild<QObject*>(QString::fromLatin1(MnemonicsFilterName),
                               Qt::FindDirectChildrenOnly)) {
    return;
  }
  // As a direct child of app, the filter is found by the search above and deleted with app.
  app->installEventFilter(new ButtonMnemonics(app));
}

}  // namespace vireo
