#include "analysis/dialog/locus_properties_form.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace vireo {

namespace {

// The gain a line of the text gives, kept in its block's format.
constexpr int GainProperty = QTextFormat::UserProperty + 1;

int LeadingBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? 0 : int(first);
}

// A line's own indentation as a hanging indent: its continuation lines start under its
// first character, while the first line keeps its blanks (so the text, and what Copy All
// copies, stays as written).
QTextBlockFormat LineFormat(const PropertyLine& line, qreal blankWidth) {
  QTextBlockFormat format;
  const qreal indent = LeadingBlanks(line.text) * blankWidth;
  format.setLeftMargin(indent);
  format.setTextIndent(-indent);
  if (line.gain) format.setProperty(GainProperty, *line.gain);
  return format;
}

}  // namespace

TLocusPropertiesForm::TLocusPropertiesForm(QWidget* parent)
    : HelpDialog(parent, {.name = "LocusPropertiesForm",
                          .caption = "Locus Properties",
                          .client = {645, 500},
                          .textName = "LocusPropertiesRichEdit",
                          .textRect = {0, 0, 645, 461},
                          .html = QString(),  // set before each showing
                          .okPos = {285, 468}}) {
  const CopyAllControls copyAll = AddCopyAllButton("CopyAllButton", "CopyFlashTimer", {440, 468});
  copyButton_ = copyAll.button;
  timer_ = copyAll.timer;
  connect(copyButton_, &QPushButton::clicked, this, &TLocusPropertiesForm::CopyAllButtonClick);
  connect(timer_, &QTimer::timeout, this, &TLocusPropertiesForm::CopyFlashTimerTimer);

  // On the other side of OK, as far from it as Copy All.
  selectGainButton_ = AddButton("SelectGainButton", QStringLiteral("Select Gain"), {130, 468});
  selectGainButton_->setToolTip(
      QStringLiteral("Select the gain of the line holding the cursor in the main window"));
  connect(selectGainButton_, &QPushButton::clicked, this,
          &TLocusPropertiesForm::SelectGainButtonClick);

  // The arrow keys walk the lines as a click does, so that a gain can be chosen without
  // the mouse.
  RichEdit()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  connect(RichEdit(), &QTextEdit::cursorPositionChanged, this,
          &TLocusPropertiesForm::UpdateSelectGainButton);
  RichEdit()->viewport()->installEventFilter(this);
  UpdateSelectGainButton();
}

void TLocusPropertiesForm::SetProperties(const std::vector<TextSection>& sections) {
  // Written block by block into the text as it is, which keeps its margins: each line a
  // block of its own, so that the figures stand in rows, and an empty one between sections.
  QTextCursor cursor(RichEdit()->document());
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  const qreal blankWidth =
      QFontMetricsF(RichEdit()->document()->defaultFont()).horizontalAdvance(' ');
  QTextCharFormat heading;
  heading.setFontWeight(QFont::Bold);
  const QTextCharFormat plain;
  bool first = true;
  const auto add = [&](const PropertyLine& line, const QTextCharFormat& format) {
    const QTextBlockFormat block = LineFormat(line, blankWidth);
    if (first) {
      cursor.setBlockFormat(block);
    } else {
      cursor.insertBlock(block, format);
    }
    first = false;
    cursor.setCharFormat(format);
    cursor.insertText(QString::fromStdString(line.text), format);
  };
  for (const TextSection& section : sections) {
    if (!first) add({}, plain);
    add({section.heading, std::nullopt}, heading);
    for (const PropertyLine& line : section.lines) add(line, plain);
  }
  // A new text from its first line, whose heading gives no gain: the cursor would otherwise
  // have been carried along to the end.
  MoveCaretToStart(RichEdit());
  UpdateSelectGainButton();
}

void TLocusPropertiesForm::ShowModeless() {
  if (isVisible()) Activate();  // a showing of its own runs the activation rule
  show();
  raise();
  activateWindow();
}

void TLocusPropertiesForm::SetGainSelectionEnabled(bool enabled) {
  gainSelectionEnabled_ = enabled;
  UpdateSelectGainButton();
}

void TLocusPropertiesForm::CopyAllButtonClick() {
  CopyAllText(timer_);
}

void TLocusPropertiesForm::CopyFlashTimerTimer() {
  EndCopyFlash(timer_);
}

void TLocusPropertiesForm::SelectGainButtonClick() {
  if (const std::optional<double> gain = GainAtCursor()) emit GainSelected(*gain);
}

std::optional<double> TLocusPropertiesForm::SelectableGain(const QTextBlock& line) const {
  const QVariant gain = line.blockFormat().property(GainProperty);
  if (!gainSelectionEnabled_ || !gain.isValid()) return std::nullopt;
  return gain.toDouble();
}

std::optional<double> TLocusPropertiesForm::GainAtCursor() const {
  return SelectableGain(RichEdit()->textCursor().block());
}

void TLocusPropertiesForm::UpdateSelectGainButton() {
  selectGainButton_->setEnabled(GainAtCursor().has_value());
}

// A double-click on a line with a gain selects it; the text still takes the click as its
// own (a word selected, the cursor on that line).
bool TLocusPropertiesForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RichEdit()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      const QTextBlock line = RichEdit()->cursorForPosition(mouse->position().toPoint()).block();
      if (const std::optional<double> gain = SelectableGain(line)) emit GainSelected(*gain);
    }
  }
  return HelpDialog::eventFilter(watched, event);
}

}  // namespace vireo
