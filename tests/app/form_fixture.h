#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "app/vireo_form.h"
#include "platform/memo.h"
#include "platform/message_box_double.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"

namespace vireo::testing {

// A main window after its first showing, with every message box answered by a double.
struct FormFixture {
  explicit FormFixture(const QStringList& arguments = {"vireo"})
      : form(std::make_unique<TVireoForm>(arguments)) {
    form->show();
  }

  // Types a transfer function and gain limits and presses Calculate.
  void Calculate(const char* numerator, const char* denominator, const char* minGain = "0",
                 const char* maxGain = "100") {
    form->NumEditInput->setText(numerator);
    form->DenEditInput->setText(denominator);
    form->MinGainEdit->setText(minGain);
    form->MaxGainEdit->setText(maxGain);
    form->CalcBitBtnClick();
  }

  // Moves the gain scrollbar to a gain step (step 0 is the bottom).
  void SelectStep(int step) { form->GainScrollBar->SetPosition(form->GainScrollBar->Max() - step); }

  std::vector<std::string> Memo() const { return MemoLines(form->MarkedPointsMemo); }
  QImage Visible() const { return form->LocusImage->Picture().Image(); }

  ScopedMessageBoxDouble boxes;
  std::unique_ptr<TVireoForm> form;
};

}  // namespace vireo::testing
