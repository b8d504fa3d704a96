#pragma once

#include <QWidget>

#include "live/live_plots.h"
#include "platform/colors.h"

namespace vireo {

// The colours of a live plot: the curve, and the marks by their kind.
namespace live_colors {
inline constexpr Color Curve = 0xC05000;     // a dark blue
inline constexpr Color Limit = colors::Red;  // the overshoot limit, the required settling time
inline constexpr Color Band = 0x008000;      // the edges of the settling band (green)
inline constexpr Color Reference = colors::Gray;
}  // namespace live_colors

// One plot of the Live Responses window, drawn anew at whatever size the window gives it:
// a frame with the ticks of its scales labelled, the curve as a smooth line, the marks as
// crisp lines one pixel wide (dashed for the band), or the plot's message in the middle.
class LivePlotView : public QWidget {
  Q_OBJECT
 public:
  explicit LivePlotView(QWidget* parent = nullptr);

  void SetPlot(LivePlot plot);
  const LivePlot& Plot() const { return plot_; }

  // The margins between the widget's edge and the frame, in pixels: room for the title and
  // the tick labels.
  static constexpr int LeftMargin = 64;
  static constexpr int RightMargin = 16;
  static constexpr int TopMargin = 24;
  static constexpr int BottomMargin = 28;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LivePlot plot_;
};

}  // namespace vireo
