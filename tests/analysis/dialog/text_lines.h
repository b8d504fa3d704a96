#pragma once

// Finding and pointing at the lines of a read-only text as a user does: a line by how it
// begins, scrolled into view, a point inside its first character, and a double-click there
// as the window system delivers it.

#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

namespace vireo::testing {

// The first line of the text that starts with `prefix`, blanks included.
inline QTextBlock LineStartingWith(const QTextEdit* text, const QString& prefix) {
  for (QTextBlock line = text->document()->begin(); line.isValid(); line = line.next()) {
    if (line.text().startsWith(prefix)) return line;
  }
  qFatal("no line starts with %s", qPrintable(prefix));
}

// Where the character at `position` of the document is drawn, in the viewport.
inline QRect CharacterRect(const QTextEdit* text, int position) {
  QTextCursor at(text->document());
  at.setPosition(position);
  return text->cursorRect(at);
}

inline int FirstCharacter(const QTextBlock& line) {
  return int(line.text().indexOf(QRegularExpression("\\S")));
}

// A point inside the `character`-th character of a line from its first that is not blank,
// the line scrolled into the middle of the view as the user scrolls.
inline QPoint PointOnLine(QTextEdit* text, const QTextBlock& line, int character = 0) {
  QScrollBar* bar = text->verticalScrollBar();
  bar->setValue(bar->value() + CharacterRect(text, line.position()).top() -
                text->viewport()->height() / 2);
  const int at = line.position() + std::max(FirstCharacter(line), 0) + character;
  return CharacterRect(text, at).center() + QPoint(3, 0);
}

// A press and a release, then the second press as the double-click, and its release.
inline void DoubleClickLine(QTextEdit* text, const QString& prefix) {
  const QPoint point = PointOnLine(text, LineStartingWith(text, prefix));
  QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, point);
  QTest::mouseDClick(text->viewport(), Qt::LeftButton, {}, point);
  QTest::mouseRelease(text->viewport(), Qt::LeftButton, {}, point);
}

// A click a few characters into the line: not where a double-click just was, which the
// text would take for the third click of a triple-click.
inline void ClickLine(QTextEdit* text, const QString& prefix) {
  QTest::mouseClick(text->viewport(), Qt::LeftButton, {},
                    PointOnLine(text, LineStartingWith(text, prefix), 4));
}

}  // namespace vireo::testing
