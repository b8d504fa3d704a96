// The open-loop Bode plot of the selected gain, and the -180° phase offset item.

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/vireo_form.h"
#include "bode/bode_readout.h"
#include "bode/bode_response.h"
#include "bode/drawing/bode_plot.h"
#include "input/transfer_function.h"
#include "platform/cursor.h"
#include "platform/memo.h"
#include "platform/message_box.h"
#include "platform/picture_view.h"
#include "response/floating_point_fault.h"

namespace vireo {

namespace {

// Reads the Maximum Gain box as its text stands now.
std::string BoxText(const QLineEdit* edit) {
  return edit->text().toStdString();
}

}  // namespace

void TVireoForm::BodeBitBtnClick() {
  if (ToggleBodeMode()) return;
  const HourglassCursor hourglass;
  RunGuardedResponse(
      [this] {
        BodeInput input;
        input.numerator = Calculation->WorkingFunction.numerator;
        input.denominator = Calculation->WorkingFunction.denominator;
        input.zeros = Calculation->Zeros();
        input.openLoopPoles = Calculation->OpenLoopPoles();
        input.gain = SelectedGain();
        input.closedLoopPoles = SelectedPoles();
        // The inversion of the summing junction is shown for a positive (negative-feedback)
        // gain range only.
        input.summingJunctionInversion = ReadGainLimit(BoxText(MaxGainEdit)) > 0;
        input.phaseOffset = State.BodePhaseOffset;
        const BodeResult result = ComputeBodeResponse(input);
        if (result.refusal) {
          ShowMessageBox(result.refusal->text, result.refusal->caption, MB_ERROR);
          return true;
        }
        const BodeResponse& response = result.response;
        SaveResponseFile(ResponseKind::Bode, [&response](const std::filesystem::path& folder) {
          return WriteBodeResponseFile(folder, response.frequency, response.magnitude,
                                       response.phase);
        });
        PlotBode(LocusImage->Picture(), response, State.NormalColors, BodeColumnsTable);
        CheckFloatingPointFaults();
        // Redrawn under a resting mouse (Enter twice on the button while the cursor is on the
        // plot), the listing keeps the readout of the cursor's column, so that the click
        // that follows copies the values the stationary line will mark.
        if (State.BodeCursorShown) {
          ShowBodeReadout(State.BodeCursorX);
        } else {
          MemoSetLines(MarkedPointsMemo, BodePlotHeaderLines());
        }
        return false;
      },
      &TVireoForm::BodeBitBtnClick);
}

// The item's check mark has already changed when this runs. Each way the plot is left and
// entered again, so that it is recomputed with the new offset.
void TVireoForm::EnableBodePhaseControlMenuClick() {
  const bool wasChecked = !EnableBodePhaseControlMenu->isChecked();
  BodeBitBtnClick();
  State.BodePhaseOffset = ToggledBodePhaseOffset(State.BodePhaseOffset, wasChecked);
  BodeBitBtnClick();
}

}  // namespace vireo
