/*
 * Builds a modal dialog of fixed size and runs it once for each gain asked for. AskGain stores the
 * range, fills the box and waits in exec(); meanwhile the OK slot checks the box against that
 * stored range, and either leaves the dialog open after a message or stores the gain and accepts.
 * The range and gain members are the only link between the two, so they must be set before exec()
 * starts.
 */
#include "scan/dialog/poles_at_gain_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "format/number_format.h"
#include "help/help_look.h"
#include "platform/message_box.h"
#include "scan/gain_entry.h"

namespace vireo {

namespace {

// Returns the pointer it was given, with its own type, so that creating, naming and placing a
// control fit in one assignment. The parent passed to the control's constructor owns it.
template <typename Control>
Control* Placed(Control* control, const char* name, int x, int y, int w, int h) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(x, y, w, h);
  return control;
}

}  // namespace

TPolesAtGainForm::TPolesAtGainForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("PolesAtGainForm");
  setWindowTitle("Poles at a Gain");
  setFixedSize(330, 124);
  setFont(FormFont());
  rangeLabel_ = Placed(new QLabel(this), "RangeLabel", 12, 8, 306, 44);
  rangeLabel_->setWordWrap(true);
  auto* gainLabel = Placed(new QLabel("&Gain K =", this), "GainLabel", 12, 60, 60, 21);
  gainEdit_ = Placed(new QLineEdit(this), "GainEdit", 76, 60, 242, 21);
  gainLabel->setBuddy(gainEdit_);
  okButton_ = Placed(new QPushButton("OK", this), "OkButton", 162, 92, 75, 25);
  okButton_->setDefault(true);
  cancelButton_ = Placed(new QPushButton("Cancel", this), "CancelButton", 243, 92, 75, 25);
  connect(okButton_, &QPushButton::clicked, this, &TPolesAtGainForm::OkButtonClick);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<double> TPolesAtGainForm::AskGain(const GainRange& range, double current) {
  range_ = range;
  // A form can be asked more than once, so the gain of an earlier round is cleared before the
  // dialog runs.
  gain_.reset();
  rangeLabel_->setText(QString::fromStdString(
      "The closed-loop poles at one gain of the last calculation, from K = " +
      FormatRoundTrip(range.min) + " to K = " + FormatRoundTrip(range.max) + "."));
  // The text reads back as the same double, so OK on an untouched box does not round the current
  // gain.
  gainEdit_->setText(QString::fromStdString(FormatRoundTrip(current)));
  gainEdit_->selectAll();
  gainEdit_->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return gain_;
}

void TPolesAtGainForm::OkButtonClick() {
  const GainEntry entry = ReadGainEntry(gainEdit_->text().toStdString(), range_);
  if (entry.error) {
    ShowMessageBox(entry.error->text, entry.error->caption, MB_ERROR);
    gainEdit_->selectAll();
    gainEdit_->setFocus();
    // Without accept() the loop in exec() goes on, and gain_ stays empty until a text passes.
    return;
  }
  gain_ = entry.gain;
  accept();
}

}  // namespace vireo
