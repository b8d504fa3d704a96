/*
 * Treats a text editor's document as a list of lines, with a dynamic property on the widget
 * marking the one case the document cannot show: a single empty line. The functions that change
 * the text set the property afterwards. Reading and adding ask HasLines first, so no lines and one
 * empty line stay distinct.
 */
#include "platform/memo.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vireo {

namespace {

// Set while the memo holds at least one line, even when that line is empty.
constexpr const char* HasLinesProperty = "vireoMemoHasLines";

bool HasLines(const QPlainTextEdit* memo) {
  return !memo->document()->isEmpty() || memo->property(HasLinesProperty).toBool();
}

}  // namespace

std::vector<std::string> MemoLines(const QPlainTextEdit* memo) {
  std::vector<std::string> lines;
  // Qt keeps one empty block even in a cleared document, so without this check an empty memo would
  // give one empty line.
  if (!HasLines(memo)) return lines;
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    lines.push_back(block.text().toStdString());
  }
  return lines;
}

void MemoSetLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  memo->setPlainText(text.join(QChar('\n')));
  // No lines and one empty line both leave the document empty; only this property differs.
  memo->setProperty(HasLinesProperty, !lines.empty());
}

void MemoAddLine(QPlainTextEdit* memo, const std::string& line) {
  if (!HasLines(memo)) {
    memo->setPlainText(QString::fromStdString(line));
  } else {
    // A new block at the end; appendPlainText would fill a lone empty line instead.
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(QString::fromStdString(line));
  }
  memo->setProperty(HasLinesProperty, true);
}

void MemoClear(QPlainTextEdit* memo) {
  memo->clear();
  memo->setProperty(HasLinesProperty, false);
}

void MemoSelectAll(QPlainTextEdit* memo) {
  memo->selectAll();
}

std::string MemoText(const QPlainTextEdit* memo) {
  std::string text;
  for (const std::string& line : MemoLines(memo)) text += line + "\n";
  return text;
}

}  // namespace vireo
