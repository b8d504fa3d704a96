#include "cli/drawing/picture_file.h"

#include <QSaveFile>

namespace vireo::cli {

std::optional<std::string> WritePng(const QImage& picture, const std::string& path) {
  // QSaveFile writes to a temporary file in the same folder and renames it on commit.
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) {
    return "cannot write " + path + ": " + file.errorString().toStdString();
  }
  if (!picture.save(&file, "PNG") || !file.commit()) {
    file.cancelWriting();
    return "cannot write " + path + ": " + file.errorString().toStdString();
  }
  return std::nullopt;
}

}  // namespace vireo::cli
