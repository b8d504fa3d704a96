#include "cli/drawing/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <string_view>

#include "files/write_file.h"

namespace vireo::cli {

namespace {

// The plots are drawn without antialiasing, in a handful of colours. As a palette picture a
// plot is one byte a pixel instead of three, written without the per-row filter trials of
// a true-colour one: it encodes several times faster, comes out smaller, and decodes to the
// same pixels. A picture of more than 256 colours has no palette (nullopt).
std::optional<QImage> AsPalettePicture(const QImage& picture) {
  if (picture.format() != QImage::Format_RGB32) return std::nullopt;
  const QImage& rgb = picture;
  QImage indexed(rgb.size(), QImage::Format_Indexed8);
  QList<QRgb> palette;
  QRgb last = 0;
  uchar lastIndex = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* to = indexed.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb colour = from[x] | 0xFF000000u;  // the unused byte of RGB32 set, as Qt sets it
      if (palette.isEmpty() || colour != last) {
        const qsizetype index = palette.indexOf(colour);
        if (index < 0 && palette.size() == 256) return std::nullopt;
        if (index < 0) palette.push_back(colour);
        last = colour;
        lastIndex = static_cast<uchar>(index < 0 ? palette.size() - 1 : index);
      }
      to[x] = lastIndex;
    }
  }
  indexed.setColorTable(palette);
  return indexed;
}

}  // namespace

std::optional<std::string> WritePng(const QImage& picture, const std::string& path) {
  QByteArray png;
  QBuffer buffer(&png);
  const std::optional<QImage> palette = AsPalettePicture(picture);
  if (!buffer.open(QIODevice::WriteOnly) || !(palette ? *palette : picture).save(&buffer, "PNG")) {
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
