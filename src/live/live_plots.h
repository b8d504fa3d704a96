#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/requirements.h"
#include "live/live_responses.h"

namespace vireo {

// An axis of a live plot: the values at its two ends and the values labelled on it. A
// logarithmic axis (frequencies) runs over the span of the samples and is labelled at each
// decade within it.
struct AxisScale {
  double low = 0.0;
  double high = 1.0;
  bool logarithmic = false;
  std::vector<double> ticks;
};

// A linear axis that holds [low, high], widened to the nearest ticks at a step of 1, 2 or 5
// times a power of ten, about `tickCount` of them. A span of no width is widened about it.
AxisScale LinearScale(double low, double high, int tickCount = 6);
// From `low` to `high` (both > 0; a span of no width is widened to a decade), labelled at
// each whole decade between them.
AxisScale DecadeScale(double low, double high);

// What a horizontal or vertical mark on a plot stands for, which decides how it is drawn.
enum class MarkKind {
  Reference,  // the final value, 0 dB, -180°
  Limit,      // a requirement's limit: the overshoot line, the required settling time
  Band,       // the edges of the settling band
};
struct PlotMark {
  double value = 0.0;
  MarkKind kind = MarkKind::Reference;
};

// One plot of the Live Responses window as a value: its title, the curve, the marks, the
// scales; or, where there is nothing to draw, why.
struct LivePlot {
  std::string title;
  std::vector<double> x;
  std::vector<double> y;
  std::vector<PlotMark> levels;  // horizontal lines at these values of y
  std::vector<PlotMark> times;   // vertical lines at these values of x
  AxisScale xScale;
  AxisScale yScale;
  std::optional<std::string> message;
};

inline constexpr const char* StepPlotTitle = "Closed-loop step response";
inline constexpr const char* MagnitudePlotTitle = "Open-loop magnitude (dB) over ω (rad/s)";
inline constexpr const char* PhasePlotTitle = "Open-loop phase (°) over ω (rad/s)";

// The closed-loop step response with its final value and the limits of the requirements set.
LivePlot StepPlot(const LiveResponses& responses, const Requirements& requirements);
// The open-loop magnitude in dB and phase in degrees over frequency in rad/s, with the 0 dB
// and -180° lines and the crossover frequencies of the margins.
LivePlot MagnitudePlot(const LiveResponses& responses);
LivePlot PhasePlot(const LiveResponses& responses);

}  // namespace vireo
