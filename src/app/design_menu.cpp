// The Design menu: the damping grid and the root-locus rules drawn over the locus picture.

#include <QAction>

#include "app/vireo_form.h"

namespace vireo {

void TVireoForm::DampingGridMenuClick() {
  State.ShowDampingGrid = DampingGridMenu->isChecked();
  RedrawLocusOverlays();
}

void TVireoForm::RootLocusRulesMenuClick() {
  State.ShowRootLocusRules = RootLocusRulesMenu->isChecked();
  RedrawLocusOverlays();
}

void TVireoForm::RedrawLocusOverlays() {
  // The overlays are drawn by DrawLocus and ReplotZoomed once the drawing exists.
}

}  // namespace vireo
