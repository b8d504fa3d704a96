#pragma once

#include <string>
#include <vector>

class QPlainTextEdit;

namespace vireo {

// A read-only text panel used as a list of lines. An empty memo has no lines; a memo
// holding one empty line is told apart from it (the document alone cannot, so the memo
// carries a flag), which is why its lines should be changed through these functions.
std::vector<std::string> MemoLines(const QPlainTextEdit* memo);
void MemoSetLines(QPlainTextEdit* memo, const std::vector<std::string>& lines);
void MemoAddLine(QPlainTextEdit* memo, const std::string& line);
void MemoClear(QPlainTextEdit* memo);
void MemoSelectAll(QPlainTextEdit* memo);          // ready for the copy command
std::string MemoText(const QPlainTextEdit* memo);  // the lines, each ended by "\n"

}  // namespace vireo
