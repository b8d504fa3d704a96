// Gains selected exactly rather than by a step of the sweep: typed in Analysis > Poles at a
// Gain, picked by a double-click on the locus, or chosen among the figures of the locus
// properties.

#include <QAction>
#include <QSignalBlocker>

#include "app/vireo_form.h"
#include "locus/certified_poles.h"
#include "platform/message_box.h"
#include "platform/scroll_bar.h"
#include "roots/root_finder.h"
#include "scan/dialog/poles_at_gain_form.h"

namespace vireo {

void TVireoForm::PolesAtGainMenuClick() {
  if (!Calculation || !GainScrollBar->isEnabled()) return;  // the item is enabled with a locus
  if (PolesAtGainForm == nullptr) PolesAtGainForm = new TPolesAtGainForm(this);
  const std::optional<double> gain = PolesAtGainForm->AskGain(Calculation->Range, SelectedGain());
  if (!gain) return;
  SelectExactGain(*gain);
  GainScrollBar->setFocus();  // the arrow keys go on from the step nearest it
}

void TVireoForm::SelectExactGain(double gain) {
  // While a response is shown, or the pictures are blank, there is no locus to mark.
  if (!Calculation || State.DisplayMode != DisplayMode::Normal || !GainScrollBar->isEnabled()) {
    ShowMessageBox("Return to the Root Locus to Select a Gain", "NO LOCUS ON SCREEN",
                   MB_INFORMATION);
    return;
  }
  const TransferFunction& loop = Calculation->WorkingFunction;
  ClosedLoopPoles found;
  try {
    found = CertifiedClosedLoopPolesAt(loop.numerator, loop.denominator, gain);
  } catch (const RootFinderFault& fault) {
    ShowMessageBox(std::string("The Poles at This Gain Could Not Be Computed: ") + fault.what(),
                   "ERROR " + std::to_string(fault.code()), MB_ERROR);
    return;
  }
  if (found.error) {
    ShowMessageBox(found.error->text, found.error->caption, MB_ERROR);
    return;
  }
  ExactGain = ExactGainSelection{gain, std::move(found.poles)};
  {
    const QSignalBlocker quiet(GainScrollBar);
    GainScrollBar->SetPosition(GainScrollBar->Max() - Calculation->StepNearestGain(gain));
  }
  GainScanGuard.Run();
}

}  // namespace vireo
