// Wires each control event of the main window to its handler.

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <utility>

#include "app/vireo_form.h"
#include "help/dialogs.h"
#include "platform/key_press.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"

namespace vireo {

namespace {

// Hands the key presses of the listing to its handler before the listing sees them.
class MemoKeyFilter : public QObject {
 public:
  using Handler = std::function<void(int, Qt::KeyboardModifiers)>;
  // The parent owns the filter through Qt's object tree, so it lives as long as the window and is
  // not deleted by hand.
  MemoKeyFilter(QObject* parent, Handler handler) : QObject(parent), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      // The cast is valid because Qt delivers events of type KeyPress as QKeyEvent objects.
      const auto* key = static_cast<QKeyEvent*>(event);
      handler_(key->key(), key->modifiers());
    }
    // The base class returns false, so the key still reaches the listing afterwards: the handler
    // can act on a key but cannot hold it back.
    return QObject::eventFilter(watched, event);
  }

 private:
  Handler handler_;
};

// A template because the help dialogs are of different types; all it needs is exec(), which runs
// its own event loop and returns when the dialog closes.
template <typename Dialog>
void ShowModal(Dialog* dialog) {
  dialog->exec();
}

}  // namespace

// Runs once, from the constructor, between the building of the controls and FormCreate, so the
// defaults set later already reach the handlers. A second call would connect everything again and
// run each handler twice per event. Passing this as the context object ends the connections when
// the window is destroyed.
void TVireoForm::ConnectHandlers() {
  // The handlers take the character by reference, so they can alter it in place as well as react
  // to it.
  InstallKeyPressHandler(NumEditInput, [this](char& key) { NumEditInputKeyPress(key); });
  InstallKeyPressHandler(DenEditInput, [this](char& key) { DenEditInputKeyPress(key); });
  InstallKeyPressHandler(MaxGainEdit, [this](char& key) { MaxGainEditKeyPress(key); });
  InstallKeyPressHandler(MinGainEdit, [this](char& key) { MinGainEditKeyPress(key); });
  MarkedPointsMemo->installEventFilter(
      new MemoKeyFilter(this, [this](int key, Qt::KeyboardModifiers modifiers) {
        MarkedPointsMemoKeyDown(key, modifiers);
      }));

  // Goes to the guarded entry rather than to Calculate itself: a calculation lets window messages
  // run, and one of them may be another press of this button.
  connect(CalcBitBtn, &QPushButton::clicked, this, [this] { CalcBitBtnClick(); });
  connect(StepBitBtn, &QPushButton::clicked, this, [this] { StepBitBtnClick(); });
  connect(FreqBitBtn, &QPushButton::clicked, this, [this] { FreqBitBtnClick(); });
  connect(BodeBitBtn, &QPushButton::clicked, this, [this] { BodeBitBtnClick(); });
  connect(CopyBitBtn, &QPushButton::clicked, this, [this] { CopyBitBtnClick(); });
  connect(DefaultBitBtn, &QPushButton::clicked, this, [this] { DefaultBitBtnClick(); });
  connect(ClrNumCoefButton, &QPushButton::clicked, this, [this] { ClrNumCoefButtonClick(); });
  connect(ClearDenCoefButton, &QPushButton::clicked, this, [this] { ClearDenCoefButtonClick(); });
  connect(ExitButton, &QPushButton::clicked, this, [this] { ExitButtonClick(); });
  connect(ExitMenu, &QAction::triggered, this, [this] { ExitMenuClick(); });
  connect(SaveMenu, &QAction::triggered, this, [this] { SaveMenuClick(); });
  connect(ExportPictureMenu, &QAction::triggered, this, [this] { ExportPictureMenuClick(); });
  // Whether there is a picture to export is worked out each time the File menu opens, so code that
  // changes the plot area need not keep this item up to date.
  connect(File1, &QMenu::aboutToShow, this,
          [this] { ExportPictureMenu->setEnabled(HasPictureToExport()); });
  connect(ExportLocusDataMenu, &QAction::triggered, this, [this] { ExportLocusDataMenuClick(); });
  connect(MenuDisableComments, &QAction::triggered, this, [this] { MenuDisableCommentsClick(); });
  const std::pair<QAction*, ExampleId> examples[] = {
      {MenuExample1, ExampleId::Example1},   {MenuExample2, ExampleId::Example2},
      {MenuExample3, ExampleId::Example3},   {MenuExample4, ExampleId::Example4},
      {MenuExample5, ExampleId::Example5},   {MenuExample6A1, ExampleId::Example6A},
      {MenuExample6B1, ExampleId::Example6B}};
  for (const auto& [item, id] : examples) {
    // The init capture gives the lambda its own copy of the identifier, which it needs after the
    // local table is gone. MenuExample6A1, for instance, then runs
    // RunExample(ExampleId::Example6A).
    connect(item, &QAction::triggered, this, [this, id = id] { RunExample(id); });
  }
  // The menu items use triggered, not toggled, so a check mark set by the program, as FormShow
  // does with this one, does not run the handler.
  connect(EnableBodePhaseControlMenu, &QAction::triggered, this,
          [this] { EnableBodePhaseControlMenuClick(); });
  connect(LocusPropertiesMenu, &QAction::triggered, this, [this] { LocusPropertiesMenuClick(); });
  connect(PolesAtGainMenu, &QAction::triggered, this, [this] { PolesAtGainMenuClick(); });
  connect(DampingGridMenu, &QAction::triggered, this, [this] { DampingGridMenuClick(); });
  connect(RequirementsMenu, &QAction::triggered, this, [this] { RequirementsMenuClick(); });
  connect(CompensatorMenu, &QAction::triggered, this, [this] { CompensatorMenuClick(); });
  connect(UndoCompensatorMenu, &QAction::triggered, this, [this] { UndoCompensatorClick(); });
  connect(RedoCompensatorMenu, &QAction::triggered, this, [this] { RedoCompensatorClick(); });
  connect(RootLocusRulesMenu, &QAction::triggered, this, [this] { RootLocusRulesMenuClick(); });
  connect(BranchCurvesMenu, &QAction::triggered, this, [this] { BranchCurvesMenuClick(); });
  connect(LiveResponsesMenu, &QAction::triggered, this, [this] { LiveResponsesMenuClick(); });
  connect(FlashTimer, &QTimer::timeout, this, [this] { FlashTimerTimer(); });
  connect(ImageFlashTimer, &QTimer::timeout, this, [this] { ImageFlashTimerTimer(); });
  // Also a guarded entry: a move of the thumb that arrives while a scan update is running must not
  // start a second update inside the first.
  connect(GainScrollBar, &ScrollBar::Changed, this, [this] { GainScrollBarChange(); });
  connect(LogoImage, &PictureView::Clicked, this, [this] { LogoImageClick(); });
  // Press, move and release belong together: a drag spans several events, so what it has reached
  // is kept between them in ZoomBand or CompensatorDrag.
  connect(LocusImage, &PictureView::MouseDown, this,
          [this](Qt::MouseButton button, int x, int y) { LocusImageMouseDown(button, x, y); });
  connect(LocusImage, &PictureView::MouseMove, this,
          [this](int x, int y) { LocusImageMouseMove(x, y); });
  connect(LocusImage, &PictureView::MouseUp, this,
          [this](Qt::MouseButton button, int x, int y) { LocusImageMouseUp(button, x, y); });
  connect(LocusImage, &PictureView::MouseDoubleClick, this,
          [this](Qt::MouseButton button, int x, int y) { LocusImageDblClick(button, x, y); });
  connect(LocusImage, &PictureView::MouseEnter, this, [this] { LocusImageMouseEnter(); });
  connect(LocusImage, &PictureView::MouseLeave, this, [this] { LocusImageMouseLeave(); });

  // A radio button's click handler runs when it becomes checked, by the user or by the
  // program.
  connect(YesRadioButton, &QRadioButton::toggled, this, [this](bool checked) {
    // A switch between the two buttons emits toggled twice, with false for the button left and
    // true for the one chosen. Without the test both handlers would run, and ShowDampingEstimate
    // would depend on the order of the signals.
    if (checked) YesRadioButtonClick();
  });
  connect(NoRadioButton, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) NoRadioButtonClick();
  });

  // The lambdas read Forms when an item is chosen, not here: the pointer is still null at this
  // point, because SetDialogs is called after the constructor has finished.
  const std::pair<QAction*, std::function<void()>> helpItems[] = {
      {EnteringtheOpenloopFunctionMenu, [this] { ShowModal(Forms->EnteringOpenLoopFunctionForm); }},
      {ButtonsMenu, [this] { ShowModal(Forms->UsingButtonsForm); }},
      {BodePhaseDeltaMenu, [this] { ShowModal(Forms->BodePhaseDeltaForm); }},
      {BodeCaptureMenu, [this] { ShowModal(Forms->BodeCaptureForm); }},
      {DefaultGainMenu, [this] { ShowModal(Forms->ResidualGainForm); }},
      {DampingFactorMenu, [this] { ShowModal(Forms->EstDampingForm); }},
      {GainLimitsMenu, [this] { ShowModal(Forms->GainLimitsForm); }},
      {PlottingColorMenu, [this] { ShowModal(Forms->PlottingColorForm); }},
      {PlottingDensityMenu, [this] { ShowModal(Forms->PlottingDensityForm); }},
      {ZoomingMenu, [this] { ShowModal(Forms->ZoomingForm); }},
      {DesignHelpMenu, [this] { ShowModal(Forms->DesignForm); }},
      {LocusMethodMenu, [this] { ShowModal(Forms->LocusMethodForm); }},
      {AboutMenu,
       [this] {
         // Handed over at each opening, because State.VersionText is filled in FormShow, later
         // than this wiring.
         Forms->AboutBox->SetVersionText(QString::fromStdString(State.VersionText));
         ShowModal(Forms->AboutBox);
       }},
  };
  for (const auto& helpItem : helpItems) {
    // The function is copied into the connection, since the table it comes from ends with this
    // method.
    connect(helpItem.first, &QAction::triggered, this, [this, show = helpItem.second] {
      // Until SetDialogs has been called there is no dialog to show, and the item does nothing.
      if (Forms != nullptr) show();
    });
  }
}

}  // namespace vireo
