// The program's Save dialogs, and the test double that stands in for them.

#include "platform/file_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <utility>

namespace vireo {

namespace {

ScopedSaveFileDialogDouble* activeSaveDialogDouble = nullptr;

}  // namespace

std::optional<std::string> AskSaveFileName(QWidget* parent, const SaveFileQuestion& question) {
  if (activeSaveDialogDouble != nullptr) return activeSaveDialogDouble->Answer(question);
  const QString path = QFileDialog::getSaveFileName(
      parent, QString::fromStdString(question.caption),
      QString::fromStdString(question.proposedName), QString::fromStdString(question.filter));
  if (path.isEmpty()) return std::nullopt;
  return QFile::encodeName(path).toStdString();
}

ScopedSaveFileDialogDouble::ScopedSaveFileDialogDouble(std::optional<std::string> answer)
    : previous_(activeSaveDialogDouble), answer_(std::move(answer)) {
  activeSaveDialogDouble = this;
}

ScopedSaveFileDialogDouble::~ScopedSaveFileDialogDouble() {
  activeSaveDialogDouble = previous_;
}

std::optional<std::string> ScopedSaveFileDialogDouble::Answer(const SaveFileQuestion& question) {
  ++count_;
  last_ = question;
  return answer_;
}

}  // namespace vireo
