#pragma once

#include "help/help_dialog.h"

namespace vireo {

class FindTextDialog;

// A help dialog whose text can be searched: Ctrl+F or a right click in the text, or the
// Search button, opens a modeless find dialog 30 pixels right of and 45 above the dialog's
// corner, and each Find Next runs TextSearch. Closing the dialog closes the find dialog
// and drops the selection; the find dialog keeps its text for the next time.
class SearchableHelpDialog : public HelpDialog {
  Q_OBJECT

 public:
  QPushButton* SearchButton() const { return searchButton_; }
  FindTextDialog* FindDialog() const { return findDialog_; }

  void OpenFindDialog();

  // Case-insensitive, forward search for the find dialog's text, from just after the
  // selection (or from the top when nothing is selected) to the end, without wrapping
  // around. A match is selected; no match is reported and leaves the selection alone.
  void TextSearch();

 protected:
  SearchableHelpDialog(QWidget* parent, const HelpDialogDesign& design, QPoint searchPos);

  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* searchButton_ = nullptr;
  FindTextDialog* findDialog_ = nullptr;
};

}  // namespace vireo
