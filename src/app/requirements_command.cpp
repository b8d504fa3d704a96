// Design > Requirements: what the closed loop must do. The failing region is shaded on the
// locus, the listing of a selected gain says whether it meets them, and Locus Properties
// gives the gains that do.

#include <QAction>

#include "app/vireo_form.h"
#include "design/dialog/requirements_form.h"

namespace vireo {

void TVireoForm::RequirementsMenuClick() {
  if (RequirementsForm == nullptr) RequirementsForm = new TRequirementsForm(this);
  const std::optional<Requirements> stated =
      RequirementsForm->AskRequirements(State.DesignRequirements);
  if (!stated) return;
  State.DesignRequirements = *stated;
  ForgetDesignVerdicts();
  RedrawLocusOverlays();
  if (State.SelectionListed) GainScanGuard.Run();  // the listing says what they are now
  // An open Locus Properties gives the gains that meet them.
  if (LocusPropertiesMenu->isEnabled()) SetLocusPropertiesAvailable(true);
  RefreshLiveResponses();  // the limits drawn on the step response
}

}  // namespace vireo
