// Design > Live Responses: the step response, the Bode plot and their figures of the selected
// gain in a window of their own, following every change of the gain and of the loop.

#include <QAction>

#include "app/vireo_form.h"
#include "live/live_responses.h"
#include "live/window/live_responses_form.h"
#include "platform/scroll_bar.h"

namespace vireo {

void TVireoForm::LiveResponsesMenuClick() {
  if (!LiveResponsesMenu->isChecked()) {
    if (LiveResponsesForm != nullptr) LiveResponsesForm->hide();
    return;
  }
  if (LiveResponsesForm == nullptr) {
    LiveResponsesForm = new TLiveResponsesForm(this);
    connect(LiveResponsesForm, &TLiveResponsesForm::Closed, this,
            [this] { LiveResponsesMenu->setChecked(false); });
  }
  LiveResponsesForm->show();
  LiveResponsesForm->raise();
  RefreshLiveResponses();
}

void TVireoForm::RefreshLiveResponses() {
  if (LiveResponsesForm == nullptr || !LiveResponsesForm->isVisible()) return;
  // Blank pictures have no selection; a response shown in the plot area keeps the one it
  // was drawn for, though the scrollbar is locked meanwhile.
  const bool blank = State.DisplayMode == DisplayMode::Normal && !GainScrollBar->isEnabled();
  const int step = SelectedGainStep();
  if (!Calculation || blank || step < 0 || step > Calculation->GainStepCount) {
    LiveResponsesForm->ShowNoLocus();
    return;
  }
  const TransferFunction& function = Calculation->WorkingFunction;
  const LiveLoop loop{function.numerator, function.denominator, Calculation->Zeros(),
                      Calculation->OpenLoopPoles()};
  const Requirements& requirements = State.DesignRequirements;
  LiveResponsesForm->ShowResponses(ComputeLiveResponses(loop, SelectedGain(), SelectedPoles(),
                                                        requirements.settlingBandPercent / 100.0),
                                   requirements);
}

}  // namespace vireo
