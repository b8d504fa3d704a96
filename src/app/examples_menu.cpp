// The Examples menu: each item loads a prepared function, gain range and density into the
// input controls, tells what to look for in a comment box, and calculates.

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <string>

#include "app/vireo_form.h"
#include "platform/message_box.h"

namespace vireo {

void TVireoForm::RunExample(ExampleId id) {
  const Example& example = GetExample(id);
  if (example.clearFirst) ClearMarkedPoints();
  if (!LoadExample(example.numerator, example.denominator, example.maxGain, example.minGain,
                   DensityCode(example.density))) {
    return;
  }
  if (!State.CommentsDisabled) {
    ShowMessageBox(example.comment, example.commentCaption, MB_INFORMATION);
  }
  CalcBitBtnClick();
}

bool TVireoForm::LoadExample(const char* numerator, const char* denominator, int maxGain,
                             int minGain, int densityCode) {
  DefaultGainEdit->clear();
  NumEditInput->setText(QString::fromUtf8(numerator));
  DenEditInput->setText(QString::fromUtf8(denominator));
  MaxGainEdit->setText(QString::fromStdString(std::to_string(maxGain)));
  MinGainEdit->setText(QString::fromStdString(std::to_string(minGain)));
  QRadioButton* const densities[] = {UltraFineRadioButton,     VeryFineRadioButton,
                                     FineDensityRadioButton,   NormalDensityRadioButton,
                                     CoarseDensityRadioButton, VeryCoarseRadioButton,
                                     UltraCoarseRadioButton};
  // Exclusive buttons cannot all be unchecked while they exclude each other.
  for (QRadioButton* button : densities) button->setAutoExclusive(false);
  for (QRadioButton* button : densities) button->setChecked(false);
  const bool valid = densityCode >= 0 && densityCode < 7;
  if (valid) densities[densityCode]->setChecked(true);
  for (QRadioButton* button : densities) button->setAutoExclusive(true);
  if (!valid) {
    ShowMessageBox("Invalid Density Choice", "ERROR 5001", MB_INFORMATION);
    return false;
  }
  return true;
}

void TVireoForm::MenuDisableCommentsClick() {
  // The item's check mark has already changed when its handler runs.
  State.CommentsDisabled = MenuDisableComments->isChecked();
}

}  // namespace vireo
