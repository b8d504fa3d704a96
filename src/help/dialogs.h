#pragma once

#include "help/about_box.h"
#include "help/help_forms.h"

class QWidget;

namespace vireo {

// The thirteen dialogs of the program. They are created once, after the main window, and
// live as long as it does: closing one only hides it. Show one modally with exec().
struct Dialogs {
  TAboutBox* AboutBox = nullptr;
  TBodeCaptureForm* BodeCaptureForm = nullptr;
  TEstDampingForm* EstDampingForm = nullptr;
  TGainLimitsForm* GainLimitsForm = nullptr;
  TPlottingColorForm* PlottingColorForm = nullptr;
  TPlottingDensityForm* PlottingDensityForm = nullptr;
  TUsingButtonsForm* UsingButtonsForm = nullptr;
  TResidualGainForm* ResidualGainForm = nullptr;
  TZoomingForm* ZoomingForm = nullptr;
  TDesignForm* DesignForm = nullptr;
  TLocusMethodForm* LocusMethodForm = nullptr;
  TBodePhaseDeltaForm* BodePhaseDeltaForm = nullptr;
  TEnteringOpenLoopFunctionForm* EnteringOpenLoopFunctionForm = nullptr;
};

// Creates the thirteen dialogs, in the order above, as children of `parent` (the main
// window), which owns and deletes them.
Dialogs CreateDialogs(QWidget* parent);

// Every dialog in creation order, for whoever must treat them alike.
QList<HelpDialog*> AllDialogs(const Dialogs& dialogs);

}  // namespace vireo
