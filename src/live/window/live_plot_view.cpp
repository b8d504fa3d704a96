#include "live/window/live_plot_view.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "format/number_format.h"
#include "platform/system_colors.h"

namespace vireo {

namespace {

// Where a value of an axis falls between the frame's two edges, 0 at `low` and 1 at `high`.
double Fraction(const AxisScale& scale, double value) {
  if (scale.logarithmic) {
    return std::log10(value / scale.low) / std::log10(scale.high / scale.low);
  }
  return (value - scale.low) / (scale.high - scale.low);
}

struct Frame {
  QRectF area;
  const LivePlot& plot;
  double X(double x) const { return area.left() + Fraction(plot.xScale, x) * area.width(); }
  double Y(double y) const { return area.bottom() - Fraction(plot.yScale, y) * area.height(); }
};

void DrawTicks(QPainter& painter, const Frame& frame) {
  const QColor grid(0xE0, 0xE0, 0xE0);
  const QFontMetrics metrics(painter.font());
  for (const double x : frame.plot.xScale.ticks) {
    const int px = static_cast<int>(std::lround(frame.X(x)));
    painter.setPen(grid);
    painter.drawLine(px, static_cast<int>(frame.area.top()), px,
                     static_cast<int>(frame.area.bottom()));
    painter.setPen(Qt::black);
    const QString text = QString::fromStdString(FormatLiveTick(x));
    painter.drawText(px - metrics.horizontalAdvance(text) / 2,
                     static_cast<int>(frame.area.bottom()) + metrics.ascent() + 4, text);
  }
  for (const double y : frame.plot.yScale.ticks) {
    const int py = static_cast<int>(std::lround(frame.Y(y)));
    painter.setPen(grid);
    painter.drawLine(static_cast<int>(frame.area.left()), py, static_cast<int>(frame.area.right()),
                     py);
    painter.setPen(Qt::black);
    const QString text = QString::fromStdString(FormatLiveTick(y));
    painter.drawText(static_cast<int>(frame.area.left()) - metrics.horizontalAdvance(text) - 6,
                     py + metrics.ascent() / 2, text);
  }
}

QPen MarkPen(MarkKind kind) {
  switch (kind) {
    case MarkKind::Limit:
      return QPen(ToQColor(live_colors::Limit), 1);
    case MarkKind::Band: {
      QPen pen(ToQColor(live_colors::Band), 1);
      pen.setDashPattern({6, 3});
      return pen;
    }
    case MarkKind::Reference:
      break;
  }
  QPen pen(ToQColor(live_colors::Reference), 1);
  pen.setDashPattern({2, 3});
  return pen;
}

// Marks are drawn on whole pixels without smoothing, so that each is one crisp line.
void DrawMarks(QPainter& painter, const Frame& frame) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int left = static_cast<int>(frame.area.left());
  const int right = static_cast<int>(frame.area.right());
  const int top = static_cast<int>(frame.area.top());
  const int bottom = static_cast<int>(frame.area.bottom());
  for (const PlotMark& mark : frame.plot.levels) {
    painter.setPen(MarkPen(mark.kind));
    const int py = static_cast<int>(std::lround(frame.Y(mark.value)));
    painter.drawLine(left, py, right, py);
  }
  for (const PlotMark& mark : frame.plot.times) {
    painter.setPen(MarkPen(mark.kind));
    const int px = static_cast<int>(std::lround(frame.X(mark.value)));
    painter.drawLine(px, top, px, bottom);
  }
}

// The curve, its points beyond a scale's ends clipped by the frame. Where several samples
// fall in one pixel column, the first, the lowest, the highest and the last of them are
// enough to draw what they draw together: the line stays as it is, at a fraction of the cost
// of stroking every sample smoothly.
void DrawCurve(QPainter& painter, const Frame& frame) {
  std::vector<QPolygonF> pieces(1);
  long column = LONG_MIN;
  std::size_t columnStart = 0;
  auto keepColumn = [&pieces, &columnStart] {
    QPolygonF& piece = pieces.back();
    const auto size = static_cast<std::size_t>(piece.size());
    if (size - columnStart <= 4) return;
    const auto first = piece.begin() + static_cast<qsizetype>(columnStart);
    const auto [low, high] = std::minmax_element(
        first, piece.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    const bool lowFirst = low < high;
    QPolygonF kept{*first, lowFirst ? *low : *high, lowFirst ? *high : *low, piece.back()};
    piece.resize(static_cast<qsizetype>(columnStart));
    piece << kept;
  };
  for (std::size_t k = 0; k < frame.plot.x.size(); ++k) {
    const double y = frame.plot.y[k];
    if (!std::isfinite(y)) {
      keepColumn();
      if (!pieces.back().isEmpty()) pieces.emplace_back();
      column = LONG_MIN;
      continue;
    }
    const QPointF point(frame.X(frame.plot.x[k]), frame.Y(y));
    if (const long here = std::lround(std::floor(point.x())); here != column) {
      keepColumn();
      column = here;
      columnStart = static_cast<std::size_t>(pieces.back().size());
    }
    pieces.back() << point;
  }
  keepColumn();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setClipRect(frame.area);
  // A smoothed line one pixel wide: a wider one costs the raster engine several times as much
  // to stroke, which a drag repeats for every frame.
  painter.setPen(QPen(ToQColor(live_colors::Curve), 1.0));
  for (const QPolygonF& piece : pieces) painter.drawPolyline(piece);
  painter.setClipping(false);
}

}  // namespace

LivePlotView::LivePlotView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(240, 140);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

void LivePlotView::SetPlot(LivePlot plot) {
  plot_ = std::move(plot);
  update();
}

void LivePlotView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.drawText(QRect(0, 4, width(), TopMargin - 4), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromStdString(plot_.title));
  const QRectF area(LeftMargin, TopMargin, width() - LeftMargin - RightMargin,
                    height() - TopMargin - BottomMargin);
  if (plot_.message || plot_.x.empty() || area.width() <= 0 || area.height() <= 0) {
    painter.drawText(rect().adjusted(8, TopMargin, -8, 0), Qt::AlignCenter | Qt::TextWordWrap,
                     QString::fromStdString(plot_.message.value_or("")));
    return;
  }
  const Frame frame{area, plot_};
  DrawTicks(painter, frame);
  DrawMarks(painter, frame);
  DrawCurve(painter, frame);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::black);
  painter.drawRect(area);
}

}  // namespace vireo
