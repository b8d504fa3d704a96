// The Design menu: the damping grid, the requirements' region and the root-locus rules
// drawn on the locus picture.

#include <QAction>

#include "app/vireo_form.h"
#include "design/drawing/locus_overlay_layers.h"
#include "exact/real_roots.h"
#include "locus/missing_roots.h"
#include "platform/message_box.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"
#include "roots/root_finder.h"

namespace vireo {

void TVireoForm::DampingGridMenuClick() {
  State.ShowDampingGrid = DampingGridMenu->isChecked();
  RedrawLocusOverlays();
}

// Turning the rules off keeps their figures, so turning them on again needs no new analysis until
// ForgetRulesFigures drops them.
void TVireoForm::RootLocusRulesMenuClick() {
  State.ShowRootLocusRules = RootLocusRulesMenu->isChecked();
  RedrawLocusOverlays();
}

// Before the first calculation, or while the pictures are blank, an item only changes what
// the next locus shows. The Design menu is locked while a response is shown.
void TVireoForm::RedrawLocusOverlays() {
  if (!Calculation || State.DisplayMode != DisplayMode::Normal || !GainScrollBar->isEnabled()) {
    return;
  }
  const LocusCalculation& calculation = *Calculation;
  // The picture is built off screen in HiddenImage, starting from DummyImage, and copied to the
  // visible one when finished.
  HiddenImage.CopyFrom(DummyImage);
  if (State.LocusZoomed) {
    DrawZoomedLocusPicture(HiddenImage, calculation.Plot, Zoom(), *calculation.Store, PlantZeros(),
                           PlantPoles(), State.NormalColors, WithCompensatorMarks(DesignLayers()));
  } else {
    DrawLocusPicture(HiddenImage, calculation.Plot, Zoom(), *calculation.Store, PlantZeros(),
                     PlantPoles(), State.NormalColors, WithCompensatorMarks(DesignLayers()));
  }
  Canvas& picture = LocusImage->Picture();
  picture.CopyFrom(HiddenImage);
  // The selected poles go on the visible picture only. HiddenImage stays free of them, so copying
  // it again, as RecalculateCompensatedLoop does, removes the selection.
  if (SelectionShown.squares)
    DrawSelectedPoles(picture, SelectedPoles(), SelectionShown.dampingLine);
}

// Builds the layers for the next drawing and records in DrawnOverlays what they show. Calculation
// must not be null. The rules are analysed only when they are first wanted and then kept for later
// redraws.
LocusLayers TVireoForm::DesignLayers() {
  if (State.ShowRootLocusRules && !RulesFigures && !RulesFiguresFailed) {
    try {
      RulesFigures = AnalyseLocus(*Calculation);
      RulesArrows = BranchArrowsOf(*Calculation);
    } catch (const RootFinderFault& fault) {
      // Remembering the failure keeps each later redraw from repeating the analysis and its
      // message box; a new sweep clears it.
      RulesFiguresFailed = true;
      ShowMessageBox(std::string("The Root-Locus Rules Could Not Be Drawn: ") + fault.what(),
                     "ERROR " + std::to_string(fault.code()), MB_ERROR);
    } catch (const MissingRoots& missing) {
      RulesFiguresFailed = true;
      ShowMessageBox("The Root-Locus Rules Could Not Be Drawn: " + missing.error().text,
                     missing.error().caption, MB_ERROR);
    } catch (const CertificationFailure& undecided) {
      RulesFiguresFailed = true;
      ShowMessageBox("The Root-Locus Rules Could Not Be Drawn: " + undecided.error().text,
                     undecided.error().caption, MB_ERROR);
    }
  }
  // Started afresh on every call, so an overlay switched off since the last drawing leaves nothing
  // behind.
  DrawnOverlays = LocusOverlays{};
  DrawnOverlays.dampingGrid = State.ShowDampingGrid;
  DrawnOverlays.region = RequiredRegion(State.DesignRequirements);
  if (State.ShowRootLocusRules && RulesFigures) {
    DrawnOverlays.rules = RulesFigures;
    DrawnOverlays.arrows = RulesArrows;
  }
  // The overlays get the zeros and poles of the whole loop, compensator included, unlike the locus
  // picture, which is given the plant's alone. WithBranchCurves then wraps the layers, keeping any
  // underDots layer and drawing the curves after it.
  return WithBranchCurves(LocusOverlayLayers(DrawnOverlays, Calculation->Plot, Zoom(),
                                             *Calculation->Store, Calculation->Zeros(),
                                             Calculation->OpenLoopPoles(), State.NormalColors));
}

// SweepLoop calls this once it has replaced Calculation, since figures and arrows describe one
// loop only. Resetting the failure flag lets the new loop be analysed even if the last one could
// not be.
void TVireoForm::ForgetRulesFigures() {
  RulesFigures.reset();
  RulesArrows.clear();
  RulesFiguresFailed = false;
}

}  // namespace vireo
