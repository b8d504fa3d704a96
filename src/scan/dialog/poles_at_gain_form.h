#pragma once

#include <QDialog>
#include <optional>

#include "types/gain_range.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vireo {

// Analysis > Poles at a Gain: a small dialog with one box for the gain K. OK reads the box
// (ReadGainEntry); a text that is no gain of the range gets its box and the dialog stays
// open with the text selected, so that the user can mend it.
class TPolesAtGainForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPolesAtGainForm(QWidget* parent = nullptr);

  // Shows the dialog for gains of `range`, the box holding `current` (the gain selected
  // now); the gain chosen, or none when the dialog was cancelled.
  std::optional<double> AskGain(const GainRange& range, double current);

  QLineEdit* GainEdit() const { return gainEdit_; }
  QPushButton* OkButton() const { return okButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }

  void OkButtonClick();

 private:
  QLabel* rangeLabel_ = nullptr;
  QLineEdit* gainEdit_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  GainRange range_;
  std::optional<double> gain_;
};

}  // namespace vireo
