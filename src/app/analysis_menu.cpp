// The Analysis menu: the exact properties of the locus on screen, in a dialog of their own
// that stays open beside the window and follows its calculations.

#include <QAction>
#include <QMenu>

#include "analysis/dialog/locus_properties_form.h"
#include "analysis/locus_properties.h"
#include "analysis/properties_text.h"
#include "app/vireo_form.h"
#include "exact/real_roots.h"
#include "locus/missing_roots.h"
#include "platform/message_box.h"
#include "roots/root_finder.h"

namespace vireo {

void TVireoForm::LocusPropertiesMenuClick() {
  if (!Calculation) return;
  std::optional<std::vector<TextSection>> text = ComputeLocusPropertiesText();
  if (!text) return;
  if (LocusPropertiesForm == nullptr) {
    LocusPropertiesForm = new TLocusPropertiesForm(this);
    connect(LocusPropertiesForm, &TLocusPropertiesForm::GainSelected, this,
            &TVireoForm::SelectExactGain);
  }
  LocusPropertiesForm->SetProperties(*text);
  UpdateLocusPropertiesSelection();
  LocusPropertiesForm->ShowModeless();
}

std::optional<std::vector<TextSection>> TVireoForm::ComputeLocusPropertiesText() {
  try {
    std::optional<RequirementsFound> requirements;
    if (State.DesignRequirements.Any()) {
      const TransferFunction& loop = Calculation->WorkingFunction;
      requirements =
          RequirementsFound{State.DesignRequirements,
                            AnalyseRequirements(loop.numerator, loop.denominator,
                                                Calculation->Range, State.DesignRequirements)};
    }
    return LocusPropertiesText(*Calculation, AnalyseLocus(*Calculation), requirements);
  } catch (const RootFinderFault& fault) {
    ShowMessageBox(std::string("The Locus Properties Could Not Be Computed: ") + fault.what(),
                   "ERROR " + std::to_string(fault.code()), MB_ERROR);
  } catch (const MissingRoots& missing) {
    // No figures built on part of the roots: the box says why there are none.
    ShowMessageBox("The Locus Properties Could Not Be Computed: " + missing.error().text,
                   missing.error().caption, MB_ERROR);
  } catch (const CertificationFailure& undecided) {
    ShowMessageBox("The Locus Properties Could Not Be Computed: " + undecided.error().text,
                   undecided.error().caption, MB_ERROR);
  }
  return std::nullopt;
}

void TVireoForm::SetLocusPropertiesAvailable(bool available) {
  LocusPropertiesMenu->setEnabled(available);
  PolesAtGainMenu->setEnabled(available);
  const bool open = LocusPropertiesForm != nullptr && LocusPropertiesForm->isVisible();
  if (available && open && Calculation) {
    // The figures of the new locus, or none: an open dialog never shows those of the last.
    if (const std::optional<std::vector<TextSection>> text = ComputeLocusPropertiesText()) {
      LocusPropertiesForm->SetProperties(*text);
    } else {
      LocusPropertiesForm->hide();
    }
  }
  UpdateLocusPropertiesSelection();
}

void TVireoForm::UpdateLocusPropertiesSelection() {
  if (LocusPropertiesForm == nullptr) return;
  LocusPropertiesForm->SetGainSelectionEnabled(LocusPropertiesMenu->isEnabled() &&
                                               AnalysisMenu->menuAction()->isEnabled());
}

}  // namespace vireo
