#pragma once

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "analysis/locus_overlays.h"
#include "analysis/properties_text.h"
#include "app/app_state.h"
#include "app/example_table.h"
#include "app/main_window_controls.h"
#include "bode/bode_columns.h"
#include "calculation/locus_calculation.h"
#include "design/compensator.h"
#include "design/compensator_history.h"
#include "design/compensator_marks.h"
#include "design/gain_verdict.h"
#include "input/transfer_function.h"
#include "locus/branch_curves.h"
#include "locus/locus_store.h"
#include "locus/plot_density.h"
#include "platform/canvas.h"
#include "platform/reentry_guard.h"
#include "plot/drawing/locus_drawing.h"
#include "plot/plot_window.h"
#include "response/response_files.h"
#include "types/user_error.h"

namespace vireo {

struct Dialogs;
class TLocusPropertiesForm;
class TPolesAtGainForm;
class TRequirementsForm;
class TLiveResponsesForm;
class TCompensatorForm;

// The main window: the plot area with its pictures, the gain scrollbar, the buttons, the
// listing, the input boxes and the menus. Its controls (the private base) keep their
// design names and each event has one handler named after its control and event, so a
// behaviour can be found from the control it belongs to. The handlers read the controls,
// call the computations (plain functions over values) and write the results back.
class TVireoForm : public QMainWindow, private MainWindowControls {
  Q_OBJECT

 public:
  explicit TVireoForm(const QStringList& arguments, QWidget* parent = nullptr);
  ~TVireoForm() override;

  // The dialogs are created by the program entry after the main window, and shown from
  // the Help menu.
  void SetDialogs(Dialogs* dialogs);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // --- start-up and shared reset operations (vireo_form.cpp) ---------------------------
  void FormCreate();
  void FormShow();
  void FormClose();
  void ResetGainScan();
  void ClearMarkedPoints();
  void ResetDampingOption();
  void YesRadioButtonClick();
  void NoRadioButtonClick();
  void ConnectHandlers();  // vireo_form_events.cpp

  // --- Calculate (calculate.cpp) --------------------------------------------------------
  // Calculate as every way of asking for it runs it: never inside itself nor inside a
  // scan update (see ReentryGuard); the command itself is Calculate().
  void CalcBitBtnClick();
  void Calculate();
  void NumEditInputKeyPress(char& key);
  void DenEditInputKeyPress(char& key);
  void MaxGainEditKeyPress(char& key);
  void MinGainEditKeyPress(char& key);
  // Normalises the working copies and sweeps; true when the new calculation replaced the
  // last one, false when it was refused (its box has been shown).
  bool RunGainSweep(const TransferFunction& typed, const GainRange& range);
  // The sweep of RunGainSweep at a given density, the colour scheme latched before.
  bool SweepLoop(const TransferFunction& loop, const GainRange& range, PlotDensity density);
  PlotDensity DensityChosen() const;
  // The loop every computation works on: the plant typed, with the compensator in series.
  std::variant<TransferFunction, UserError> LoopOf(const TransferFunction& plant,
                                                   const Compensator& compensator) const;
  // With a compensator, the listing's first lines: C(s) and the loop, factored and expanded.
  std::vector<std::string> CompensatorListing() const;
  void DrawLocus();
  void ArmGainScrollBar(int lastStep);

  // --- gain scan (gain_scan.cpp) ------------------------------------------------------
  // The scan update as every change of the position runs it: never inside itself (see
  // ReentryGuard); the update itself is UpdateGainScan().
  void GainScrollBarChange();
  void UpdateGainScan();
  // The squares on the selected poles, and the damping line of the dominant pair when the
  // scan shows it; the damping factor that line stands for.
  std::optional<double> DrawSelectedPoles(Canvas& picture, std::span<const Complex> poles,
                                          bool withDampingLine);
  void DefaultBitBtnClick();
  // Moves the scrollbar by program and runs the scan update when the position actually
  // changed, as a move by the user would.
  void MoveGainScrollBarTo(int position);
  int SelectedGainStep() const;
  // With requirements set, the listing's lines on them for the selected gain.
  std::vector<std::string> DesignListing(double gain, std::span<const Complex> poles);
  // Step Response, Freq Response, Bode Plot and Use Default: the buttons that work on the
  // selected poles, always enabled and disabled together.
  void SetSelectedPoleButtonsEnabled(bool enabled);

