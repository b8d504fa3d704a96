// Calculate: from the two coefficient lines and the gain limits to the root locus on
// screen, the zeros and open-loop poles listed, and the gain scrollbar armed at step 0.

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <variant>

#include "app/control_style.h"
#include "app/vireo_form.h"
#include "calculation/locus_calculation.h"
#include "format/number_format.h"
#include "input/polynomial_expression.h"
#include "input/transfer_function.h"
#include "platform/cursor.h"
#include "platform/memo.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"
#include "plot/drawing/locus_drawing.h"
#include "roots/root_finder.h"
#include "scan/marked_points.h"

namespace vireo {

namespace {

void ShowError(const UserError& error) {
  ShowMessageBox(error.text, error.caption, MB_ERROR);
}

constexpr const char* CalculationErrorText =
    "Vireo Has Encountered a Calculation Error. This Error Can Typically Be Avoided\n"
    "By Closing and Restarting Vireo.\n\nVireo Will Now Close.";

}  // namespace

void TVireoForm::CalcBitBtnClick() {
  CalculateGuard.Run();
}

void TVireoForm::Calculate() {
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
  State.LocusZoomed = false;
  State.DisplayMode = DisplayMode::Normal;
  NumEdit->setText(NumEditInput->text());
  DenEdit->setText(DenEditInput->text());

  const TransferFunctionRead read = ReadTransferFunction(EditText(NumEdit), EditText(DenEdit));
  if (read.error) {
    if (read.clearDefaultGain) DefaultGainEdit->clear();
    ShowError(*read.error);
    return;
  }
  const GainRange range = ReadGainRange(EditText(MinGainEdit), EditText(MaxGainEdit));
  if (const auto error = CheckOrdersAndGainLimits(read.function, range)) {
    ShowError(*error);
    GainScrollBar->setEnabled(false);
    State.ZoomEnabled = false;
    return;
  }

  // The plant stays as typed; every computation works on the loop with the compensator.
  const auto loop = LoopOf(read.function, Compensators.Current());
  if (const auto* error = std::get_if<UserError>(&loop)) {
    ShowError(*error);
    return;
  }

  const HourglassCursor hourglass;
  if (!RunGainSweep(std::get<TransferFunction>(loop), range)) return;
  TypedPlant = read.function;
  CalculatedCompensator = Compensators.Current();
  CalculatedDensity = DensityChosen();
  DrawLocus();
  ArmGainScrollBar(Calculation->GainStepCount);
  LocusImage->Picture().CopyFrom(HiddenImage);
  SelectionShown = {};
  MemoSetLines(MarkedPointsMemo, {});
  ProcessPendingMessages();
  // A line written in s is shown once as it was read, so that the user sees its expansion.
  std::vector<std::string> listing = CompensatorListing();
  if (listing.empty() && (IsPolynomialExpression(EditText(NumEditInput)) ||
                          IsPolynomialExpression(EditText(DenEditInput)))) {
    listing = ExpandedFunctionListing(read.function.numerator, read.function.denominator);
  }
  const std::vector<std::string> rootsListing =
      ZerosAndPolesListing(Calculation->Zeros(), Calculation->OpenLoopPoles());
  listing.insert(listing.end(), rootsListing.begin(), rootsListing.end());
  MemoSetLines(MarkedPointsMemo, listing);
  State.SelectionListed = false;
  State.ZoomEnabled = true;
  State.ZoomFactor = 1.0;
  SetLocusPropertiesAvailable(true);
  ExportLocusDataMenu->setEnabled(true);
  RefreshLiveResponses();  // the scan update runs only where the thumb moved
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

PlotDensity TVireoForm::DensityChosen() const {
  const QRadioButton* densityButtons[] = {UltraFineRadioButton,     VeryFineRadioButton,
                                          FineDensityRadioButton,   NormalDensityRadioButton,
                                          CoarseDensityRadioButton, VeryCoarseRadioButton,
                                          UltraCoarseRadioButton};
  PlotDensity density = PlotDensity::Normal;
  for (int i = 0; i < 7; ++i) {
    if (densityButtons[i]->isChecked()) density = PlotDensity(i);
  }
  return density;
}

bool TVireoForm::RunGainSweep(const TransferFunction& typed, const GainRange& range) {
  const PlotDensity density = DensityChosen();
  State.NormalColors = NormalColorRadioButton->isChecked();
  return SweepLoop(typed, range, density);
}

bool TVireoForm::SweepLoop(const TransferFunction& typed, const GainRange& range,
                           PlotDensity density) {
  // The working copies take the monic form, rounded as written; the sweep and every later
  // computation use exactly the values these texts stand for.
  const MonicTransferFunction monic = NormaliseTransferFunction(typed);
  NumEdit->setText(QString::fromStdString(monic.numeratorLine));
  DenEdit->setText(QString::fromStdString(monic.denominatorLine));
  DefaultGainEdit->setText(QString::fromStdString(monic.defaultGainText));

  CalculationOutcome outcome;
  try {
    outcome = CalculateLocus({monic.function, range, density, monic.defaultGain,
                              HiddenImage.Width(), HiddenImage.Height()},
                             SpareStore);
  } catch (const RootFinderFault& fault) {
    ShowMessageBox(CalculationErrorText, "ERROR " + std::to_string(fault.code()), MB_ERROR);
    close();
    return false;
  }
  if (outcome.error) {
    ShowError(*outcome.error);
    return false;
  }
  // The store of the calculation replaced is where the next one sweeps.
  if (Calculation) SpareStore = std::move(Calculation->Store);
  Calculation = std::move(outcome.calculation);
  ForgetDesignVerdicts();
  ForgetRulesFigures();
  BranchCurves.reset();
  return true;
}

void TVireoForm::DrawLocus() {
  DrawLocusPicture(HiddenImage, Calculation->Plot, Zoom(), *Calculation->Store, PlantZeros(),
                   PlantPoles(), State.NormalColors, WithCompensatorMarks(DesignLayers()));
  LocusImage->Picture().CopyFrom(HiddenImage);
}

// The new range can push the position along (a bar left above the bottom of a shorter
// sweep), and the position then goes to the bottom: each real move is one scan update, as
// if the user had made it, and the first at step 0 disables the selected-pole buttons.
void TVireoForm::ArmGainScrollBar(int lastStep) {
  const int before = GainScrollBar->Position();
  {
    const QSignalBlocker quiet(GainScrollBar);
    GainScrollBar->SetRange(0, lastStep);
  }
  if (GainScrollBar->Position() != before) GainScrollBarChange();
  GainScrollBar->SetSmallStep(1);
  GainScrollBar->SetLargeStep(int((lastStep + 1) / 5.0 + 0.5));
  MoveGainScrollBarTo(lastStep);
  GainScrollBar->setEnabled(true);
}

}  // namespace vireo
