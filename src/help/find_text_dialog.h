#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace vireo {

// The find-text dialog of the searchable help texts: a text box, Find Next and Cancel.
// It always searches down and offers no case, whole-word or direction options. It is
// modeless and keeps its text between openings.
class FindTextDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FindTextDialog(QWidget* parent);

  QString FindText() const;
  void SetFindText(const QString& text);

  QLineEdit* FindEdit() const { return edit_; }
  QPushButton* FindNextButton() const { return findNext_; }
  QPushButton* CancelButton() const { return cancel_; }

  // Shows the dialog with its outer frame's top left corner at a screen point.
  void OpenAt(QPoint topLeft);

 signals:
  void FindNext();

 private:
  QLineEdit* edit_ = nullptr;
  QPushButton* findNext_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace vireo
