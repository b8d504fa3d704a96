/*
 * Creates the program's dialogs under one parent and lists them through their common base class.
 * The struct holds plain pointers and deletes nothing, so it must not be used once the parent is
 * gone.
 */
#include "help/dialogs.h"

namespace vireo {

Dialogs CreateDialogs(QWidget* parent) {
  Dialogs d;
  d.AboutBox = new TAboutBox(parent);
  d.BodeCaptureForm = new TBodeCaptureForm(parent);
  d.EstDampingForm = new TEstDampingForm(parent);
  d.GainLimitsForm = new TGainLimitsForm(parent);
  d.PlottingColorForm = new TPlottingColorForm(parent);
  d.PlottingDensityForm = new TPlottingDensityForm(parent);
  d.UsingButtonsForm = new TUsingButtonsForm(parent);
  d.ResidualGainForm = new TResidualGainForm(parent);
  d.ZoomingForm = new TZoomingForm(parent);
  d.DesignForm = new TDesignForm(parent);
  d.LocusMethodForm = new TLocusMethodForm(parent);
  d.BodePhaseDeltaForm = new TBodePhaseDeltaForm(parent);
  d.EnteringOpenLoopFunctionForm = new TEnteringOpenLoopFunctionForm(parent);
  return d;
}

// Nothing ties this list to the struct: a dialog added there and in CreateDialogs must be entered
// here by hand, at the same place in the order.
QList<HelpDialog*> AllDialogs(const Dialogs& d) {
  return {d.AboutBox,
          d.BodeCaptureForm,
          d.EstDampingForm,
          d.GainLimitsForm,
          d.PlottingColorForm,
          d.PlottingDensityForm,
          d.UsingButtonsForm,
          d.ResidualGainForm,
          d.ZoomingForm,
          d.DesignForm,
          d.LocusMethodForm,
          d.BodePhaseDeltaForm,
          d.EnteringOpenLoopFunctionForm};
}

}  // namespace vireo