  // --- display modes and small commands (display_modes.cpp) -----------------------------
  void LockControls();
  void UnlockControls();
  void SetLockableControlsEnabled(bool enabled);
  bool ToggleStepMode();
  bool ToggleFreqMode();
  bool ToggleBodeMode();
  bool ToggleMode(DisplayMode mode);
  void CopyBitBtnClick();
  void ImageFlashTimerTimer();
  void MarkedPointsMemoKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void LogoImageClick();
  void ExitButtonClick();
  void ExitMenuClick();
  void ClrNumCoefButtonClick();
  void ClearDenCoefButtonClick();

  // --- mouse over the plot: zoom and Bode readout (plot_mouse.cpp) ----------------------
  void LocusImageMouseDown(Qt::MouseButton button, int x, int y);
  void LocusImageMouseMove(int x, int y);
  void LocusImageMouseUp(Qt::MouseButton button, int x, int y);
  void LocusImageDblClick(Qt::MouseButton button, int x, int y);
  void LocusImageMouseEnter();
  void LocusImageMouseLeave();
  void StartZoomBand(int x, int y);
  void UpdateZoomBand(int x, int y);
  void FinishZoomBand(int x, int y);
  void NoteZoomDragTravel(int x, int y);
  void ApplyZoom(const PixelRect& band);
  void ReplotZoomed(const PixelRect& band);

  // --- Examples menu (examples_menu.cpp) ----------------------------------------------
  void RunExample(ExampleId id);
  bool LoadExample(const char* numerator, const char* denominator, int maxGain, int minGain,
                   int densityCode);
  void MenuDisableCommentsClick();

  // --- Analysis menu (analysis_menu.cpp) ---------------------------------------------
  void LocusPropertiesMenuClick();
  // The item opens the properties of the locus on screen: enabled from a calculation's
  // success until the pictures are blanked. An open dialog follows: a new calculation
  // gives it its properties, and while there is no locus on screen (or a display mode
  // locks the menu) its gains cannot be selected.
  void SetLocusPropertiesAvailable(bool available);
  void UpdateLocusPropertiesSelection();
  // The text of the last calculation's properties; none when they cannot be computed,
  // which a box has said.
  std::optional<std::vector<TextSection>> ComputeLocusPropertiesText();

  // --- exact gains (exact_gain_selection.cpp) ------------------------------------------
  void PolesAtGainMenuClick();
  // Selects exactly `gain` of the last calculation's range, as a move of the scrollbar
  // selects a step: the squares, the listing and every response are those of that gain. The
  // thumb rests on the nearest step; a move of the scrollbar returns to the steps. Refused
  // with a box while no locus is on screen, or where the poles cannot all be found.
  void SelectExactGain(double gain);

  // --- Design menu (design_menu.cpp, requirements_command.cpp) --------------------------
  void DampingGridMenuClick();
  void RootLocusRulesMenuClick();
  void BranchCurvesMenuClick();
  // The layers with the branches drawn under the dots when curves are asked for.
  LocusLayers WithBranchCurves(LocusLayers layers);
  void RequirementsMenuClick();
  // Draws the locus picture anew with the overlays asked for (and the selection over it),
  // after an overlay was switched on or off or the requirements changed.
  void RedrawLocusOverlays();
  // The layers that draw the overlays asked for on the locus of the calculation on screen
  // (none when none is); the rules' figures are worked out once per calculation.
  LocusLayers DesignLayers();
  void ForgetRulesFigures();

