/*
 * Lays out the small search window and announces a press of Find Next through the FindNext signal.
 * It does no searching itself; the receiver of the signal gets the wanted text from FindText.
 */
#include "help/find_text_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "help/help_look.h"

namespace vireo {

FindTextDialog::FindTextDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FindDialog"));
  setWindowTitle(QStringLiteral("Find"));
  setModal(false);
  setFont(FormFont());
  setFixedSize(352, 66);

  auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
  label->setGeometry(8, 12, 62, 16);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("FindEdit"));
  edit_->setGeometry(72, 9, 180, 21);
  label->setBuddy(edit_);

  findNext_ = new QPushButton(QStringLiteral("&Find Next"), this);
  findNext_->setObjectName(QStringLiteral("FindNextButton"));
  findNext_->setGeometry(264, 8, 80, 23);
  // As the default button it also answers Enter typed in the text box.
  findNext_->setDefault(true);
  // The box starts empty and textChanged fires only on a change, so the initial state is set here.
  findNext_->setEnabled(false);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  cancel_->setGeometry(264, 36, 80, 23);

  // Nothing to look for, nothing to press.
  connect(edit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { findNext_->setEnabled(!text.isEmpty()); });
  connect(findNext_, &QPushButton::clicked, this, &FindTextDialog::FindNext);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QString FindTextDialog::FindText() const {
  return edit_->text();
}

void FindTextDialog::SetFindText(const QString& text) {
  // This emits textChanged when the text differs, which keeps Find Next enabled or disabled to
  // match.
  edit_->setText(text);
}

void FindTextDialog::OpenAt(QPoint topLeft) {
  move(topLeft);
  if (isVisible()) raise();  // already open, perhaps behind its help dialog
  show();
  activateWindow();
  edit_->setFocus(Qt::OtherFocusReason);
  // With the old text selected, typing replaces it, while Enter searches for it again.
  edit_->selectAll();
}

}  // namespace vireo
