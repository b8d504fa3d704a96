#pragma once

#include <optional>
#include <string>

class QWidget;

namespace vireo {

// What a Save dialog asks: its caption, the file name it proposes and its file types, as
// Qt's filter text ("Tab-separated text (*.tsv *.txt);;All files (*)").
struct SaveFileQuestion {
  std::string caption;
  std::string proposedName;
  std::string filter;
};

// Every Save dialog of the program goes through here. Modal, over `parent`. The chosen
// path, or none when the dialog is cancelled. While a ScopedSaveFileDialogDouble exists
// (tests), it answers instead and nothing is shown.
std::optional<std::string> AskSaveFileName(QWidget* parent, const SaveFileQuestion& question);

// For tests: while it lives, AskSaveFileName shows nothing, records each question and
// answers with `answer` (none: the dialog cancelled). Doubles nest: the newest one answers.
class ScopedSaveFileDialogDouble {
 public:
  explicit ScopedSaveFileDialogDouble(std::optional<std::string> answer);
  ~ScopedSaveFileDialogDouble();
  ScopedSaveFileDialogDouble(const ScopedSaveFileDialogDouble&) = delete;
  ScopedSaveFileDialogDouble& operator=(const ScopedSaveFileDialogDouble&) = delete;

  void SetAnswer(std::optional<std::string> answer) { answer_ = std::move(answer); }
  int Count() const { return count_; }
  const SaveFileQuestion& LastQuestion() const { return last_; }

  // Used by AskSaveFileName.
  std::optional<std::string> Answer(const SaveFileQuestion& question);

 private:
  ScopedSaveFileDialogDouble* previous_;
  std::optional<std::string> answer_;
  int count_ = 0;
  SaveFileQuestion last_;
};

}  // namespace vireo