  // --- Design > Live Responses (live_responses_command.cpp) ------------------------------
  // The item shows or hides the window; closing the window unchecks it.
  void LiveResponsesMenuClick();
  // Gives an open Live Responses window the responses of the gain selected now, or tells it
  // that there is no locus on screen. Runs after every change of the selection or the loop.
  void RefreshLiveResponses();
  // --- the compensator (compensator_command.cpp, compensator_drag.cpp) -------------------
  void CompensatorMenuClick();
  // A change asked for by the dialog or a drag: the loop on screen is recalculated with it,
  // and only a compensator whose loop can be calculated takes effect (a box says why not).
  bool ChangeCompensator(const Compensator& next);
  void UndoCompensatorClick();
  void RedoCompensatorClick();
  // Recalculates the loop on screen with `compensator`, keeping the gain range, the density
  // and the selected gain; during a drag at the drag's density, the picture's window and
  // zoom kept, so that the mark stays under the mouse. True when there is nothing on screen
  // to recalculate or the new calculation replaced it.
  struct Recalculation {
    std::optional<PlotDensity> density;  // none: the last calculation's
    bool keepPicture = false;
    bool dragFrame = false;
  };
  bool RecalculateCompensatedLoop(const Compensator& compensator, const Recalculation& how);
  void ShowCompensatorInForm();
  // The compensator's marks over the plant's, drawn after the other layers' marks.
  LocusLayers WithCompensatorMarks(LocusLayers layers) const;
  // The plant's zeros and poles of the loop on screen: the loop's without the compensator's.
  std::vector<Complex> PlantZeros() const;
  std::vector<Complex> PlantPoles() const;
  bool StartCompensatorDrag(int x, int y);
  void MoveCompensatorDrag(int x, int y);
  void FinishCompensatorDrag(int x, int y);
  // The coarser density a drag frame sweeps at, so that it keeps up with the mouse.
  PlotDensity DragDensity() const;

  // --- responses and Bode (response_commands.cpp, bode_command.cpp) ---------------------
  void StepBitBtnClick();
  void FreqBitBtnClick();
  void BodeBitBtnClick();
  void SaveMenuClick();
  // File > Export Picture (export_picture_command.cpp): what the plot area shows.
  void ExportPictureMenuClick();
  bool HasPictureToExport() const;
  // File > Export Locus Data (export_locus_data.cpp): the last calculation's table.
  void ExportLocusDataMenuClick();
  void EnableBodePhaseControlMenuClick();
  bool ConfirmResponseSave(ResponseKind kind, const std::filesystem::path& folder);
  // Runs the work of a response command under the floating-point guard. When the work
  // faults, or asks for it by returning true, the command's click handler runs once more,
  // which (its display mode still active) returns to the locus.
  void RunGuardedResponse(const std::function<bool()>& work, void (TVireoForm::*clickHandler)());
  // Writes a data file when the save option is on and the user agrees. A file that cannot
  // be written is reported, and the window closes once the command has drawn its plot.
  void SaveResponseFile(
      ResponseKind kind,
      const std::function<std::optional<UserError>(const std::filesystem::path&)>& write);
  // The gain and the closed-loop poles selected: the exact gain, or else the step's.
  double SelectedGain() const;
  std::span<const Complex> SelectedPoles() const;

  // --- Bode readout (plot_mouse.cpp) ------------------------------------------------------
  void BodeCursorStep(int x);
  void BodeClickStep();
  void ShowBodeReadout(int x);
  void FlashTimerTimer();

  // The zoom values of AppState, as the drawing functions take them.
  ZoomState Zoom() const;

