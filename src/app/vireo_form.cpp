// The main window's life: creation, first showing with every start-up default, closing,
// and the reset operations that Calculate, the examples and Clear share.

#include "app/vireo_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "app/command_line.h"
#include "app/startup_picture.h"
#include "platform/hints.h"
#include "platform/memo.h"
#include "platform/message_loop.h"
#include "platform/picture_view.h"
#include "platform/scroll_bar.h"
#include "scan/marked_points.h"

namespace vireo {

namespace {
constexpr const char* Version = "6.3.1.0 - 32 Bits";

}  // namespace

// The order matters: the controls must exist before their events are connected, and both must be
// done before FormCreate changes the controls.
TVireoForm::TVireoForm(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      arguments_(arguments) {
  setObjectName("VireoForm");
  BuildMainWindowControls(*this, *this);
  ConnectHandlers();
  FormCreate();
  // A single non-resizable border: the client keeps its design size below the menu bar.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  // Placed at the centre of the desktop.
  if (const QScreen* desktop = QGuiApplication::primaryScreen()) {
    // The size must be settled by now, as the move subtracts half of it: a client of 800 x 600 on
    // a free area of 1920 x 1040 goes to (959 - 399, 519 - 299) = (560, 220).
    move(desktop->availableGeometry().center() - rect().center());
  }
}

TVireoForm::~TVireoForm() = default;

// Keeps the pointer without taking ownership: the dialogs live in RunVireo, and the Help items do
// nothing while it is null.
void TVireoForm::SetDialogs(Dialogs* dialogs) {
  Forms = dialogs;
}

void TVireoForm::FormCreate() {
  LogoImage->move(9, 9);
  CopyBitBtn->setText("Copy Image");
  CopyBitBtn->setEnabled(false);
}

// Qt sends a show event at every showing, so the flag keeps a later one from putting the start-up
// defaults over the user's work.
void TVireoForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TVireoForm::FormShow() {
  // Set first, because the window title and the start-up picture below are made from it.
  State.VersionText = Version;
  setWindowTitle(QString::fromStdString("Vireo - Ver. " + State.VersionText));
  QApplication::setApplicationDisplayName(QString());
  QApplication::setApplicationName("Vireo");

  const QRect bevel = ImageBevel->geometry();
  // The picture lies one pixel inside the bevel at the left and top and two at the right and
  // bottom: a bevel 577 wide gives a picture 574 wide.
  LocusImage->setGeometry(bevel.left() + 1, bevel.top() + 1, bevel.width() - 3, bevel.height() - 3);
  const int width = LocusImage->width();
  const int height = LocusImage->height();
  HiddenImage = Canvas(width, height);
  SavedImage = Canvas(width, height);
  DummyImage = Canvas(width, height);
  // DummyImage is the blank that ResetGainScan copies over the other pictures, so anything drawn
  // on it would come back at every reset.
  DummyImage.SetPen(Pen{colors::White});
  DummyImage.SetPixel(1, 1, colors::White);
  HiddenImage.CopyFrom(DummyImage);
  LocusImage->Picture().CopyFrom(DummyImage);
  SavedImage.CopyFrom(DummyImage);
  // The plot area's pictures record what they draw, for File > Export Picture.
  for (Canvas* picture : {&HiddenImage, &SavedImage, &DummyImage, &LocusImage->Picture()}) {
    picture->StartRecording();
  }
  LogoImage->Picture().CopyFrom(MakeStartupPicture(QString::fromStdString(State.VersionText)));
  LogoImage->raise();

  MaxGainEdit->setText("100");
  MinGainEdit->setText("0");
  NumEdit->clear();
  DenEdit->clear();
  MemoSetLines(MarkedPointsMemo, MarkedPointsHeading());
  ResetDampingOption();
  DefaultGainEdit->clear();
  NumEditInput->setFocus();
  SpareStore = std::make_unique<LocusStore>();
  GainScrollBar->setEnabled(false);
  BodePhaseControlMenu->menuAction()->setEnabled(false);
  EnableBodePhaseControlMenu->setChecked(false);
  State.ZoomFactor = 1.0;
  SetHintHidePause(this, HintHidePause);
  // The boxes start with the function of the start-up picture, and the gain limits above match its
  // range.
  NumEditInput->setText("1 20");
  DenEditInput->setText("1 0.1 5");
  SetSelectedPoleButtonsEnabled(false);
  if (HasFilesSwitch(arguments_)) {
    // Both are set because setChecked does not emit triggered, the signal that runs SaveMenuClick.
    State.SaveResponseData = true;
    SaveMenu->setChecked(true);
  }
}

void TVireoForm::closeEvent(QCloseEvent* event) {
  FormClose();
  QMainWindow::closeEvent(event);
}

void TVireoForm::FormClose() {
  Calculation.reset();
  SpareStore.reset();
}

// Brings the window to the state without a locus on screen; Calculation itself is kept. The exact
// gain is dropped before the scrollbar moves, so that the scan update does not work with a stale
// selection.
void TVireoForm::ResetGainScan() {
  ExactGain.reset();
  State.SelectionListed = false;
  // Moving the position runs the scan update; setting it also enables the bar, which is
  // why disabling comes after.
  MoveGainScrollBarTo(GainScrollBar->Max());
  GainScrollBar->setEnabled(false);
  // Blanked after the move, since the scan update it may run draws on the picture. The Live
  // Responses window is refreshed last, when the rest is already reset.
  HiddenImage.CopyFrom(DummyImage);
  LocusImage->Picture().CopyFrom(HiddenImage);
  SelectionShown = {};
  SavedImage.CopyFrom(DummyImage);
  State.ZoomEnabled = false;
  State.ZoomFactor = 1.0;
  SetLocusPropertiesAvailable(false);  // no locus on screen to examine
  ExportLocusDataMenu->setEnabled(false);
  RefreshLiveResponses();
}

void TVireoForm::ClearMarkedPoints() {
  ResetGainScan();
  MemoSetLines(MarkedPointsMemo, MarkedPointsHeading());
  // Window messages run here, handlers included, so the scan and the listing are reset before this
  // call.
  ProcessPendingMessages();
  ResetDampingOption();
}

// The state flag follows through the toggled signal: checking No runs NoRadioButtonClick, which
// clears ShowDampingEstimate. If No is checked already, no signal comes and the flag stays as it
// is.
void TVireoForm::ResetDampingOption() {
  YesRadioButton->setChecked(false);
  NoRadioButton->setChecked(true);
}

void TVireoForm::YesRadioButtonClick() {
  State.ShowDampingEstimate = true;
}

void TVireoForm::NoRadioButtonClick() {
  State.ShowDampingEstimate = false;
}

ZoomState TVireoForm::Zoom() const {
  return {State.ZoomFactor, State.ZoomOffsetX, State.ZoomOffsetY};
}

}  // namespace vireo
