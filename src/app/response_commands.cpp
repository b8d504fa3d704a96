// The closed-loop responses of the selected gain: Step Response and Freq Response, the
// data files they may write, and the floating-point guard all response commands share.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

#include "app/vireo_form.h"
#include "format/response_format.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"
#include "response/drawing/frequency_plot.h"
#include "response/drawing/step_plot.h"
#include "response/floating_point_fault.h"
#include "response/frequency_response.h"
#include "response/step_response.h"

namespace vireo {

namespace {

// The return value is the button pressed. The two MB_CONFIRM callers compare it with IDOK, and the
// error reports ignore it.
int ShowUserError(const UserError& message, int flags) {
  return ShowMessageBox(message.text, message.caption, flags);
}

}  // namespace

// An exact gain, when one is set, takes precedence over the scanned step. SelectedPoles makes the
// same choice in the same order, so gain and poles describe the same closed loop; change both
// together.
double TVireoForm::SelectedGain() const {
  if (ExactGain) return ExactGain->gain;
  return Calculation->GainOfStep(SelectedGainStep());
}

// The span is a view and owns nothing, so use it before the selection changes.
std::span<const Complex> TVireoForm::SelectedPoles() const {
  if (ExactGain) return ExactGain->poles;
  return Calculation->PolesOfStep(SelectedGainStep());
}

// Runs the body of a response command and turns exceptions into messages. True from the work, or
// an exception, means the response mode must be left. That is done by calling the click handler a
// second time, which relies on its mode toggle returning true then, so that the handler stops
// before it starts another response.
void TVireoForm::RunGuardedResponse(const std::function<bool()>& work,
                                    void (TVireoForm::*clickHandler)()) {
  bool returnToNormal = false;
  try {
    // The guard's scope is the try block, so it is gone before a message box opens or the click
    // handler runs again.
    const FloatingPointGuard guard;
    returnToNormal = work();
  } catch (const FloatingPointFault& fault) {
    ShowUserError(ReportFloatingPointFault(fault.description()), MB_ERROR);
    returnToNormal = true;
  } catch (const std::exception& error) {
    // Any other run-time error of the command (memory exhausted, say) is told the same way.
    ShowUserError(ReportFloatingPointFault(error.what()), MB_ERROR);
    returnToNormal = true;
  }
  if (returnToNormal) (this->*clickHandler)();
  // SaveResponseFile may have set this inside the work. The form closes only here, once the work
  // and any return to normal are done, and the flag is cleared first so that it serves one
  // command.
  if (CloseAfterCommand) {
    CloseAfterCommand = false;
    close();
  }
}

// Refusing also switches saving off and unticks the menu item, so later responses don't ask until
// it is ticked again.
bool TVireoForm::ConfirmResponseSave(ResponseKind kind, const std::filesystem::path& folder) {
  if (ShowUserError(ResponseSaveConfirmation(kind, folder), MB_CONFIRM) == IDOK) return true;
  State.SaveResponseData = false;
  SaveMenu->setChecked(false);
  return false;
}

// The writer is called before this returns, so callers may capture their local results by
// reference. A refused or failed save does not stop the command: the plot is still drawn.
void TVireoForm::SaveResponseFile(
    ResponseKind kind,
    const std::function<std::optional<UserError>(const std::filesystem::path&)>& write) {
  CheckFloatingPointFaults();  // nothing is written from a faulty computation
  if (!State.SaveResponseData) return;
  // With the error_code overload a failed lookup gives an empty path instead of throwing and
  // abandoning the response.
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::current_path(ignored);
  if (!ConfirmResponseSave(kind, folder)) return;
  if (const auto error = write(folder)) {
    ShowUserError(*error, MB_ERROR);
    CloseAfterCommand = true;
  }
}

void TVireoForm::SaveMenuClick() {
  State.SaveResponseData = SaveMenu->isChecked();
}

// When the toggle returns true the click is already dealt with and nothing is computed.
void TVireoForm::StepBitBtnClick() {
  if (ToggleStepMode()) return;
  const HourglassCursor hourglass;
  RunGuardedResponse(
      [this] {
        const TransferFunction& function = Calculation->WorkingFunction;
        const StepResponseResult result = ComputeStepResponse(
            function.numerator, function.denominator, SelectedGain(), SelectedPoles());
        if (result.error) {
          // After ERROR 8001 the mode stays with its blank picture; the user leaves it.
          ShowUserError(result.error->message, MB_ERROR);
          return result.error->returnToNormal;
        }
        const StepResponse& step = result.response;
        SaveResponseFile(ResponseKind::Step, [&step](const std::filesystem::path& folder) {
          return WriteStepResponseFile(folder, step.dt, step.y);
        });
        const PlotRange range =
            PlotStepResponse(LocusImage->Picture(), step.dt, step.y, State.NormalColors);
        // Checked again because plotting computes too; the readout is set only after this.
        CheckFloatingPointFaults();
        LocusImage->setToolTip(QString::fromStdString(
            FormatStepReadout(range.maximum, range.minimum, step.y.front(), step.y.back())));
        LocusImage->SetShowHint(true);
        return false;
      },
      &TVireoForm::StepBitBtnClick);
}

void TVireoForm::FreqBitBtnClick() {
  if (ToggleFreqMode()) return;
  const HourglassCursor hourglass;
  RunGuardedResponse(
      [this] {
        const std::span<const Complex> poles = SelectedPoles();
        // A refusal is final, whereas the unstable loop warning below can be overridden with OK.
        if (const auto refusal = FrequencyResponseRefusal(poles)) {
          ShowUserError(*refusal, MB_ERROR);
          return true;
        }
        const TransferFunction& function = Calculation->WorkingFunction;
        // OK computes the response anyway.
        if (HasPoleOnOrRightOfTheAxis(function.numerator, function.denominator, SelectedGain()) &&
            ShowUserError(UnstableLoopWarning(), MB_CONFIRM) != IDOK) {
          return true;
        }
        const FrequencyResponseResult result = ComputeFrequencyResponse(
            function.numerator, function.denominator, SelectedGain(), poles);
        // Unlike the step response, where the error itself decides, an error here always leaves
        // the mode.
        if (result.error) {
          ShowUserError(*result.error, MB_ERROR);
          return true;
        }
        const FrequencyResponse& response = result.response;
        SaveResponseFile(ResponseKind::Frequency, [&response](const std::filesystem::path& folder) {
          return WriteFreqResponseFile(folder, response.hertz, response.decibels);
        });
        const PlotRange range = PlotFrequencyResponse(LocusImage->Picture(), response.hertz,
                                                      response.decibels, State.NormalColors);
        CheckFloatingPointFaults();
        LocusImage->setToolTip(QString::fromStdString(FormatFrequencyReadout(
            range.maximum, range.minimum, response.decibels.front(), response.decibels.back())));
        LocusImage->SetShowHint(true);
        return false;
      },
      &TVireoForm::FreqBitBtnClick);
}

}  // namespace vireo