  AppState State;
  // The last calculation that succeeded; a refused one leaves it as it was.
  std::optional<LocusCalculation> Calculation;
  // The store the next calculation sweeps into (allocated at the first showing); the two
  // stores change places whenever a calculation succeeds.
  std::unique_ptr<LocusStore> SpareStore;
  // The clean locus drawn off-screen, a blank picture, and the locus kept aside while a
  // response picture is shown; all the size of LocusImage.
  Canvas HiddenImage{574, 422};
  Canvas DummyImage{574, 422};
  Canvas SavedImage{574, 422};
  // The rubber band while the mouse drags it: the press point, the latest point, the band
  // drawn for them and the aspect it keeps; whether the mouse has gone the drag distance
  // from the press (until then the press is a click, the first of a double-click perhaps).
  struct ZoomDrag {
    PixelPoint anchor;
    PixelPoint corner;
    PixelRect band;
    double aspect = 1.0;
    bool active = false;
    bool dragged = false;
  } ZoomBand;
  // Per pixel column of the Bode plot, the values drawn there, for the cursor readout.
  BodeColumns BodeColumnsTable;
  // A data file that failed during a response command: the window closes when it ends.
  bool CloseAfterCommand = false;
  // The scan update and Calculate let window messages run, which may ask for them again.
  ReentryGuard GainScanGuard{[this] { UpdateGainScan(); }};
  ReentryGuard CalculateGuard{[this] { Calculate(); }, &GainScanGuard};
  // A gain selected exactly rather than by a step, with its closed-loop poles: kept until
  // the scrollbar moves or the locus goes.
  struct ExactGainSelection {
    double gain = 0.0;
    std::vector<Complex> poles;
  };
  std::optional<ExactGainSelection> ExactGain;
  // The gains of the calculation that meet each requirement set, found when a listing first
  // asks; forgotten when the calculation or the requirements change.
  std::optional<EachRequirement> DesignVerdicts;
  bool DesignVerdictsUndecided = false;
  void ForgetDesignVerdicts() {
    DesignVerdicts.reset();
    DesignVerdictsUndecided = false;
  }
  // What of the selection the picture on screen shows: a redraw of the locus puts back what
  // was there (the squares a scan update drew, not those a new picture left off; the damping
  // line the listing describes, not the one the option now asks for).
  struct SelectionOnPicture {
    bool squares = false;
    bool dampingLine = false;
  } SelectionShown;
  // The overlays of the last drawing of the locus (the layers refer to them), and the
  // rules' figures of the calculation on screen: none until asked for, or when they could
  // not be worked out (a box said so, once).
  LocusOverlays DrawnOverlays;
  std::optional<LocusProperties> RulesFigures;
  std::vector<BranchArrow> RulesArrows;
  bool RulesFiguresFailed = false;
  // The branches of the picture on screen, refined for its window; found when first drawn.
  // Shared with the drawing layers, so a redraw does not copy every refined point.
  std::shared_ptr<const std::vector<BranchPolyline>> BranchCurves;
  Dialogs* Forms = nullptr;
  TLocusPropertiesForm* LocusPropertiesForm = nullptr;  // created when first opened
  TPolesAtGainForm* PolesAtGainForm = nullptr;          // created when first opened
  TRequirementsForm* RequirementsForm = nullptr;        // created when first opened
  TLiveResponsesForm* LiveResponsesForm = nullptr;      // created when first opened
  TCompensatorForm* CompensatorForm = nullptr;          // created when first opened
  // The compensator in force and the ones before and after it, for undo and redo.
  CompensatorHistory Compensators;
  // What the last calculation was asked for: the plant as typed (the compensator is
  // multiplied in afresh at every change) and the density.
  std::optional<TransferFunction> TypedPlant;
  PlotDensity CalculatedDensity = PlotDensity::Normal;
  Compensator CalculatedCompensator;  // the one in the loop of Calculation
  // A compensator mark held by the mouse: the element, and whether it has moved yet.
  struct CompensatorMarkDrag {
    CompensatorElement element;
    bool active = false;
    bool moved = false;
    bool coarse = false;  // a frame swept at a coarser density than the chosen one
    PlotDensity density = PlotDensity::Normal;  // the frames' density
  } CompensatorDrag;
  QStringList arguments_;
  bool shown_ = false;
};

}  // namespace vireo
