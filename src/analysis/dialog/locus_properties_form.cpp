#include "analysis/dialog/locus_properties_form.h"

#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace vireo {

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
}

void TLocusPropertiesForm::SetProperties(const std::vector<TextSection>& sections) {
  // Written block by block into the text as it is, which keeps its margins: each line a
  // block of its own, so that the figures stand in rows, and an empty one between sections.
  QTextCursor cursor(RichEdit()->document());
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  QTextCharFormat heading;
  heading.setFontWeight(QFont::Bold);
  const QTextCharFormat line;
  bool first = true;
  const auto add = [&](const std::string& text, const QTextCharFormat& format) {
    if (!first) cursor.insertBlock(QTextBlockFormat(), format);
    first = false;
    cursor.setCharFormat(format);
    cursor.insertText(QString::fromStdString(text), format);
  };
  for (const TextSection& section : sections) {
    if (!first) add("", line);
    add(section.heading, heading);
    for (const std::string& text : section.lines) add(text, line);
  }
}

void TLocusPropertiesForm::CopyAllButtonClick() {
  CopyAllText(timer_);
}

void TLocusPropertiesForm::CopyFlashTimerTimer() {
  EndCopyFlash(timer_);
}

}  // namespace vireo
