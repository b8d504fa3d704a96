/*
 * Holds the main window's widgets, timers, menus and menu actions as one set of plain pointers,
 * which other code uses to read input, show results and switch commands on or off. The pointers
 * start null and are filled by a single call of BuildMainWindowControls, which must come before
 * any use of them. The objects belong to their Qt parents, so the struct deletes nothing, and its
 * pointers are good only while the window lives.
 */
#pragma once

// Forward declarations are enough for pointers and references; code that calls a control's members
// includes that Qt header itself.
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

namespace vireo {

// These two are the program's own widgets, so they are declared inside the namespace.
class PictureView;
class ScrollBar;

// The controls and menus of the main window under their design names. Each one is also
// its Qt object name, so a test (or an accessibility tool) finds it by that name.
struct MainWindowControls {
  QWidget* Client = nullptr;  // the client area, 871 x 588
  QFrame* ImagePanel = nullptr;
  QFrame* ImageBevel = nullptr;
  // Gets no geometry from the builder; it is placed when the form is shown.
  PictureView* LocusImage = nullptr;
  PictureView* LogoImage = nullptr;
  // Hidden working copies; the user types into NumEditInput and DenEditInput.
  QLineEdit* NumEdit = nullptr;
  QLineEdit* DenEdit = nullptr;
  // Runs upside down: the selected step is Max() - Position(), so step 0 is at the bottom.
  ScrollBar* GainScrollBar = nullptr;
  QPushButton* CopyBitBtn = nullptr;
  QPushButton* BodeBitBtn = nullptr;
  QPushButton* StepBitBtn = nullptr;
  QPushButton* FreqBitBtn = nullptr;
  QPushButton* CalcBitBtn = nullptr;
  QGroupBox* ResidualGainGroupBox = nullptr;
  QPushButton* DefaultBitBtn = nullptr;
  QLineEdit* DefaultGainEdit = nullptr;
  QPlainTextEdit* MarkedPointsMemo = nullptr;
  // Never shown; the gain scan copies the lines of MarkedPointsMemo into it.
  QPlainTextEdit* DummyMemo = nullptr;
  QGroupBox* GainLimitsGroupBox = nullptr;
  QLabel* MaxGainLabel = nullptr;
  QLabel* MinGainLabel = nullptr;
  QLineEdit* MaxGainEdit = nullptr;
  QLineEdit* MinGainEdit = nullptr;
  QGroupBox* PlotDensityGroupBox = nullptr;
  // The seven density buttons stand in the order of the density codes, 0 for this one to 6 for
  // UltraCoarseRadioButton.
  QRadioButton* UltraFineRadioButton = nullptr;
  QRadioButton* VeryFineRadioButton = nullptr;
  QRadioButton* FineDensityRadioButton = nullptr;
  QRadioButton* NormalDensityRadioButton = nullptr;
  QRadioButton* CoarseDensityRadioButton = nullptr;
  QRadioButton* VeryCoarseRadioButton = nullptr;
  QRadioButton* UltraCoarseRadioButton = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* YesRadioButton = nullptr;
  QRadioButton* NoRadioButton = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* NumEditInput = nullptr;
  QPushButton* ClrNumCoefButton = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* DenEditInput = nullptr;
  QPushButton* ClearDenCoefButton = nullptr;
  QGroupBox* ColorChoiceGroupBox = nullptr;
  QRadioButton* NormalColorRadioButton = nullptr;
  QRadioButton* BlackColorRadioButton = nullptr;
  QPushButton* ExitButton = nullptr;
  // Both timers are created with an interval but not started.
  QTimer* FlashTimer = nullptr;
  QTimer* ImageFlashTimer = nullptr;

  // --- main menu ------------------------------------------------------------------
  QMenu* File1 = nullptr;
  // A check item that stays on or off, not a command that saves at once.
  QAction* SaveMenu = nullptr;
  QAction* ExportPictureMenu = nullptr;
  QAction* ExportLocusDataMenu = nullptr;
  QAction* ExitMenu = nullptr;
  QMenu* ExamplesMenu = nullptr;
  QAction* MenuDisableComments = nullptr;
  QAction* MenuExample1 = nullptr;
  QAction* MenuExample2 = nullptr;
  QAction* MenuExample3 = nullptr;
  QAction* MenuExample4 = nullptr;
  QAction* MenuExample5 = nullptr;
  QAction* MenuExample6A1 = nullptr;
  QAction* MenuExample6B1 = nullptr;
  QMenu* BodePhaseControlMenu = nullptr;
  QAction* EnableBodePhaseControlMenu = nullptr;
  QMenu* AnalysisMenu = nullptr;
  QAction* LocusPropertiesMenu = nullptr;
  QAction* PolesAtGainMenu = nullptr;
  QAction* BranchCurvesMenu = nullptr;
  QMenu* DesignMenu = nullptr;
  QAction* DampingGridMenu = nullptr;
  QAction* RequirementsMenu = nullptr;
  QAction* RootLocusRulesMenu = nullptr;
  QAction* LiveResponsesMenu = nullptr;
  QAction* CompensatorMenu = nullptr;
  QAction* UndoCompensatorMenu = nullptr;
  QAction* RedoCompensatorMenu = nullptr;
  QMenu* Help1 = nullptr;
  QAction* EnteringtheOpenloopFunctionMenu = nullptr;
  QAction* ButtonsMenu = nullptr;
  QAction* BodePhaseDeltaMenu = nullptr;
  QAction* BodeCaptureMenu = nullptr;
  QAction* DefaultGainMenu = nullptr;
  QAction* DampingFactorMenu = nullptr;
  QAction* GainLimitsMenu = nullptr;
  QAction* PlottingColorMenu = nullptr;
  QAction* PlottingDensityMenu = nullptr;
  QAction* ZoomingMenu = nullptr;
  QAction* DesignHelpMenu = nullptr;
  QAction* LocusMethodMenu = nullptr;
  QAction* AboutMenu = nullptr;
};

// Creates every control and menu of the main window at its design place, size, caption,
// hint and font. Nothing is laid out by Qt.
void BuildMainWindowControls(MainWindowControls& controls, QMainWindow& window);

}  // namespace vireo
