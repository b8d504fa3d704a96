// Calculate: from the two coefficient lines and the gain limits to the root locus on
// screen, the zeros and open-loop poles listed, and the gain scrollbar armed at step 0.

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/control_style.h"
#include "app/vireo_form.h"
#include "format/number_format.h"
#include "input/transfer_function.h"
#include "locus/gain_sweep.h"
#include "locus/root_finder.h"
#include "platform/cursor.h"
#include "platform/memo.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"
#include "plot/axes.h"
#include "plot/locus_drawing.h"
#include "scan/marked_points.h"

namespace vireo {

namespace {

void ShowError(const InputError& error) {
  ShowMessageBox(error.text, error.caption, MB_ERROR);
}

constexpr const char* CalculationErrorText =
    "Vireo Has Encountered a Calculation Error. This Error Can Typically Be Avoided\n"
    "By Closing and Restarting Vireo.\n\nVireo Will Now Close.";

}  // namespace

void TVireoForm::CalcBitBtnClick() {
  LogoImage->hide();
  CopyBitBtn->setEnabled(true);
  State.FreshCalculation = true;
  SetSelectedPoleButtonsEnabled(false);
  EnableBodePhaseControlMenu->setChecked(false);
  State.BodePhaseOffset = 0;
  ResetGainScan();
  ResetDampingOption();
  State.ZoomOffsetY = 0;
  State.ZoomOffsetX = 0;
  State.DisplayMode = DisplayMode::Normal;
  NumEdit->setText(NumEditInput->text());
  DenEdit->setText(DenEditInput->text());

  const TransferFunctionRead read = ReadTransferFunction(EditText(NumEdit), EditText(DenEdit));
  if (read.error) {
    if (read.clearDefaultGain) DefaultGainEdit->clear();
    ShowError(*read.error);
    return;
  }
  State.NumCoefCount = read.numerator.count;
  State.DenCoefCount = read.denominator.count;
  if (const auto error = CheckOrdersAndGainLimits(State.NumCoefCount, State.DenCoefCount,
                                                  EditText(MinGainEdit), EditText(MaxGainEdit))) {
    ShowError(*error);
    GainScrollBar->setEnabled(false);
    State.ZoomEnabled = false;
    return;
  }
  State.PoleCount = State.DenCoefCount - 1;

  const HourglassCursor hourglass;
  const int lastStep = RunGainSweep();
  State.GainStepCount = lastStep;
  if (lastStep > 0) {
    DrawLocus(State.NumCoefCount, State.DenCoefCount);
    // Changing the range and the position runs the scan update; the listing below
    // replaces what it wrote.
    GainScrollBar->SetMin(0);
    GainScrollBar->SetMax(lastStep);
    GainScrollBar->SetSmallStep(1);
    GainScrollBar->SetLargeStep(int((lastStep + 1) / 5.0 + 0.5));
    GainScrollBar->SetPosition(lastStep);
    GainScrollBar->setEnabled(true);
    LocusImage->Picture().CopyFrom(HiddenImage);
    MemoSetLines(MarkedPointsMemo, {});
    ProcessPendingMessages();

    std::vector<std::string> lines;
    if (State.NumCoefCount > 1) {
      lines.insert(lines.end(), {"", " ZEROS:", "", "    REAL        IMAG"});
      for (int i = 0; i < State.NumCoefCount - 1; ++i) {
        lines.push_back(FormatComplexLine(State.Zeros[i]));
      }
    }
    lines.insert(lines.end(), {"", " OPEN-LOOP POLES:", "", "    REAL        IMAG"});
    for (int i = 0; i < State.PoleCount; ++i) {
      lines.push_back(FormatComplexLine(State.OpenLoopPoles[i]));
    }
    lines.insert(lines.end(),
                 {"", "", " <--- Use the scrollbar", "      to scan through all", "      gains"});
    MemoSetLines(MarkedPointsMemo, lines);
    State.ZoomEnabled = true;
    State.ZoomFactor = 1.0;
  } else if (lastStep == 0) {
    ShowMessageBox(
        "Not Enough Information Was Found for Locus Plotting. Ensure Plotting Density is Not Too "
        "Coarse, or Increase Gain Range.",
        "ERROR 4001", MB_ERROR);
  }
}

void TVireoForm::NumEditInputKeyPress(char& key) {
  if (key == 13) {
    key = 0;
    CalcBitBtnClick();
  }
}

void TVireoForm::DenEditInputKeyPress(char& key) {
  NumEditInputKeyPress(key);
}
void TVireoForm::MaxGainEditKeyPress(char& key) {
  NumEditInputKeyPress(key);
}
void TVireoForm::MinGainEditKeyPress(char& key) {
  NumEditInputKeyPress(key);
}

int TVireoForm::RunGainSweep() {
  const QRadioButton* densityButtons[] = {UltraFineRadioButton,     VeryFineRadioButton,
                                          FineDensityRadioButton,   NormalDensityRadioButton,
                                          CoarseDensityRadioButton, VeryCoarseRadioButton,
                                          UltraCoarseRadioButton};
  for (int i = 0; i < 7; ++i) {
    if (densityButtons[i]->isChecked()) State.PlotDensity = PlotDensity(i);
  }
  State.NormalColors = NormalColorRadioButton->isChecked();

  GainSweepInput input;
  input.numeratorLine = EditText(NumEdit);
  input.denominatorLine = EditText(DenEdit);
  input.minGainText = EditText(MinGainEdit);
  input.maxGainText = EditText(MaxGainEdit);
  input.density = State.PlotDensity;

  GainSweepResult result;
  try {
    result = ComputeGainSweep(input, *Store);
  } catch (const RootFinderFault& fault) {
    ShowMessageBox(CalculationErrorText, "ERROR " + std::to_string(fault.code()), MB_ERROR);
    close();
    return -1;
  }
  NumEdit->setText(QString::fromStdString(result.normalised.numeratorLine));
  DenEdit->setText(QString::fromStdString(result.normalised.denominatorLine));
  State.DefaultGain = result.normalised.defaultGain;
  DefaultGainEdit->setText(QString::fromStdString(result.normalised.defaultGainText));
  State.Zeros = result.zeros;
  State.OpenLoopPoles = result.openLoopPoles;
  State.DefaultGainStep = result.defaultGainStep;
  if (result.error) ShowError(*result.error);
  return result.lastStep;
}

void TVireoForm::DrawLocus(int numCoefCount, int denCoefCount) {
  Plot = FitPlotWindow(Store->extents, HiddenImage.Width(), HiddenImage.Height());
  ResetGainScan();
  const ZoomState zoom = Zoom();
  DrawAxes(HiddenImage, Plot, State.NormalColors);
  DrawImaginaryGrid(HiddenImage, Plot, zoom, State.NormalColors);
  DrawRealGrid(HiddenImage, Plot, zoom, State.NormalColors);
  DrawLocusDots(HiddenImage, Plot, zoom, *Store, State.NormalColors);
  DrawZeroMarkers(HiddenImage, Plot, zoom, State.Zeros, numCoefCount, State.NormalColors);
  DrawPoleMarkers(HiddenImage, Plot, zoom, State.OpenLoopPoles, denCoefCount, State.NormalColors);
  LocusImage->Picture().CopyFrom(HiddenImage);
}

}  // namespace vireo
