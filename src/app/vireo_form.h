#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "locus/locus_store.h"
#include "platform/canvas.h"
#include "plot/plot_window.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

namespace vireo {

class PictureView;
class ScrollBar;
struct Dialogs;

// The main window: the plot area with its pictures, the gain scrollbar, the buttons, the
// listing, the input boxes and the menus. Controls keep their design names so that a
// behaviour can be found from the control it belongs to.
class TVireoForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TVireoForm(const QStringList& arguments, QWidget* parent = nullptr);
  ~TVireoForm() override;

  // The dialogs are created by the program entry after the main window, and shown from
  // the Help menu.
  void SetDialogs(Dialogs* dialogs);

  AppState State;
  std::unique_ptr<LocusStore> Store;  // allocated at the first showing
  PlotWindow Plot;
  Dialogs* Forms = nullptr;

  // --- controls -------------------------------------------------------------------
  QWidget* Client = nullptr;  // the client area, 871 x 588
  QFrame* ImagePanel = nullptr;
  QFrame* ImageBevel = nullptr;
  PictureView* LocusImage = nullptr;
  PictureView* LogoImage = nullptr;
  Canvas HiddenImage{574, 422};
  Canvas DummyImage{574, 422};
  Canvas SavedImage{574, 422};
  QLineEdit* NumEdit = nullptr;
  QLineEdit* DenEdit = nullptr;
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
  QPlainTextEdit* DummyMemo = nullptr;
  QGroupBox* GainLimitsGroupBox = nullptr;
  QLabel* MaxGainLabel = nullptr;
  QLabel* MinGainLabel = nullptr;
  QLineEdit* MaxGainEdit = nullptr;
  QLineEdit* MinGainEdit = nullptr;
  QGroupBox* PlotDensityGroupBox = nullptr;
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
  QTimer* FlashTimer = nullptr;
  QTimer* ImageFlashTimer = nullptr;

  // --- main menu ------------------------------------------------------------------
  QMenu* File1 = nullptr;
  QAction* SaveMenu = nullptr;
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
  QAction* LocusMethodMenu = nullptr;
  QAction* AboutMenu = nullptr;

  // --- start-up and shared reset operations ----------------------------------------
  void FormCreate();
  void FormShow();
  void FormClose();
  void ResetGainScan();
  void ClearMarkedPoints();
  void ResetDampingOption();
  void YesRadioButtonClick();
  void NoRadioButtonClick();

  // --- Calculate --------------------------------------------------------------------
  void CalcBitBtnClick();
  void NumEditInputKeyPress(char& key);
  void DenEditInputKeyPress(char& key);
  void MaxGainEditKeyPress(char& key);
  void MinGainEditKeyPress(char& key);
  int RunGainSweep();
  void DrawLocus(int numCoefCount, int denCoefCount);

  // --- gain scan --------------------------------------------------------------------
  void GainScrollBarChange();
  void DefaultBitBtnClick();

  // --- display modes and small commands ----------------------------------------------
  void LockControls();
  void UnlockControls();
  bool ToggleStepMode();
  bool ToggleFreqMode();
  bool ToggleBodeMode();
  void StepBitBtnClick();
  void FreqBitBtnClick();
  void BodeBitBtnClick();
  void CopyBitBtnClick();
  void ImageFlashTimerTimer();
  void MarkedPointsMemoKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void LogoImageClick();
  void ExitButtonClick();
  void ExitMenuClick();
  void ClrNumCoefButtonClick();
  void ClearDenCoefButtonClick();

  // The selected gain step: scrollbar Max - Position.
  int SelectedGainStep() const;
  // The zoom values of AppState, as the drawing functions take them.
  ZoomState Zoom() const;
  // Step Response, Freq Response, Bode Plot and Use Default: the buttons that work on the
  // selected poles, always enabled and disabled together.
  void SetSelectedPoleButtonsEnabled(bool enabled);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMainMenu();
  void ConnectHandlers();
  bool ToggleMode(DisplayMode mode);
  void SetLockableControlsEnabled(bool enabled);

  QStringList arguments_;
  bool shown_ = false;
};

}  // namespace vireo
