/*
 * Turns computed live responses into plots described as plain values: curve points, axis scales
 * with their ticks, and marks. Each plot function first looks for a refusal and, finding one,
 * returns just the title and message. Otherwise it fills the curve and the x scale, adds marks,
 * and fits the y scale last, so that the horizontal marks count in its range. Marks at a given x
 * are checked against the x scale, which must therefore be set before them.
 */
#include "live/live_plots.h"

#include <algorithm>
#include <cmath>

#include "frequency/frequency_grid.h"

namespace vireo {

namespace {

// 1, 2 or 5 times a power of ten, the smallest at or above `rough`.
double NiceStep(double rough) {
  // `rough` must be positive for the logarithm. For 0.3 the decade is 0.1, and 0.1 and 0.2 are too
  // small, so the step is 0.5; for 70 even 50 falls short and the step becomes 100.
  const double decade = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * decade >= rough) return factor * decade;
  }
  return 10.0 * decade;
}

// The finite values of `values` and of the marks, as one range; none when there are none.
struct Range {
  // The ends start inverted, so the first finite value sets both, and a range that never received
  // one still has low above high.
  double low = INFINITY;
  double high = -INFINITY;
  void Add(double v) {
    if (!std::isfinite(v)) return;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  bool Empty() const { return low > high; }
};

Range RangeOf(const std::vector<double>& values, const std::vector<PlotMark>& marks) {
  Range range;
  for (const double v : values) range.Add(v);
  for (const PlotMark& m : marks) range.Add(m.value);
  return range;
}

// The plot of a part that has no samples: its message alone.
template <typename T>
std::optional<std::string> RefusalOf(const LivePart<T>& part) {
  if (const auto* refusal = std::get_if<LiveRefusal>(&part)) return refusal->reason;
  return std::nullopt;
}

std::vector<double> RadiansPerSecondOf(const std::vector<double>& hertz) {
  std::vector<double> w(hertz.size());
  std::transform(hertz.begin(), hertz.end(), w.begin(), RadiansPerSecond);
  return w;
}

// The frequency plots share their axis; marks outside it are left off.
LivePlot FrequencyPlot(const LiveResponses& r, const char* title,
                       std::vector<double> BodeResponse::*values) {
  LivePlot plot;
  plot.title = title;
  // The refusal is tested before std::get, which would throw if the part held no response.
  plot.message = RefusalOf(r.bode);
  if (plot.message) return plot;
  const BodeResponse& bode = std::get<BodeResponse>(r.bode);
  plot.x = RadiansPerSecondOf(bode.frequency);
  plot.y = bode.*values;
  // Taking the first and last frequency as the ends relies on at least one sample and on ascending
  // order.
  plot.xScale = DecadeScale(plot.x.front(), plot.x.back());
  return plot;
}

void AddTimeMark(LivePlot& plot, const std::optional<double>& x, MarkKind kind) {
  if (x && *x >= plot.xScale.low && *x <= plot.xScale.high) plot.times.push_back({*x, kind});
}

}  // namespace

AxisScale LinearScale(double low, double high, int tickCount) {
  // Written as a negation so that a NaN end also lands here. For low = high = 5 the span becomes
  // 4.5 to 5.5, which the rounding below widens to 4.4 to 5.6 at a step of 0.2.
  if (!(high > low)) {
    const double half = low == 0.0 ? 1.0 : std::fabs(low) * 0.1;
    low -= half;
    high += half;
  }
  // Six ticks bound five intervals: 0 to 7.3 gives a rough step of 1.46, rounded up to 2, and an
  // axis from 0 to 8. The max keeps the divisor at 1 or more.
  const double step = NiceStep((high - low) / std::max(tickCount - 1, 1));
  AxisScale scale;
  const double first = std::floor(low / step);
  const double last = std::ceil(high / step);
  scale.low = first * step;
  scale.high = last * step;
  // Ticks are whole multiples of the step, not a running sum, so rounding errors don't build up; a
  // negative zero becomes plain 0.
  for (double k = first; k <= last; k += 1.0) scale.ticks.push_back(k == 0.0 ? 0.0 : k * step);
  return scale;
}

