/*
 * Fills the common help dialog with frames, labels, a picture and two labels that act as links.
 * The constructor places them at fixed coordinates and makes this object the event filter of the
 * notice and the links. eventFilter turns a left click on a link into UpdateLabelClick or
 * Label7Click, which pass an address to OpenUrl and return the focus to OK. SetVersionText only
 * stores its text; the label changes in Activate, which the base class runs at each showing, so
 * the version must be set before the dialog is shown.
 */
#include "help/about_box.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>
#include <string>

#include "help/help_look.h"
#include "help/help_pictures.h"
#include "help/help_texts.h"
#include "platform/shell.h"

namespace vireo {

const char* const TAboutBox::kUpdateAddress = "https://vireo.example/updates/";
const char* const TAboutBox::kFeedbackAddress = "feedback@vireo.example";

TAboutBox::TAboutBox(QWidget* parent)
    : HelpDialog(parent, {.name = "AboutBox",
                          .caption = "About Vireo",
                          .client = {418, 545},
                          .textName = "LiabilityRichEdit",
                          .textRect = {25, 142, 369, 203},
                          .scrollBar = TextScrollBar::None,
                          .borderlessText = true,
                          .textOnButtonFace = true,
                          .textFace = TextFace::Sans13,
                          .html = LiabilityText(),
                          .okName = "OkayBitBtn",
                          .okPos = {171, 508}}) {
  // The framed panels lie beneath everything else.
  const QRect bevels[] = {
      {109, 8, 302, 97}, {7, 112, 403, 242}, {8, 360, 402, 58}, {8, 424, 402, 74}};
  for (const QRect& rect : bevels) {
    auto* bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(rect);
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The base constructor has already created the notice text, so a frame made now would cover it
    // unless lowered.
    bevel->lower();
  }

  // AboutPicture is handed over as a function and drawn only when the base class fills in its
  // content.
  AddPicture("Image1", {35, 32}, kAboutPictureSize, AboutPicture);
  AddLabel("Label1", QStringLiteral("Vireo"), {140, 16}, true);
  versionLabel_ = AddLabel("VersionLabel", QStringLiteral("Version:"), {140, 48});
  QLabel* notice = AddLabel("Label3", QStringLiteral("Written by the Vireo developers"), {140, 80});
  notice->setFixedSize(231, 16);
  AddLabel("Label2", QStringLiteral("LIMITATIONS OF LIABILITY - PLEASE READ"), {76, 120}, true);
  AddLabel("Label4", QStringLiteral("Check for updates of Vireo by visiting this site:"),
           {25, 368});
  updateLabel_ =
      AddLink("UpdateLabel", QString::fromLatin1(kUpdateAddress), QRect(40, 392, 340, 16));
  AddLabel("Label5", QStringLiteral("Report bugs or send comments or questions to the author by"),
           {25, 432});
  AddLabel("Label6", QStringLiteral("clicking here:"), {25, 448});
  label7_ =
      AddLink("Label7", QStringLiteral("SEND FEEDBACK TO THE AUTHOR"), QRect(108, 471, 202, 16));

  // Tabbing into the notice passes straight on to OK.
  TextControl()->installEventFilter(this);
}

void TAboutBox::SetVersionText(const QString& versionText) {
  versionText_ = versionText;
}

QLabel* TAboutBox::AddLabel(const char* name, const QString& text, QPoint pos, bool bold) {
  auto* label = new QLabel(text, this);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(LabelFont(bold));
  label->move(pos);
  // Must follow setFont, because the fitting size depends on the font.
  label->adjustSize();
  return label;
}

QLabel* TAboutBox::AddLink(const char* name, const QString& text, const QRect& rect) {
  auto* label = new QLabel(text, this);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = LabelFont(true);
  font.setUnderline(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  label->setPalette(palette);
  label->setCursor(Qt::PointingHandCursor);
  // The stand-in face is wider than the designed one: a link never cuts its text short.
  const int textWidth = QFontMetrics(font).horizontalAdvance(text);
  // The label grows to the right only: a text 360 pixels wide in a 340-pixel rectangle gets 360.
  // This rectangle is also the area that takes clicks.
  label->setGeometry(rect.left(), rect.top(), std::max(rect.width(), textWidth), rect.height());
  label->installEventFilter(this);
  return label;
}

void TAboutBox::Activate() {
  versionLabel_->setText(QStringLiteral("Version: ") + versionText_);
  // The label was sized for the bare "Version:"; without a new fit the longer text would be cut
  // off.
  versionLabel_->adjustSize();
  HelpDialog::Activate();
}

// Whether a browser or mail program answers is not examined: there is nothing useful to
// tell the user that the desktop has not told them already.
void TAboutBox::UpdateLabelClick() {
  OpenUrl(kUpdateAddress);
  OkButton()->setFocus(Qt::OtherFocusReason);
}

void TAboutBox::Label7Click() {
  // The feedback address is stored bare and gets its scheme here, whereas the update address
  // already includes one.
  OpenUrl(std::string("mailto:") + kFeedbackAddress);
  OkButton()->setFocus(Qt::OtherFocusReason);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  // This catches focus from a mouse click as well as from Tab. Returning false lets the text still
  // receive the event.
  if (watched == TextControl() && event->type() == QEvent::FocusIn) {
    OkButton()->setFocus(Qt::TabFocusReason);
    return false;
  }
  if ((watched == updateLabel_ || watched == label7_) &&
      event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* label = static_cast<QLabel*>(watched);
    // As with a button, dragging off the link before letting go cancels the click: the release
    // still arrives at the pressed label, but its position lies outside.
    if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
      if (label == updateLabel_) {
        UpdateLabelClick();
      } else {
        Label7Click();
      }
      return true;
    }
  }
  // The base class installs this same object on its child widgets to handle Esc, so events not
  // used here have to go on to it, or Esc would stop working.
  return HelpDialog::eventFilter(watched, event);
}

}  // namespace vireo
