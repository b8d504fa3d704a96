/*
 * Encodes a canvas and passes the finished bytes to the file writer, giving a message if either
 * fails and nothing on success.
 */
#include "cli/drawing/picture_file.h"

#include <QByteArray>
#include <string_view>

#include "files/write_file.h"
#include "platform/vector_picture.h"

namespace vireo::cli {

std::optional<std::string> WritePictureFile(const Canvas& picture, PictureFormat format,
                                            const std::string& path) {
  const QByteArray bytes = EncodePicture(picture, format);
  // Returning before the writer is called leaves a file already at the path untouched.
  if (bytes.isEmpty()) return "cannot encode the picture for " + path;
  const auto failure = WriteWholeFile(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!failure) return std::nullopt;
  // Any step other than Open or Write is reported as a failed close.
  const char* verb = failure->step == WriteStep::Open    ? "cannot open "
                     : failure->step == WriteStep::Write ? "cannot write "
                                                         : "cannot close ";
  return verb + path + ": " + failure->reason;
}

}  // namespace vireo::cli
