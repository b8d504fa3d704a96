// The raster canvas. Lines, dots and the focus rectangle are rasterised here pixel by
// pixel, because the plots depend on exact pixels (end points left out, dotted grids,
// not-xor cursor lines that a second stroke removes). QPainter only draws text.

#include "platform/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/pixel_font.h"

namespace vireo {

namespace {

constexpr QRgb Opaque = 0xFF000000u;

// Wider pens are drawn at this width. It keeps the exact distance test of WideLine within
// 128-bit integers for any int coordinates; the plots use widths up to 5.
constexpr int MaxPenWidth = 256;

// 0x00BBGGRR to the buffer's 0xAARRGGBB and back. Not-xor and xor act on each bit, so
// they give the same result in either layout and need no conversion of their own.
constexpr QRgb ToPixel(Color c) {
  return Opaque | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr Color FromPixel(QRgb p) {
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

}  // namespace

struct Canvas::Target {
  QRgb* bits = nullptr;
  qsizetype stride = 0;                          // in pixels
  int left = 0, top = 0, right = 0, bottom = 0;  // effective clip, right/bottom excluded

  bool Inside(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  QRgb& At(int x, int y) const { return bits[y * stride + x]; }
};

Canvas::Canvas(int width, int height)
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32) {
  image_.fill(ToPixel(colors::White));
}

int Canvas::Width() const {
  return image_.width();
}
int Canvas::Height() const {
  return image_.height();
}

Pen& Canvas::pen() {
  return pen_;
}
const Pen& Canvas::pen() const {
  return pen_;
}
void Canvas::SetPen(const Pen& pen) {
  pen_ = pen;
}

void Canvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

int Canvas::PenX() const {
  return penX_;
}
int Canvas::PenY() const {
  return penY_;
}

void Canvas::SetClipRect(const PixelRect& clip) {
  clip_ = clip;
}
void Canvas::ClearClipRect() {
  clip_.reset();
}

void Canvas::SetChangedCallback(std::function<void()> callback) {
  changed_.callback = std::move(callback);
}

void Canvas::Changed() const {
  if (changed_.callback) changed_.callback();
}

// Computes the clip (the picture, narrowed by the clip rectangle) and makes the pixels
// writable. False when nothing can be painted.
bool Canvas::BeginPaint(Target& target) {
  target.left = 0;
  target.top = 0;
  target.right = image_.width();
  target.bottom = image_.height();
  if (clip_) {
    target.left = std::max(target.left, clip_->left);
    target.top = std::max(target.top, clip_->top);
    target.right = std::min(target.right, clip_->right);
    target.bottom = std::min(target.bottom, clip_->bottom);
  }
  if (target.left >= target.right || target.top >= target.bottom) return false;
  // bits() detaches the image from any copy sharing it, once per operation.
  target.bits = reinterpret_cast<QRgb*>(image_.bits());
  target.stride = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  return true;
}

void Canvas::LineTo(int x, int y) {
  if (pen_.width > 1) {  // wide pens are always solid, whatever the style
    WideLine(penX_, penY_, x, y);
  } else {
    ThinLine(penX_, penY_, x, y);
  }
  penX_ = x;
  penY_ = y;
}

// A 1-pixel line by Bresenham's rule, end point excluded. The pixel of step i along the
// major axis lies at minor offset round(i * minor / major), halves rounded up. Only the
// steps inside the clip are visited, so lines that run far outside the picture (after a
// zoom) cost no more than the part that shows.
void Canvas::ThinLine(int x0, int y0, int x1, int y1) {
  const std::int64_t dx = std::int64_t{x1} - x0;
  const std::int64_t dy = std::int64_t{y1} - y0;
  if (dx == 0 && dy == 0) return;
  Target t;
  if (!BeginPaint(t)) return;

  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const int minorStep = (xMajor ? dy : dx) > 0 ? 1 : -1;
  const std::int64_t majorStart = xMajor ? x0 : y0;
  const std::int64_t minorStart = xMajor ? y0 : x0;
  const std::int64_t lo = xMajor ? t.left : t.top;      // clip range of the major axis
  const std::int64_t hi = xMajor ? t.right : t.bottom;  // excluded

  std::int64_t first = 0;
  std::int64_t last = major;  // excluded: the end point is not painted
  if (majorStep > 0) {
    first = std::max(first, lo - majorStart);
    last = std::min(last, hi - majorStart);
  } else {
    first = std::max(first, majorStart - (hi - 1));
    last = std::min(last, majorStart - lo + 1);
  }
  if (first >= last) return;

  // Minor offset of step `first`: q = floor((2 * first * minor + major) / (2 * major)),
  // then carried incrementally. The product can exceed 64 bits for extreme coordinates.
  const std::int64_t twoMajor = 2 * major;
  const __int128 num = static_cast<__int128>(2) * first * minor + major;
  std::int64_t q = static_cast<std::int64_t>(num / twoMajor);
  std::int64_t rem = static_cast<std::int64_t>(num % twoMajor);

  const QRgb ink = ToPixel(pen_.color);
  const QRgb paper = ToPixel(colors::White);  // opaque background: gaps are white
  const bool notXor = pen_.mode == PenMode::NotXor;
  bool painted = false;
  std::int64_t firstPainted = 0;
  std::int64_t lastPainted = 0;
  for (std::int64_t i = first; i < last; ++i) {
    const std::int64_t m = majorStart + majorStep * i;
    const std::int64_t n = minorStart + minorStep * q;
    const std::int64_t px = xMajor ? m : n;
    const std::int64_t py = xMajor ? n : m;
    if (px >= t.left && px < t.right && py >= t.top && py < t.bottom) {
      const QRgb src = StyleOn(pen_.style, i) ? ink : paper;
      QRgb& dst = t.At(static_cast<int>(px), static_cast<int>(py));
      dst = notXor ? (~(src ^ dst) | Opaque) : src;
      if (!painted) firstPainted = i;
      lastPainted = i;
      painted = true;
    }
    rem += 2 * minor;
    if (rem >= twoMajor) {
      rem -= twoMajor;
      ++q;
    }
  }
  if (!painted) return;
  if (Recorded() && !notXor) {
    Record(RecordedLine{pen_.color, pen_.style, x0, y0, x1, y1, major, firstPainted, lastPainted});
  }
  Changed();
}

// Row spans of a dot of the given diameter: triples (row offset, first column offset,
// last column offset). A pixel belongs to the dot when its centre lies within width/2 of
// the dot's centre, which is the centre of the pen's pixel for odd widths and its top
// left corner for even ones. Cached, since plots draw thousands of dots of one width.
const std::vector<int>& Canvas::DiscSpans(int width) {
  if (width == discWidth_) return discSpans_;
  discSpans_.clear();
  const int odd = width % 2;
  const int w2 = width * width;
  for (int r = -width; r <= width; ++r) {
    const int vy = 2 * r + 1 - odd;  // doubled distance of the row's centre
    if (vy * vy > w2) continue;
    int firstCol = 0;
    int lastCol = -1;
    for (int c = -width; c <= width; ++c) {
      const int vx = 2 * c + 1 - odd;
      if (vx * vx + vy * vy <= w2) {
        if (lastCol < firstCol) firstCol = c;
        lastCol = c;
      }
    }
    if (lastCol >= firstCol) discSpans_.insert(discSpans_.end(), {r, firstCol, lastCol});
  }
  discWidth_ = width;
  return discSpans_;
}

void Canvas::Disc(int x, int y) {
  Target t;
  if (!BeginPaint(t)) return;
  const std::vector<int>& spans = DiscSpans(std::min(pen_.width, MaxPenWidth));
  const QRgb ink = ToPixel(pen_.color);
  const bool notXor = pen_.mode == PenMode::NotXor;
  bool painted = false;
  for (std::size_t k = 0; k < spans.size(); k += 3) {
    const std::int64_t py = std::int64_t{y} + spans[k];
    if (py < t.top || py >= t.bottom) continue;
    const std::int64_t from = std::max<std::int64_t>(std::int64_t{x} + spans[k + 1], t.left);
    const std::int64_t to = std::min<std::int64_t>(std::int64_t{x} + spans[k + 2], t.right - 1);
    for (std::int64_t px = from; px <= to; ++px) {
      QRgb& dst = t.At(static_cast<int>(px), static_cast<int>(py));
      dst = notXor ? (~(ink ^ dst) | Opaque) : ink;
      painted = true;
    }
  }
  if (!painted) return;
  if (Recorded() && !notXor) {
    Record(RecordedStroke{pen_.color, std::min(pen_.width, MaxPenWidth), x, y, x, y,
                          PixelRect{t.left, t.top, t.right, t.bottom}});
  }
  Changed();
}

// A wide pen is always solid: the band swept by its dot from one end to the other, both
// ends included. Distances are compared in doubled coordinates, so that pixel centres
// and dot centres are integers and the test is exact.
void Canvas::WideLine(int x0, int y0, int x1, int y1) {
  if (x0 == x1 && y0 == y1) {
    Disc(x0, y0);
    return;
  }
  Target t;
  if (!BeginPaint(t)) return;
  const int w = std::min(pen_.width, MaxPenWidth);
  const int odd = w % 2;
  const std::int64_t reach = w / 2 + 1;
  const std::int64_t left = std::max<std::int64_t>(std::min(x0, x1) - reach, t.left);
  const std::int64_t right = std::min<std::int64_t>(std::max(x0, x1) + reach, t.right - 1);
  const std::int64_t top = std::max<std::int64_t>(std::min(y0, y1) - reach, t.top);
  const std::int64_t bottom = std::min<std::int64_t>(std::max(y0, y1) + reach, t.bottom - 1);
  if (left > right || top > bottom) return;

  using Wide = __int128;
  const Wide ax = Wide{2} * x0 + odd;
  const Wide ay = Wide{2} * y0 + odd;
  const Wide ex = Wide{2} * (std::int64_t{x1} - x0);
  const Wide ey = Wide{2} * (std::int64_t{y1} - y0);
  const Wide len2 = ex * ex + ey * ey;
  const Wide r2 = Wide{w} * w;

  const QRgb ink = ToPixel(pen_.color);
  const bool notXor = pen_.mode == PenMode::NotXor;
  bool painted = false;
  for (std::int64_t py = top; py <= bottom; ++py) {
    const Wide vy = Wide{2} * py + 1 - ay;
    for (std::int64_t px = left; px <= right; ++px) {
      const Wide vx = Wide{2} * px + 1 - ax;
      const Wide dot = vx * ex + vy * ey;
      bool inside;
      if (dot <= 0) {
        inside = vx * vx + vy * vy <= r2;
      } else if (dot >= len2) {
        const Wide bx = vx - ex;
        const Wide by = vy - ey;
        inside = bx * bx + by * by <= r2;
      } else {
        // Beside the segment the test is |cross| <= w * |e|. For pixels far from the
        // line |cross| (up to 2^68) is too large to square in 128 bits, so a floating
        // comparison decides those; near the edge |cross| is close to w * |e| < 2^44 and
        // the exact squared comparison is safe.
        const Wide cross = vx * ey - vy * ex;
        const Wide a = cross < 0 ? -cross : cross;
        const long double bound =
            std::sqrt(static_cast<long double>(r2) * static_cast<long double>(len2));
        if (static_cast<long double>(a) > bound + 4.0L) {
          inside = false;
        } else if (static_cast<long double>(a) < bound - 4.0L) {
          inside = true;
        } else {
          inside = a * a <= r2 * len2;
        }
      }
      if (inside) {
        QRgb& dst = t.At(static_cast<int>(px), static_cast<int>(py));
        dst = notXor ? (~(ink ^ dst) | Opaque) : ink;
        painted = true;
      }
    }
  }
  if (!painted) return;
  if (Recorded() && !notXor) {
    Record(
        RecordedStroke{pen_.color, w, x0, y0, x1, y1, PixelRect{t.left, t.top, t.right, t.bottom}});
  }
  Changed();
}

void Canvas::DrawFocusRect(const PixelRect& rect) {
  const int l = std::min(rect.left, rect.right);
  const int r = std::max(rect.left, rect.right);
  const int tp = std::min(rect.top, rect.bottom);
  const int b = std::max(rect.top, rect.bottom);
  if (l >= r || tp >= b) return;
  Target t;
  if (!BeginPaint(t)) return;
  bool painted = false;
  // Dots where x + y is even, so the pattern runs on around the corners; each outline
  // pixel is visited once, so a second call restores every one of them.
  auto invert = [&](int x, int y) {
    if (((x + y) & 1) == 0 && t.Inside(x, y)) {
      t.At(x, y) ^= 0x00FFFFFFu;
      painted = true;
    }
  };
  const int xFrom = std::max(l, t.left);
  const int xTo = std::min(r, t.right);
  for (int x = xFrom; x < xTo; ++x) {
    invert(x, tp);
    if (b - 1 != tp) invert(x, b - 1);
  }
  const int yFrom = std::max(tp + 1, t.top);
  const int yTo = std::min(b - 1, t.bottom);
  for (int y = yFrom; y < yTo; ++y) {
    invert(l, y);
    if (r - 1 != l) invert(r - 1, y);
  }
  if (painted) Changed();
}

namespace {

// The plot font: the sans face at `points`, converted to pixels at the screen's resolution
// (so 960 / ppi points are about 13 pixels everywhere). No antialiasing, so every text pixel
// is either the font colour or the background; full hinting, because the face's own hints
// keep the small digits apart at that size: an 8 with rounded sides that does not read as
// a B, a gap after the j. A tick label such as "+j2.4E+01" stays inside the 62 pixels right
// of the plot area.
QFont PlotFont(int points) {
  const int pixels = (points * ScreenPixelsPerInch() + 36) / 72;
  QFont font = PixelFont(FontFace::Sans, pixels);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setKerning(false);
  return font;
}

}  // namespace

void Canvas::SetFontPointSize(int points) {
  fontPoints_ = points;
}
int Canvas::FontPointSize() const {
  return fontPoints_;
}
void Canvas::SetFontColor(Color color) {
  fontColor_ = color;
}

int Canvas::TextWidth(const std::string& text) const {
  return QFontMetrics(PlotFont(fontPoints_)).horizontalAdvance(QString::fromUtf8(text));
}

int Canvas::TextHeight(const std::string&) const {
  return QFontMetrics(PlotFont(fontPoints_)).height();
}

void Canvas::TextOut(int x, int y, const std::string& text) {
  Target t;
  if (!BeginPaint(t)) return;
  const QString s = QString::fromUtf8(text);
  const QFont font = PlotFont(fontPoints_);
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(s);
  if (width <= 0) return;
  {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setClipRect(QRect(t.left, t.top, t.right - t.left, t.bottom - t.top));
    painter.fillRect(QRect(x, y, width, metrics.height()), QColor::fromRgb(ToPixel(colors::White)));
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(ToPixel(fontColor_)));
    painter.drawText(x, y + metrics.ascent(), s);
  }
  if (Recorded()) {
    RecordText(text, font.pixelSize(), {x, y, x + width, y + metrics.height()},
               y + metrics.ascent(), t);
  }
  Changed();
}

void Canvas::Fill(Color color) {
  Target t;
  if (!BeginPaint(t)) return;
  const QRgb ink = ToPixel(color);
  for (int y = t.top; y < t.bottom; ++y)
    std::fill(&t.At(t.left, y), &t.At(t.left, y) + (t.right - t.left), ink);
  if (Recorded()) {
    const PixelRect filled = PixelRect{t.left, t.top, t.right, t.bottom};
    // Covering the whole picture, the fill hides everything recorded before it.
    if (filled == PixelRect{0, 0, Width(), Height()}) {
      // A picture drawn again is usually drawn alike: room for as many items as last time.
      const std::size_t before = recording_->items.size();
      recording_ = std::make_shared<CanvasRecording>(CanvasRecording{Width(), Height(), {}, {}});
      recording_->items.reserve(before);
    }
    Record(RecordedRect{color, filled});
  }
  Changed();
}

void Canvas::RecolorWhere(Color from, Color to, const std::function<bool(int x, int y)>& where) {
  Target t;
  if (!BeginPaint(t)) return;
  const QRgb old = ToPixel(from);
  const QRgb ink = ToPixel(to);
  // Recorded as the changed pixels over transparency, cut to the rectangle they fill.
  QImage changes;
  if (Recorded()) {
    changes = QImage(t.right - t.left, t.bottom - t.top, QImage::Format_ARGB32);
    changes.fill(Qt::transparent);
  }
  int changedLeft = t.right, changedTop = t.bottom, changedRight = t.left, changedBottom = t.top;
  bool painted = false;
  for (int y = t.top; y < t.bottom; ++y) {
    for (int x = t.left; x < t.right; ++x) {
      QRgb& pixel = t.At(x, y);
      if ((pixel | Opaque) == old && where(x, y)) {
        pixel = ink;
        painted = true;
        if (!changes.isNull()) {
          changes.setPixel(x - t.left, y - t.top, ink);
          changedLeft = std::min(changedLeft, x);
          changedTop = std::min(changedTop, y);
          changedRight = std::max(changedRight, x + 1);
          changedBottom = std::max(changedBottom, y + 1);
        }
      }
    }
  }
  if (!painted) return;
  if (!changes.isNull()) {
    Record(RecordedImage{changes.copy(changedLeft - t.left, changedTop - t.top,
                                      changedRight - changedLeft, changedBottom - changedTop),
                         changedLeft, changedTop});
  }
  Changed();
}

void Canvas::CopyFrom(const QImage& image) {
  image_ = image.convertToFormat(QImage::Format_RGB32);
  if (Recorded()) RecordWholePicture();
  Changed();
}

void Canvas::CopyFrom(const Canvas& other) {
  if (this == &other) return;
  image_ = other.image_;  // shared until either side paints
  if (Recorded()) {
    if (other.recording_) {
      recording_ = other.recording_;  // shared until either side records more
    } else {
      RecordWholePicture();
    }
  }
  Changed();
}

Color Canvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return InvalidColor;
  return FromPixel(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

void Canvas::SetPixel(int x, int y, Color color) {
  Target t;
  if (!BeginPaint(t) || !t.Inside(x, y)) return;
  t.At(x, y) = ToPixel(color);
  if (Recorded()) RecordPixel(x, y, color);
  Changed();
}

const QImage& Canvas::Image() const {
  return image_;
}

void Canvas::StartRecording() {
  RecordWholePicture();
}

void Canvas::StopRecording() {
  recording_.reset();
}

const CanvasRecording* Canvas::Recording() const {
  return recording_.get();
}

void Canvas::Record(RecordedItem item) {
  if (recording_.use_count() > 1) {
    recording_ = std::make_shared<CanvasRecording>(
        CanvasRecording{Width(), Height(), std::move(recording_), {}});
  }
  recording_->items.push_back(std::move(item));
}

std::vector<const RecordedItem*> RecordedItems(const CanvasRecording& recording) {
  std::vector<const CanvasRecording*> chain;
  std::size_t count = 0;
  for (const CanvasRecording* r = &recording; r != nullptr; r = r->base.get()) {
    chain.push_back(r);
    count += r->items.size();
  }
  std::vector<const RecordedItem*> items;
  items.reserve(count);
  for (auto r = chain.rbegin(); r != chain.rend(); ++r) {
    for (const RecordedItem& item : (*r)->items) items.push_back(&item);
  }
  return items;
}

// Neighbouring pixels of one colour become one rectangle: a pixel that continues the last
// one's row, or the column of single pixels above it.
void Canvas::RecordPixel(int x, int y, Color color) {
  if (!recording_->items.empty() && recording_.use_count() == 1) {
    if (auto* last = std::get_if<RecordedRect>(&recording_->items.back());
        last != nullptr && last->color == color) {
      PixelRect& r = last->rect;
      if (r.top == y && r.bottom == y + 1 && r.right == x) {
        r.right = x + 1;
        return;
      }
      if (r.left == x && r.right == x + 1 && r.bottom == y) {
        r.bottom = y + 1;
        return;
      }
    }
  }
  Record(RecordedRect{color, PixelRect{x, y, x + 1, y + 1}});
}

// A new recording that holds the picture as it stands: nothing for a blank one.
void Canvas::RecordWholePicture() {
  recording_ = std::make_shared<CanvasRecording>(CanvasRecording{Width(), Height(), {}, {}});
  const QRgb white = ToPixel(colors::White);
  for (int y = 0; y < image_.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    if (std::any_of(row, row + image_.width(), [&](QRgb p) { return (p | Opaque) != white; })) {
      recording_->items.push_back(RecordedImage{image_, 0, 0});
      return;
    }
  }
}

// Text whose cell the clip leaves whole is recorded as text; text that the clip cuts, as the
// pixels it painted.
void Canvas::RecordText(const std::string& text, int pixels, const PixelRect& cell, int baseline,
                        const Target& t) {
  if (cell.left >= t.left && cell.top >= t.top && cell.right <= t.right &&
      cell.bottom <= t.bottom) {
    Record(RecordedText{text, pixels, fontColor_, cell, baseline});
    return;
  }
  const int left = std::max(cell.left, t.left);
  const int top = std::max(cell.top, t.top);
  const int right = std::min(cell.right, t.right);
  const int bottom = std::min(cell.bottom, t.bottom);
  if (left < right && top < bottom) {
    Record(RecordedImage{image_.copy(left, top, right - left, bottom - top), left, top});
  }
}

int ScreenPixelsPerInch() {
  if (QGuiApplication::instance() == nullptr) return 96;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 96;
  const int ppi = static_cast<int>(std::lround(screen->logicalDotsPerInch()));
  return ppi > 0 ? ppi : 96;
}

int PlotFontPointSize() {
  return 960 / ScreenPixelsPerInch();
}

}  // namespace vireo
