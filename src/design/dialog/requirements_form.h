#pragma once

#include <QDialog>
#include <optional>

#include "design/requirements.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vireo {

// Design > Requirements: four optional limits on the closed loop, each a check box with its
// value, and under each the rule it becomes on the plane, with its boundary for the value
// typed. OK reads them (ReadRequirements); a fault gets its box and the dialog stays open.
class TRequirementsForm : public QDialog {
  Q_OBJECT
 public:
  explicit TRequirementsForm(QWidget* parent = nullptr);

  // Shows the dialog holding `current`; the requirements stated, or none when cancelled.
  std::optional<Requirements> AskRequirements(const Requirements& current);

  void OkButtonClick();
  void ClearAllButtonClick();

 private:
  struct Row {
    QCheckBox* check = nullptr;
    QLineEdit* value = nullptr;
    QLabel* rule = nullptr;
  };
  Row AddRow(const char* name, const QString& caption, const QString& unit, const QString& rule,
             int top);
  void UpdateRules();

  Row overshoot_;
  Row settling_;
  Row damping_;
  Row frequency_;
  QLineEdit* band_ = nullptr;
  std::optional<Requirements> read_;
};

}  // namespace vireo
