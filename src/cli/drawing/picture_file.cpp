#include "cli/drawing/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <string_view>

#include "files/write_file.h"

namespace vireo::cli {

std::optional<std::string> WritePng(const QImage& picture, const std::string& path) {
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
    return "cannot encode the picture for " + path;
  }
  const auto failure =
      WriteWholeFile(path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
  if (!failure) return std::nullopt;
  const char* verb = failure->step == WriteStep::Open    ? "cannot open "
                     : failure->step == WriteStep::Write ? "cannot write "
                                                         : "cannot close ";
  return verb + path + ": " + failure->reason;
}

}  // namespace vireo::cli
