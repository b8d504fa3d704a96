#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vireo {

// The name chosen in a save dialog and which of its filters was chosen with it.
struct SaveFileChoice {
  std::string path;
  std::size_t filter = 0;  // index into the filters offered
};

// One save dialog as the program asked for it.
struct SaveFileDialogCall {
  std::string caption;
  std::vector<std::string> filters;  // such as "SVG picture (*.svg)"
  std::string proposedName;          // the name the dialog starts with, if any
};

// Every save dialog of the program goes through here: modal, over the active window, asking
// before a file is replaced. None when it is cancelled. While a ScopedSaveFileDialogDouble
// exists (tests), it answers instead and nothing is shown.
std::optional<SaveFileChoice> AskSaveFileName(const SaveFileDialogCall& call);

// For tests: while it lives, AskSaveFileName shows nothing, records each call and gives the
// queued answers in order, then none (cancelled).
class ScopedSaveFileDialogDouble {
 public:
  ScopedSaveFileDialogDouble();
  ~ScopedSaveFileDialogDouble();
  ScopedSaveFileDialogDouble(const ScopedSaveFileDialogDouble&) = delete;
  ScopedSaveFileDialogDouble& operator=(const ScopedSaveFileDialogDouble&) = delete;

  void QueueAnswer(std::optional<SaveFileChoice> answer);
  const std::vector<SaveFileDialogCall>& Calls() const { return calls_; }

 private:
  friend std::optional<SaveFileChoice> AskSaveFileName(const SaveFileDialogCall& call);
  std::vector<SaveFileDialogCall> calls_;
  std::vector<std::optional<SaveFileChoice>> answers_;
  std::size_t next_ = 0;
  ScopedSaveFileDialogDouble* previous_ = nullptr;
};

}  // namespace vireo
