#include "help/help_dialog.h"

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <QTimer>

#include "help/help_look.h"
#include "help/help_pictures.h"
#include "platform/clipboard.h"
#include "platform/system_colors.h"

namespace vireo {

namespace {

constexpr int kEscape = Qt::Key_Escape;

Qt::ScrollBarPolicy PolicyFor(TextScrollBar bar) {
  switch (bar) {
    case TextScrollBar::Always:
      return Qt::ScrollBarAlwaysOn;
    case TextScrollBar::AsNeeded:
      return Qt::ScrollBarAsNeeded;
    case TextScrollBar::None:
      break;
  }
  return Qt::ScrollBarAlwaysOff;
}

// 5-pixel margins left and right, as the text was designed with; none above and below.
void SetTextMargins(QTextDocument* document) {
  document->setDocumentMargin(0);
  QTextFrameFormat format = document->rootFrame()->frameFormat();
  format.setLeftMargin(5);
  format.setRightMargin(5);
  format.setTopMargin(1);
  format.setBottomMargin(1);
  document->rootFrame()->setFrameFormat(format);
}

}  // namespace

HelpDialog::HelpDialog(QWidget* parent, const HelpDialogDesign& design)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      focus_(design.focus),
      scroll_(design.scroll),
      html_(design.html) {
  setObjectName(QString::fromLatin1(design.name));
  setWindowTitle(QString::fromLatin1(design.caption));
  setFixedSize(design.client);
  setFont(FormFont());
  SetBackgroundColor(
      this, design.whiteBackground ? QColor(Qt::white) : SystemQColor(SystemColor::ButtonFace));

  richEdit_ = new QTextEdit(this);
  richEdit_->setObjectName(QString::fromLatin1(design.textName));
  richEdit_->setGeometry(design.textRect);
  richEdit_->setReadOnly(true);
  richEdit_->setFont(design.textFace == TextFace::Mono16 ? HelpTextFont() : LabelFont());
  richEdit_->setVerticalScrollBarPolicy(PolicyFor(design.scrollBar));
  richEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  richEdit_->setLineWrapMode(QTextEdit::NoWrap);  // switched on when the dialog is shown
  if (design.borderlessText) richEdit_->setFrameShape(QFrame::NoFrame);
  SetBackgroundColor(richEdit_, SystemQColor(design.textOnButtonFace ? SystemColor::ButtonFace
                                                                     : SystemColor::Window));
  if (design.selectionWithoutFocus) KeepSelectionVisible(richEdit_);

  okButton_ = AddButton(design.okName, QStringLiteral("OK"), design.okPos);
  okButton_->setIcon(QIcon(OkGlyph()));
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

QTextEdit* HelpDialog::RichEdit() const {
  FillContent();
  return richEdit_;
}

void HelpDialog::AddPicture(const char* name, QPoint pos, QSize size, QImage (*draw)()) {
  auto* label = new QLabel(this);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(QRect(pos, size));
  pictures_.push_back({label, draw});
}

// Parsing and laying out the texts and drawing the pictures are most of what the dialogs
// would cost at start-up.
void HelpDialog::FillContent() const {
  if (contentFilled_) return;
  contentFilled_ = true;
  richEdit_->document()->setDefaultFont(richEdit_->font());
  richEdit_->setHtml(html_);
  SetTextMargins(richEdit_->document());
  for (const Picture& picture : pictures_) {
    picture.label->setPixmap(QPixmap::fromImage(picture.draw()));
  }
}

QPushButton* HelpDialog::AddButton(const char* name, const QString& caption, QPoint pos,
                                   QSize size) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(QRect(pos, size));
  return button;
}

HelpDialog::CopyAllControls HelpDialog::AddCopyAllButton(const char* buttonName,
                                                         const char* timerName, QPoint pos) {
  CopyAllControls controls;
  controls.button = AddButton(buttonName, QStringLiteral("Copy All"), pos);
  controls.button->setToolTip(QStringLiteral(
      "Copy the text and then paste it to Notepad or another text application for later "
      "reference"));
  controls.timer = new QTimer(this);
  controls.timer->setObjectName(QString::fromLatin1(timerName));
  controls.timer->setInterval(100);
  return controls;
}

void HelpDialog::CopyAllText(QTimer* timer) {
  CopyTextToClipboard(RichEdit()->toPlainText().toStdString());
  SetBackgroundColor(richEdit_, SystemQColor(SystemColor::WindowFrame));  // a copy's flash
  if (!timer->isActive()) timer->start();
  okButton_->setFocus(Qt::OtherFocusReason);
}

void HelpDialog::EndCopyFlash(QTimer* timer) {
  timer->stop();
  SetBackgroundColor(richEdit_, SystemQColor(SystemColor::Window));
}

void HelpDialog::Activate() {
  richEdit_->setLineWrapMode(QTextEdit::WidgetWidth);
  if (scroll_ == ShowScroll::CaretToStart) {
    MoveCaretToStart(richEdit_);
  } else {
    ScrollLines(richEdit_, -1000);
  }
  if (focus_ == ShowFocus::Text) richEdit_->setFocus(Qt::OtherFocusReason);
  if (focus_ == ShowFocus::OkButton) okButton_->setFocus(Qt::OtherFocusReason);
}

void HelpDialog::showEvent(QShowEvent* event) {
  FillContent();
  escapePressed_ = false;  // a press from before the showing belongs to another window
  QDialog::showEvent(event);
  InstallKeyPreview();
  Activate();
}

// Controls created after construction (a text's scroll bars, say) get the preview too;
// installing a filter twice keeps one copy.
void HelpDialog::InstallKeyPreview() {
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child->window() == this) child->installEventFilter(this);
  }
}

// Esc closes the dialog on release, not on press (QDialog's own habit), and only when the
// press came to this dialog too: an Esc that closed a window above it (the find dialog, a
// message box) on its press releases here, and must not close this one as well.
void HelpDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == kEscape) {
    escapePressed_ = true;
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void HelpDialog::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == kEscape && !event->isAutoRepeat()) {
    event->accept();
    CloseOnEscapeRelease();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

bool HelpDialog::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::KeyPress;
  const bool release = event->type() == QEvent::KeyRelease;
  if ((press || release) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == kEscape) {
      // The press is swallowed so that no control acts on it; the release closes.
      if (press) escapePressed_ = true;
      if (release && !key->isAutoRepeat()) CloseOnEscapeRelease();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void HelpDialog::CloseOnEscapeRelease() {
  const bool pressedHere = escapePressed_;
  escapePressed_ = false;
  if (pressedHere) reject();
}

void MoveCaretToStart(QTextEdit* edit) {
  QTextCursor cursor = edit->textCursor();
  cursor.setPosition(0);
  edit->setTextCursor(cursor);
  edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->minimum());
}

void ScrollLines(QTextEdit* edit, int lines) {
  QScrollBar* bar = edit->verticalScrollBar();
  const int lineHeight = QFontMetrics(edit->document()->defaultFont()).lineSpacing();
  bar->setValue(bar->value() + lines * lineHeight);
}

}  // namespace vireo