AxisScale DecadeScale(double low, double high) {
  AxisScale scale;
  scale.logarithmic = true;
  scale.low = low;
  scale.high = high > low ? high : low * 10.0;
  // The ends stay unrounded and only decades inside them are labelled: 0.05 to 300 gives 0.1, 1,
  // 10 and 100.
  for (double e = std::ceil(std::log10(scale.low)); e <= std::floor(std::log10(scale.high));
       e += 1.0) {
    scale.ticks.push_back(std::pow(10.0, e));
  }
  return scale;
}

LivePlot StepPlot(const LiveResponses& r, const Requirements& requirements) {
  LivePlot plot;
  plot.title = StepPlotTitle;
  plot.message = RefusalOf(r.step);
  if (plot.message) return plot;
  const StepResponse& step = std::get<StepResponse>(r.step);
  plot.y = step.y;
  plot.x.resize(step.y.size());
  for (std::size_t k = 0; k < plot.x.size(); ++k) plot.x[k] = static_cast<double>(k) * step.dt;
  plot.xScale = LinearScale(0.0, plot.x.back());
  plot.xScale.low = 0.0;  // the response starts with the step
  // The metrics can be refused while the samples exist; the curve is then drawn without marks.
  if (const auto* metrics = std::get_if<StepMetrics>(&r.metrics)) {
    if (metrics->finalValue) plot.levels.push_back({*metrics->finalValue, MarkKind::Reference});
    const StepLimitLevels limits = StepLimitLevelsOf(*metrics, requirements);
    if (limits.overshoot) plot.levels.push_back({*limits.overshoot, MarkKind::Limit});
    if (limits.bandLow) plot.levels.push_back({*limits.bandLow, MarkKind::Band});
    if (limits.bandHigh) plot.levels.push_back({*limits.bandHigh, MarkKind::Band});
    AddTimeMark(plot, limits.settlingTime, MarkKind::Limit);
  }
  // With the levels included, an overshoot limit above the whole curve still fits on the axis.
  const Range range = RangeOf(plot.y, plot.levels);
  plot.yScale = range.Empty() ? LinearScale(0.0, 1.0) : LinearScale(range.low, range.high);
  return plot;
}

LivePlot MagnitudePlot(const LiveResponses& r) {
  LivePlot plot = FrequencyPlot(r, MagnitudePlotTitle, &BodeResponse::magnitude);
  if (plot.message) return plot;
  plot.levels.push_back({0.0, MarkKind::Reference});
  if (const auto* margins = std::get_if<Margins>(&r.margins)) {
    // The phase margin is read where |L| is 1, so its frequency belongs here, where the curve
    // meets 0 dB.
    AddTimeMark(plot, margins->phaseMarginRadPerSecond, MarkKind::Reference);
  }
  const Range range = RangeOf(plot.y, plot.levels);
  plot.yScale = LinearScale(range.low, range.high);
  return plot;
}

LivePlot PhasePlot(const LiveResponses& r) {
  LivePlot plot = FrequencyPlot(r, PhasePlotTitle, &BodeResponse::phase);
  if (plot.message) return plot;
  plot.levels.push_back({-180.0, MarkKind::Reference});
  if (const auto* margins = std::get_if<Margins>(&r.margins)) {
    // The gain margin is read where the phase reaches -180°, hence its frequency is marked on this
    // plot.
    AddTimeMark(plot, margins->gainMarginRadPerSecond, MarkKind::Reference);
  }
  const Range range = RangeOf(plot.y, plot.levels);
  plot.yScale = LinearScale(range.low, range.high);
  return plot;
}

}  // namespace vireo
