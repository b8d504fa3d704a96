#pragma once

#include <QString>

namespace vireo {

// The help texts, as HTML for the read-only rich texts of the dialogs. Each lives in its
// own text_*.cpp file so that the wording can be edited without touching the dialogs.
QString EnteringFunctionText();
QString UsingButtonsText();
QString BodePhaseDeltaText();
QString BodeCaptureText();
QString DefaultGainText();
QString EstDampingText();
QString GainLimitsText();
QString PlottingColorText();
QString PlottingDensityText();
QString ZoomingText();
QString DesignText();
QString LocusMethodText();
QString LiabilityText();

}  // namespace vireo
