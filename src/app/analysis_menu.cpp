// The Analysis menu: the exact properties of the locus on screen, in a dialog of their own.

#include <QAction>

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
  std::vector<TextSection> text;
  try {
    text = LocusPropertiesText(*Calculation, AnalyseLocus(*Calculation));
  } catch (const RootFinderFault& fault) {
    ShowMessageBox(std::string("The Locus Properties Could Not Be Computed: ") + fault.what(),
                   "ERROR " + std::to_string(fault.code()), MB_ERROR);
    return;
  } catch (const MissingRoots& missing) {
    // No figures built on part of the roots: the box says why there are none.
    ShowMessageBox("The Locus Properties Could Not Be Computed: " + missing.error().text,
                   missing.error().caption, MB_ERROR);
    return;
  } catch (const CertificationFailure& undecided) {
    ShowMessageBox("The Locus Properties Could Not Be Computed: " + undecided.error().text,
                   undecided.error().caption, MB_ERROR);
    return;
  }
  if (LocusPropertiesForm == nullptr) LocusPropertiesForm = new TLocusPropertiesForm(this);
  LocusPropertiesForm->SetProperties(text);
  LocusPropertiesForm->exec();
}

void TVireoForm::SetLocusPropertiesAvailable(bool available) {
  LocusPropertiesMenu->setEnabled(available);
  PolesAtGainMenu->setEnabled(available);
}

}  // namespace vireo
