// Replays a canvas's recording onto a painter, so that the shapes the plots were drawn with
// become a vector page. The SVG generator knows no clip, so every shape is cut here: the
// recording holds only what was painted, and a wide stroke that the clip cuts is filled as
// its outline cut to the clip.

#include "platform/vector_picture.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <optional>
#include <variant>

#include "platform/pixel_font.h"

namespace vireo {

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

QColor ColorOf(Color c) {
  return QColor(int(c & 0xFFu), int((c >> 8) & 0xFFu), int((c >> 16) & 0xFFu));
}

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Step t of a line's walk, at the centre of its pixel.
QPointF StepPoint(const RecordedLine& line, double t) {
  const double major = static_cast<double>(line.major);
  return {line.x0 + 0.5 + t * (line.x1 - line.x0) / major,
          line.y0 + 0.5 + t * (line.y1 - line.y0) / major};
}

// Steps `from` to `to` as a band one pixel wide that covers their pixels: from the edge
// before the first to the edge after the last.
void AddSteps(QPainterPath& path, const RecordedLine& line, std::int64_t from, std::int64_t to) {
  path.moveTo(StepPoint(line, static_cast<double>(from) - 0.5));
  path.lineTo(StepPoint(line, static_cast<double>(to) + 0.5));
}

QPen ThinPen(Color color) {
  return QPen(QBrush(ColorOf(color)), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// A styled line's dashes in its colour over its gaps in white, as the canvas paints them.
void PaintStyledLine(QPainter& painter, const RecordedLine& line) {
  QPainterPath ink;
  QPainterPath gaps;
  std::int64_t runStart = line.first;
  bool runOn = StyleOn(line.style, line.first);
  for (std::int64_t i = line.first + 1; i <= line.last + 1; ++i) {
    const bool on = i <= line.last && StyleOn(line.style, i);
    if (i <= line.last && on == runOn) continue;
    AddSteps(runOn ? ink : gaps, line, runStart, i - 1);
    runStart = i;
    runOn = on;
  }
  painter.strokePath(gaps, ThinPen(colors::White));
  painter.strokePath(ink, ThinPen(line.color));
}

QPointF StrokeCentre(const RecordedStroke& s, int x, int y) {
  const double offset = s.width % 2 == 1 ? 0.5 : 0.0;
  return {x + offset, y + offset};
}

void PaintStroke(QPainter& painter, const RecordedStroke& s) {
  const QPointF a = StrokeCentre(s, s.x0, s.y0);
  const QPointF b = StrokeCentre(s, s.x1, s.y1);
  const double r = s.width / 2.0;
  const QRectF bounds(QPointF(std::min(a.x(), b.x()) - r, std::min(a.y(), b.y()) - r),
                      QPointF(std::max(a.x(), b.x()) + r, std::max(a.y(), b.y()) + r));
  const QRectF clip(QPointF(s.clip.left, s.clip.top), QPointF(s.clip.right, s.clip.bottom));
  const bool dot = a == b;
  if (clip.contains(bounds)) {
    if (dot) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(ColorOf(s.color));
      painter.drawEllipse(a, r, r);
    } else {
      painter.setPen(QPen(QBrush(ColorOf(s.color)), s.width, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(a, b);
    }
    return;
  }
  QPainterPath shape;
  if (dot) {
    shape.addEllipse(a, r, r);
  } else {
    QPainterPath centreLine(a);
    centreLine.lineTo(b);
    QPainterPathStroker stroker;
    stroker.setWidth(s.width);
    stroker.setCapStyle(Qt::RoundCap);
    shape = stroker.createStroke(centreLine);
  }
  QPainterPath clipPath;
  clipPath.addRect(clip);
  painter.fillPath(shape.intersected(clipPath), ColorOf(s.color));
}

QRect RectOf(const PixelRect& r) {
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void PaintText(QPainter& painter, const RecordedText& text) {
  painter.fillRect(RectOf(text.cell), ColorOf(colors::White));
  QFont font = PixelFont(FontFace::Sans, text.pixels);
  font.setKerning(false);
  painter.setFont(font);
  painter.setPen(ColorOf(text.color));
  painter.drawText(QPointF(text.cell.left, text.baseline), QString::fromUtf8(text.text));
}

}  // namespace

void ReplayRecording(const CanvasRecording& recording, QPainter& painter) {
  const std::vector<const RecordedItem*> items = RecordedItems(recording);
  for (std::size_t k = 0; k < items.size(); ++k) {
    std::visit(Overloaded{[&](const RecordedLine& line) {
                            if (line.style != PenStyle::Solid) {
                              PaintStyledLine(painter, line);
                              return;
                            }
                            // Solid lines of one colour in a row become one path.
                            QPainterPath path;
                            AddSteps(path, line, line.first, line.last);
                            while (k + 1 < items.size()) {
                              const auto* next = std::get_if<RecordedLine>(items[k + 1]);
                              if (next == nullptr || next->style != PenStyle::Solid ||
                                  next->color != line.color) {
                                break;
                              }
                              AddSteps(path, *next, next->first, next->last);
                              ++k;
                            }
                            painter.strokePath(path, ThinPen(line.color));
                          },
                          [&](const RecordedStroke& stroke) { PaintStroke(painter, stroke); },
                          [&](const RecordedRect& rect) {
                            painter.fillRect(RectOf(rect.rect), ColorOf(rect.color));
                          },
                          [&](const RecordedText& text) { PaintText(painter, text); },
                          [&](const RecordedImage& image) {
                            painter.drawImage(QPoint(image.x, image.y), image.image);
                          }},
               *items[k]);
  }
}

namespace {

CanvasRecording RecordingOf(const Canvas& canvas) {
  if (const CanvasRecording* recording = canvas.Recording()) return *recording;
  return CanvasRecording{
      canvas.Width(), canvas.Height(), {}, {RecordedImage{canvas.Image(), 0, 0}}};
}

// The page is white, and one of its units is one of the canvas's pixels.
void PaintPage(QPainter& painter, const Canvas& canvas) {
  painter.setWindow(0, 0, canvas.Width(), canvas.Height());
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillRect(QRect(0, 0, canvas.Width(), canvas.Height()), ColorOf(colors::White));
  ReplayRecording(RecordingOf(canvas), painter);
}

}  // namespace

QByteArray EncodePicture(const Canvas& canvas, PictureFormat format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  bool done = false;
  switch (format) {
    case PictureFormat::Png:
      if (const std::optional<QImage> palette = AsPalettePicture(canvas.Image())) {
        done = palette->save(&buffer, "PNG");
      } else {
        done = canvas.Image().save(&buffer, "PNG");
      }
      break;
    case PictureFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(QSize(canvas.Width(), canvas.Height()));
      svg.setViewBox(QRect(0, 0, canvas.Width(), canvas.Height()));
      svg.setResolution(96);
      svg.setTitle("Vireo");
      QPainter painter;
      if (painter.begin(&svg)) {
        PaintPage(painter, canvas);
        done = painter.end();
      }
      break;
    }
    case PictureFormat::Pdf: {
      QPdfWriter pdf(&buffer);
      pdf.setCreator("Vireo");
      pdf.setTitle("Vireo");
      pdf.setResolution(96);
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      pdf.setPageSize(QPageSize(QSizeF(canvas.Width() * 0.75, canvas.Height() * 0.75),
                                QPageSize::Point, QString(), QPageSize::ExactMatch));
      QPainter painter;
      if (painter.begin(&pdf)) {
        PaintPage(painter, canvas);
        done = painter.end();
      }
      break;
    }
  }
  return done ? bytes : QByteArray();
}

}  // namespace vireo
