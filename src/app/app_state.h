#pragma once

#include <string>

#include "design/requirements.h"

namespace vireo {

// How long a hint stays up, in milliseconds: normally, and for the readout of a response
// plot while the mouse rests on it.
inline constexpr int HintHidePause = 6000;
inline constexpr int ReadoutHintHidePause = 1000000;

// Which picture the plot area shows.
enum class DisplayMode { Normal, StepMode, FreqMode, BodeMode };

// The program-wide record of flags and values that the main window's handlers share. What
// a calculation found (the working function, its roots, the locus store, the default gain's
// step, the plot window) is not here but in the window's LocusCalculation, one value.
struct AppState {
  std::string VersionText;
  vireo::DisplayMode DisplayMode = vireo::DisplayMode::Normal;

  // Zoom: a locus on screen may be zoomed once.
  bool ZoomEnabled = false;
  bool ZoomEnabledSaved = false;  // ZoomEnabled while a display mode is active
  double ZoomFactor = 1.0;
  int ZoomOffsetX = 0;
  int ZoomOffsetY = 0;
  bool LocusZoomed = false;  // the picture on screen is the magnified one

  bool ShowDampingEstimate = false;
  bool NormalColors = true;  // colour scheme latched by the last sweep
  bool CommentsDisabled = false;

  // Display-mode bookkeeping: the locus picture put aside, and the response buttons'
  // own hints while they show the hint that says how to return.
  bool LocusImageSaved = false;
  bool StepHintSaved = false;
  bool FreqHintSaved = false;
  bool BodeHintSaved = false;
  std::string SavedStepHint;
  std::string SavedFreqHint;
  std::string SavedBodeHint;

  bool SaveResponseData = false;   // response data files are written ("/files")
  bool FreshCalculation = false;   // set by Calculate, consumed by the first scan at step 0
  bool BodeReadoutActive = false;  // mouse movement drives the Bode readout

  int BodePhaseOffset = 0;  // 0 or -180 degrees

  // The Design menu's overlays on the locus picture and the requirements stated (none set:
  // nothing is shaded); they stay from one calculation to the next.
  // The listing shows a selected gain (not the zeros and poles of a calculation).
  bool SelectionListed = false;
  bool ShowDampingGrid = false;
  bool ShowRootLocusRules = false;
  bool DrawBranchCurves = false;  // Analysis > Draw Branches as Curves
  Requirements DesignRequirements;

  bool BodeCursorShown = false;
  int BodeCursorX = 0;
};

}  // namespace vireo
