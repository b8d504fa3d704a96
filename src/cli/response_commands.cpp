#include "cli/response_commands.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "bode/bode_columns.h"
#include "bode/bode_response.h"
#include "bode/drawing/bode_plot.h"
#include "bode/margins.h"
#include "cli/cli_run.h"
#include "cli/picture_file.h"
#include "cli/result_table.h"
#include "format/number_format.h"
#include "platform/canvas.h"
#include "response/drawing/frequency_plot.h"
#include "response/drawing/step_plot.h"
#include "response/floating_point_fault.h"
#include "response/frequency_response.h"
#include "response/step_metrics.h"
#include "response/step_response.h"

namespace vireo::cli {

namespace {

constexpr double TwoPi = 6.283185307179586;

// The gain a command works at and the closed-loop poles there.
struct Selected {
  double gain = 0.0;
  std::vector<Complex> poles;
  bool positiveRange = true;  // a negative-feedback gain (the Bode plot's 180° term)
};

int Fail(std::ostream& err, const std::string& caption, const std::string& text) {
  err << caption << ": " << text << '\n';
  return ExitBadInput;
}

std::variant<Selected, int> Select(const CliOptions& options, const Loop& loop, std::ostream& err) {
  const Polynomial& n = loop.monic.function.numerator;
  const Polynomial& d = loop.monic.function.denominator;
  Selected selected;
  if (options.gain) {
    selected.gain = *options.gain;
    selected.poles = ClosedLoopPolesAt(n, d, selected.gain);
    selected.positiveRange = selected.gain > 0.0;
    return selected;
  }
  const CalculationOutcome outcome = CalculateLoop(loop, options);
  if (outcome.error) return Fail(err, outcome.error->caption, outcome.error->text);
  const LocusCalculation& locus = *outcome.calculation;
  if (*options.step > locus.GainStepCount) {
    err << "vireo-cli: --step " << *options.step << " is beyond the last step of the sweep, "
        << locus.GainStepCount << '\n';
    return ExitBadInput;
  }
  selected.gain = locus.GainOfStep(*options.step);
  const std::span<const Complex> poles = locus.PolesOfStep(*options.step);
  selected.poles.assign(poles.begin(), poles.end());
  selected.positiveRange = loop.range.max > 0.0;
  return selected;
}

void Write(const CliOptions& options, std::vector<ResultTable> tables, std::ostream& out) {
  if (options.json) {
    WriteJson(out, tables);
  } else {
    WriteTabSeparated(out, tables);
  }
}

// Draws the picture when --png asks for it; the exit status of a file that cannot be written.
std::optional<int> WritePicture(const CliOptions& options, std::ostream& err,
                                const std::function<void(Canvas&)>& draw) {
  if (!options.png) return std::nullopt;
  Canvas picture(options.width, options.height);
  draw(picture);
  if (auto error = WritePng(picture.Image(), *options.png)) {
    err << "vireo-cli: " << *error << '\n';
    return ExitFileError;
  }
  return std::nullopt;
}

Cell Optional(const std::optional<double>& value) {
  return value ? Cell(*value) : Cell();
}

// Runs a command's computation the way the window's response commands do: a
// floating-point fault ends it with the window's report.
int Guarded(std::ostream& err, const std::function<int()>& work) {
  try {
    const FloatingPointGuard guard;
    return work();
  } catch (const FloatingPointFault& fault) {
    const UserError report = ReportFloatingPointFault(fault.description());
    return Fail(err, report.caption, report.text + " (" + fault.description() + ")");
  }
}

}  // namespace

int RunStepCommand(const CliOptions& options, const Loop& loop, std::ostream& out,
                   std::ostream& err) {
  const auto selected = Select(options, loop, err);
  if (const int* status = std::get_if<int>(&selected)) return *status;
  const Selected& s = std::get<Selected>(selected);
  const Polynomial& n = loop.monic.function.numerator;
  const Polynomial& d = loop.monic.function.denominator;
  return Guarded(err, [&] {
    const StepResponseResult result = ComputeStepResponse(n, d, s.gain, s.poles);
    if (result.error) return Fail(err, result.error->message.caption, result.error->message.text);
    const StepResponse& step = result.response;
    CheckFloatingPointFaults();
    if (auto status = WritePicture(options, err, [&](Canvas& picture) {
          PlotStepResponse(picture, step.dt, step.y, true);
        })) {
      return *status;
    }
    if (options.metrics) {
      const StepMetrics m = ComputeStepMetrics(n, d, s.gain, s.poles, step);
      if (m.finalValue && !m.settlingTime) {
        err << "vireo-cli: warning: the response has not settled within the first "
            << FormatRoundTrip(m.measuredUntil)
            << " s; no settling time, and the peak is the largest in that time.\n";
      }
      ResultTable table{"metrics",
                        {"gain", "stable", "final_value", "rise_time_s", "peak", "peak_time_s",
                         "overshoot_percent", "settling_time_s"},
                        {}};
      table.rows.push_back({s.gain, std::string(m.stable ? "yes" : "no"), Optional(m.finalValue),
                            Optional(m.riseTime), m.peak, m.peakTime, Optional(m.overshoot),
                            Optional(m.settlingTime)});
      Write(options, {table}, out);
      return ExitSuccess;
    }
    ResultTable table{"step", {"time_s", "output"}, {}};
    for (std::size_t k = 0; k < step.y.size(); ++k) {
      table.rows.push_back({static_cast<double>(k) * step.dt, step.y[k]});
    }
    Write(options, {table}, out);
    return ExitSuccess;
  });
}

int RunFreqCommand(const CliOptions& options, const Loop& loop, std::ostream& out,
                   std::ostream& err) {
  const auto selected = Select(options, loop, err);
  if (const int* status = std::get_if<int>(&selected)) return *status;
  const Selected& s = std::get<Selected>(selected);
  return Guarded(err, [&] {
    // The window asks before it goes on; here the warning goes with the table.
    if (FirstUnstablePole(s.poles)) {
      err << "vireo-cli: warning: " << UnstableLoopWarning().text << '\n';
    }
    const FrequencyResponseResult result = ComputeFrequencyResponse(
        loop.monic.function.numerator, loop.monic.function.denominator, s.gain, s.poles);
    if (result.error) return Fail(err, result.error->caption, result.error->text);
    const FrequencyResponse& response = result.response;
    CheckFloatingPointFaults();
    if (auto status = WritePicture(options, err, [&](Canvas& picture) {
          PlotFrequencyResponse(picture, response.hertz, response.decibels, true);
        })) {
      return *status;
    }
    ResultTable table{"frequency", {"frequency_hz", "magnitude_db"}, {}};
    for (std::size_t k = 0; k < response.hertz.size(); ++k) {
      table.rows.push_back({response.hertz[k], response.decibels[k]});
    }
    Write(options, {table}, out);
    return ExitSuccess;
  });
}

int RunBodeCommand(const CliOptions& options, const Loop& loop, std::ostream& out,
                   std::ostream& err) {
  const auto selected = Select(options, loop, err);
  if (const int* status = std::get_if<int>(&selected)) return *status;
  const Selected& s = std::get<Selected>(selected);
  const Polynomial& n = loop.monic.function.numerator;
  const Polynomial& d = loop.monic.function.denominator;
  return Guarded(err, [&] {
    const OpenLoopRoots roots = FindOpenLoopRoots(n, d);
    BodeInput input;
    input.numerator = n;
    input.denominator = d;
    input.zeros = std::span(roots.zeros).first(static_cast<std::size_t>(n.count - 1));
    input.openLoopPoles = std::span(roots.poles).first(static_cast<std::size_t>(d.count - 1));
    input.gain = s.gain;
    input.closedLoopPoles = s.poles;
    input.summingJunctionInversion = s.positiveRange;
    input.phaseOffset = options.offset180 ? -180 : 0;
    const BodeResult result = ComputeBodeResponse(input);
    if (result.refusal) return Fail(err, result.refusal->caption, result.refusal->text);
    const BodeResponse& response = result.response;
    CheckFloatingPointFaults();
    if (auto status = WritePicture(options, err, [&](Canvas& picture) {
          BodeColumns columns;
          PlotBode(picture, response, true, columns);
        })) {
      return *status;
    }
    if (options.margins) {
      const Margins m = ComputeMargins(n, d, s.gain);
      auto hertz = [](const std::optional<double>& w) { return w ? Cell(*w / TwoPi) : Cell(); };
      ResultTable table{"margins",
                        {"gain", "gain_margin_db", "gain_margin_frequency_hz", "phase_margin_deg",
                         "phase_margin_frequency_hz"},
                        {}};
      table.rows.push_back({s.gain, Optional(m.gainMarginDb), hertz(m.gainMarginRadPerSecond),
                            Optional(m.phaseMarginDegrees), hertz(m.phaseMarginRadPerSecond)});
      Write(options, {table}, out);
      return ExitSuccess;
    }
    ResultTable table{"bode", {"frequency_hz", "magnitude_db", "phase_deg"}, {}};
    for (std::size_t k = 0; k < response.frequency.size(); ++k) {
      table.rows.push_back({response.frequency[k], response.magnitude[k], response.phase[k]});
    }
    Write(options, {table}, out);
    return ExitSuccess;
  });
}

}  // namespace vireo::cli
