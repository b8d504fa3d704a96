/*
 * Adds searching to a help dialog. The Search button, Ctrl+F and a right click all lead to
 * OpenFindDialog, and the find dialog's FindNext signal leads back to TextSearch. The text's own
 * selection is the search position: each match becomes the selection from which the next search
 * goes on.
 */
#include "help/searchable_help_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

#include "help/find_text_dialog.h"
#include "platform/message_box.h"

namespace vireo {

namespace {

constexpr int kFindOffsetX = 30;
constexpr int kFindOffsetY = -45;

}  // namespace

SearchableHelpDialog::SearchableHelpDialog(QWidget* parent, const HelpDialogDesign& design,
                                           QPoint searchPos)
    : HelpDialog(parent, design) {
  searchButton_ = AddButton("SearchButton", QStringLiteral("Search"), searchPos);
  findDialog_ = new FindTextDialog(this);
  connect(searchButton_, &QPushButton::clicked, this, &SearchableHelpDialog::OpenFindDialog);
  connect(findDialog_, &FindTextDialog::FindNext, this, &SearchableHelpDialog::TextSearch);

  // A right click opens the find dialog, not the text's context menu.
  TextControl()->setContextMenuPolicy(Qt::NoContextMenu);
  // Key events arrive at the text edit but mouse events at its viewport, so both need the filter.
  TextControl()->installEventFilter(this);
  TextControl()->viewport()->installEventFilter(this);
}

void SearchableHelpDialog::OpenFindDialog() {
  findDialog_->OpenAt(pos() + QPoint(kFindOffsetX, kFindOffsetY));
}

void SearchableHelpDialog::TextSearch() {
  QTextEdit* edit = RichEdit();
  const QString needle = findDialog_->FindText();
  const QTextCursor selection = edit->textCursor();
  // With 10 to 14 selected the search goes on at 14. After a failed search the selection stays, so
  // repeating it fails again.
  const int start = selection.hasSelection() ? selection.selectionEnd() : 0;

  // No find flags: case-insensitive, inside words too, forward to the end of the text.
  const QTextCursor match = edit->document()->find(needle, start);
  if (match.isNull()) {
    ShowMessageBox("Search Text Not Found", "FIND TEXT", MB_PLAIN);
    return;
  }
  QTextCursor found(edit->document());
  found.setPosition(match.selectionStart());
  found.setPosition(match.selectionStart() + int(needle.size()), QTextCursor::KeepAnchor);
  edit->setTextCursor(found);
}

void SearchableHelpDialog::hideEvent(QHideEvent* event) {
  findDialog_->hide();
  QTextCursor cursor = RichEdit()->textCursor();
  // With the selection gone, the next search starts from the top.
  cursor.setPosition(cursor.selectionStart());
  RichEdit()->setTextCursor(cursor);
  HelpDialog::hideEvent(event);
}

bool SearchableHelpDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TextControl() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F && key->modifiers().testFlag(Qt::ControlModifier)) {
      OpenFindDialog();
      // Consumed, so the text does not handle the key as well; events not taken here go on to the
      // base filter.
      return true;
    }
  }
  if (watched == TextControl()->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    OpenFindDialog();
    return true;
  }
  return HelpDialog::eventFilter(watched, event);
}

}  // namespace vireo
