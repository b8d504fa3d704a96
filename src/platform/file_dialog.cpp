/*
 * Asks for a file name to save under, through Qt's dialog or, while a double is alive, from the
 * answers queued in the newest one, which also logs each call.
 */
#include "platform/file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace vireo {

namespace {
ScopedSaveFileDialogDouble* activeDouble = nullptr;
}  // namespace

ScopedSaveFileDialogDouble::ScopedSaveFileDialogDouble() : previous_(activeDouble) {
  activeDouble = this;
}

// Doubles nest like a stack, so they must be destroyed in reverse order of creation.
ScopedSaveFileDialogDouble::~ScopedSaveFileDialogDouble() {
  activeDouble = previous_;
}

void ScopedSaveFileDialogDouble::QueueAnswer(std::optional<SaveFileChoice> answer) {
  answers_.push_back(std::move(answer));
}

std::optional<SaveFileChoice> AskSaveFileName(const SaveFileDialogCall& call) {
  if (ScopedSaveFileDialogDouble* answering = activeDouble) {
    answering->calls_.push_back(call);
    // Once the queue runs out, further calls read as cancelled.
    if (answering->next_ >= answering->answers_.size()) return std::nullopt;
    return answering->answers_[answering->next_++];
  }
  QStringList filters;
  for (const std::string& filter : call.filters) filters << QString::fromStdString(filter);
  QString selected = filters.value(0);
  const QString path = QFileDialog::getSaveFileName(
      QApplication::activeWindow(), QString::fromStdString(call.caption),
      QString::fromStdString(call.proposedName), filters.join(";;"), &selected);
  if (path.isEmpty()) return std::nullopt;
  // A filter text not found in the list, as when no filters were given, counts as index 0.
  const auto index = filters.indexOf(selected);
  return SaveFileChoice{path.toStdString(), index < 0 ? 0 : static_cast<std::size_t>(index)};
}

}  // namespace vireo
