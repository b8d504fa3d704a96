/*
 * Works out the step, closed-loop frequency, Bode and poles results of one loop and writes them as
 * tables. The three response commands first settle on one gain and its closed-loop poles through
 * Select. They then compute under Guarded, so that a floating-point fault ends as an error report,
 * and write the requested picture before the table, so a failed picture leaves no table. The poles
 * command can answer a crossing question over the whole range without choosing a gain, or turn a
 * given point into a gain, before it too goes through Select. The int each command returns is the
 * exit status.
 */
#include "cli/response_commands.h"

#include <cmath>
#include <complex>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "bode/bode_response.h"
#include "bode/margins.h"
#include "cli/cli_run.h"
#include "cli/picture_module.h"
#include "cli/result_table.h"
#include "format/number_format.h"
#include "frequency/frequency_grid.h"
#include "locus/locus_store.h"
#include "locus/nearest_pole.h"
#include "locus/points_on_locus.h"
#include "response/floating_point_fault.h"
#include "response/frequency_response.h"
#include "response/step_metrics.h"
#include "response/step_response.h"
#include "stability/curve_crossings.h"
#include "stability/damping_crossings.h"

namespace vireo::cli {

namespace {

// The metrics' `stable` column: "marginal" for poles on the axis and none right of it.
std::string StabilityWord(LoopStability stability) {
  // Unstable leaves the switch and shares the final return, so a word comes back on every path,
  // also for a value outside the three cases.
  switch (stability) {
    case LoopStability::Stable:
      return "yes";
    case LoopStability::Marginal:
      return "marginal";
    case LoopStability::Unstable:
      break;
  }
  return "no";
}

// The gain a command works at and the closed-loop poles there.
struct Selected {
  double gain = 0.0;
  // May still hold entries for poles at infinity; the poles command counts and erases them before
  // it lists the rest.
  std::vector<Complex> poles;
  bool positiveRange = true;  // a negative-feedback gain (the Bode plot's 180° term)
};

// The window's messages send the user to its gain scrollbar; here the gain is chosen on
// the command line.
std::string ForTheCommandLine(std::string text) {
  // Must match the window's sentence letter for letter: a text that does not contain it passes
  // through unchanged, still without the advice for the command line.
  const std::string window = "Try changing the scrollbar slider position.";
  if (const auto at = text.find(window); at != std::string::npos) {
    text.replace(at, window.size(), "Try another gain (--gain K or --step N).");
  }
  return text;
}

// Returns the status as well as reporting, so that a caller can end with a single return
// statement.
int Fail(std::ostream& err, const std::string& caption, const std::string& text) {
  err << caption << ": " << ForTheCommandLine(text) << '\n';
  return ExitBadInput;
}

std::variant<Selected, int> Select(const CliOptions& options, const Loop& loop, std::ostream& err) {
  const Polynomial& n = loop.function.numerator;
  const Polynomial& d = loop.function.denominator;
  Selected selected;
  if (options.gain) {
    selected.gain = *options.gain;
    ClosedLoopPoles poles = ClosedLoopPolesAt(n, d, selected.gain);
    if (poles.error) return Fail(err, poles.error->caption, poles.error->text);
    selected.poles = std::move(poles.poles);
    // A gain of exactly 0 gives false here, which has no effect on the Bode plot: that command
    // refuses gain 0 before it reads this flag.
    selected.positiveRange = selected.gain > 0.0;
    return selected;
  }
  const LoopOutcome outcome = CalculateLoop(loop, options);
  if (outcome.error) return Fail(err, outcome.error->caption, outcome.error->text);
  const LocusCalculation& locus = *outcome.calculation;
  // The step equal to GainStepCount is still accepted, so the steps from 0 are one more than the
  // count: with a count of 100, step 100 passes and step 101 is refused.
  if (*options.step > locus.GainStepCount) {
    err << "vireo-cli: --step " << *options.step << " is beyond the last step of the sweep, "
        << locus.GainStepCount << '\n';
    return ExitBadInput;
  }
  selected.gain = locus.GainOfStep(*options.step);
  // The span only views the sweep's store, which is given up when `outcome` goes out of scope at
  // the return. The poles are therefore copied into `selected`.
  const std::span<const Complex> poles = locus.PolesOfStep(*options.step);
  selected.poles.assign(poles.begin(), poles.end());
  // The sign comes from the range, not from the gain of the step: a range of 0 to 10 gives true
  // even at its step of gain 0, and a range of -10 to 0 gives false.
  selected.positiveRange = loop.range.max > 0.0;
  return selected;
}

// a + bj, or a - bj, each part in its shortest exact form.
std::string ComplexText(std::complex<double> z) {
  // The sign goes into the separator and the imaginary part is written as a magnitude, which gives
  // "1 - 2j" and not "1 + -2j". A negative zero does not compare below 0, so it is written with a
  // plus.
  return FormatRoundTrip(z.real()) + (z.imag() < 0 ? " - " : " + ") +
         FormatRoundTrip(std::fabs(z.imag())) + "j";
}

Cell Word(const char* word) {
  return Cell(std::string(word));
}

// A missing value becomes a default cell, which keeps the later columns in place and is not
// mistaken for a figure of 0.
Cell Optional(const std::optional<double>& value) {
  return value ? Cell(*value) : Cell();
}

// Runs a command's computation the way the window's response commands do: a
// floating-point fault ends it with the window's report.
int Guarded(std::ostream& err, const std::function<int()>& work) {
  // The guard lives only while `work` runs and is already gone when the handler reports. Faults
  // thrown by WritePicture inside `work` end here too; exceptions of other types pass through to
  // the caller.
  try {
    const FloatingPointGuard guard;
    return work();
  } catch (const FloatingPointFault& fault) {
    const UserError report = ReportFloatingPointFault(fault.description());
    return Fail(err, report.caption, report.text + " (" + fault.description() + ")");
  }
}

// At gain 0 the closed loop K·N/(D + K·N) and the open loop K·N/D are 0 at every frequency:
// no magnitude in dB, no phase. Refused here before the computation divides by zero.
std::optional<int> RefuseGainZero(const Selected& s, const char* response, std::ostream& err) {
  // The comparison is exact: negative zero is refused as well, while a tiny gain other than 0 goes
  // on to the computation.
  if (s.gain != 0.0) return std::nullopt;
  err << "vireo-cli: at gain 0 the " << response
      << " response is 0 at every frequency and has no magnitude in dB or phase; give a "
         "gain other than 0\n";
  return ExitBadInput;
}

}  // namespace

int RunStepCommand(const CliOptions& options, const Loop& loop, std::ostream& out,
                   std::ostream& err) {
  const auto selected = Select(options, loop, err);
  if (const int* status = std::get_if<int>(&selected)) return *status;
  const Selected& s = std::get<Selected>(selected);
  const Polynomial& n = loop.function.numerator;
  const Polynomial& d = loop.function.denominator;
  return Guarded(err, [&] {
    // N samples span N - 1 intervals, so dividing by one less than the count puts the last sample
    // at the final time. With 101 samples, 10 s would give steps of 0.1 s.
    const std::optional<double> interval =
        options.finalTime ? std::optional<double>(*options.finalTime / (ResponseSampleCount - 1))
                          : std::nullopt;
    const StepResponseResult result = ComputeStepResponse(n, d, s.gain, s.poles, interval);
    if (result.error) return Fail(err, result.error->message.caption, result.error->message.text);
    const StepResponse& step = result.response;
    // Checked before the picture and the table are written, so that a fault raised here reaches
    // Guarded before any figures are put out.
    CheckFloatingPointFaults();
    // The picture only views step.y, which `result` keeps alive until the lambda returns. A status
    // comes back only on failure; no picture asked for and a picture written both let the command
    // go on.
    if (auto status = WriteRequestedPicture(options, StepPicture{step.dt, step.y}, err)) {
      return *status;
    }
    // The metrics replace the table of samples and are computed anew from the loop, not from
    // `step`, so the chosen final time does not change them. A settling percentage of 2 is passed
    // as the fraction 0.02.
    if (options.metrics) {
      const StepMetrics m =
          ComputeStepMetrics(n, d, s.gain, s.poles, options.settlingPercent / 100.0);
      // Without a final value there is no level to settle to, so the missing settling time is then
      // left as an empty cell without this warning.
      if (m.finalValue && !m.settlingTime) {
        err << "vireo-cli: warning: the response has not settled within the first "
            << FormatRoundTrip(m.measuredUntil)
            << " s; no settling time, and the peak is the largest in that time.\n";
      }
      ResultTable table{"metrics",
                        {"gain", "stable", "initial_value", "final_value", "rise_time_s", "peak",
                         "peak_time_s", "overshoot_percent", "undershoot_percent",
                         "settling_time_s", "settling_min", "settling_max"},
                        {}};
      table.rows.push_back({s.gain, StabilityWord(m.stability), m.initialValue,
                            Optional(m.finalValue), Optional(m.riseTime), Optional(m.peak),
                            Optional(m.peakTime), Optional(m.overshoot), Optional(m.undershoot),
                            Optional(m.settlingTime), Optional(m.settlingMin),
                            Optional(m.settlingMax)});
      return WriteResults(options, {table}, out, err);
    }
    ResultTable table{"step", {"time_s", "output"}, {}};
    // Each time is a product and not a running sum, so rounding errors do not build up along the
    // table.
    for (std::size_t k = 0; k < step.y.size(); ++k) {
      table.rows.push_back({static_cast<double>(k) * step.dt, step.y[k]});
    }
    return WriteResults(options, {table}, out, err);
  });
}

int RunFreqCommand(const CliOptions& options, const Loop& loop, std::ostream& out,
                   std::ostream& err) {
  const auto selected = Select(options, loop, err);
  if (const int* status = std::get_if<int>(&selected)) return *status;
  const Selected& s = std::get<Selected>(selected);
  // This refusal depends only on the poles, so it comes before the sampling and before the warning
  // about an unstable loop.
  if (const auto refusal = FrequencyResponseRefusal(s.poles)) {
    return Fail(err, refusal->caption, refusal->text);
  }
  if (const auto status = RefuseGainZero(s, "closed-loop", err)) return *status;
  return Guarded(err, [&] {
    // The window asks before it goes on; here the warning goes with the table.
    if (HasPoleOnOrRightOfTheAxis(loop.function.numerator, loop.function.denominator, s.gain)) {
      err << "vireo-cli: warning: " << UnstableLoopWarning().text << '\n';
    }
    const FrequencyResponseResult result = ComputeFrequencyResponse(
        loop.function.numerator, loop.function.denominator, s.gain, s.poles);
    if (result.error) return Fail(err, result.error->caption, result.error->text);
    const FrequencyResponse& response = result.response;
    CheckFloatingPointFaults();
    if (auto status = WriteRequestedPicture(
            options, FrequencyPicture{response.hertz, response.decibels}, err)) {
      return *status;
    }
    ResultTable table{"frequency", {"frequency_hz", "frequency_rad_s", "magnitude_db"}, {}};
    // One index reads both vectors, so `decibels` must be as long as `hertz`.
    for (std::size_t k = 0; k < response.hertz.size(); ++k) {
      table.rows.push_back(
          {response.hertz[k], RadiansPerSecond(response.hertz[k]), response.decibels[k]});
    }
    return WriteResults(options, {table}, out, err);
  });
}

int RunBodeCommand(const CliOptions& options, const Loop& loop, std::ostream& out,
                   std::ostream& err) {
  const auto selected = Select(options, loop, err);
  if (const int* status = std::get_if<int>(&selected)) return *status;
  const Selected& s = std::get<Selected>(selected);
  if (const auto status = RefuseGainZero(s, "open-loop", err)) return *status;
  const Polynomial& n = loop.function.numerator;
  const Polynomial& d = loop.function.denominator;
  return Guarded(err, [&] {
    const OpenLoopRoots roots = FindOpenLoopRoots(n, d);
    if (roots.error) return Fail(err, roots.error->caption, roots.error->text);
    BodeInput input;
    input.numerator = n;
    input.denominator = d;
    // A polynomial of `count` coefficients has count - 1 roots: s² + 3s + 2 has three coefficients
    // and two roots, and a constant numerator has no zeros. The spans view `roots`, which must
    // therefore outlive the computation.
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
    if (auto status = WriteRequestedPicture(options, BodePicture{&response}, err)) {
      return *status;
    }
    // The margins replace the table of the curve, but the response above is computed all the same,
    // so its refusal or fault also ends a run that asks only for margins.
    if (options.margins) {
      const Margins m = ComputeMargins(n, d, s.gain);
      ResultTable summary{
          "margins",
          {"gain", "gain_margin_db", "gain_margin_frequency_hz", "gain_margin_frequency_rad_s",
           "phase_margin_deg", "phase_margin_frequency_hz", "phase_margin_frequency_rad_s",
           "delay_margin_s"},
          {}};
      summary.rows.push_back({s.gain, Optional(m.gainMarginDb), Optional(m.gainMarginHertz),
                              Optional(m.gainMarginRadPerSecond), Optional(m.phaseMarginDegrees),
                              Optional(m.phaseMarginHertz), Optional(m.phaseMarginRadPerSecond),
                              Optional(m.delayMarginSeconds)});
      // The summary's margins are those of the smallest size; each crossover says whether
      // it is the one taken.
      const auto taken = [](double w, const std::optional<double>& summaryW) {
        // Exact equality works only while the summary holds the very same double as the crossover;
        // a frequency worked out again with other rounding would leave every row at "no". An empty
        // summary also gives "no".
        return Cell(std::string(summaryW && *summaryW == w ? "yes" : "no"));
      };
      ResultTable phase{"phase_crossovers",
                        {"frequency_hz", "frequency_rad_s", "gain_margin_db", "in_summary"},
                        {}};
      for (const PhaseCrossover& c : m.phaseCrossovers) {
        phase.rows.push_back({c.hertz, c.radPerSecond, c.gainMarginDb,
                              taken(c.radPerSecond, m.gainMarginRadPerSecond)});
      }
      ResultTable gainCrossovers{
          "gain_crossovers",
          {"frequency_hz", "frequency_rad_s", "phase_margin_deg", "delay_margin_s", "in_summary"},
          {}};
      for (const GainCrossover& c : m.gainCrossovers) {
        gainCrossovers.rows.push_back({c.hertz, c.radPerSecond, c.phaseMarginDegrees,
                                       Optional(c.delayMarginSeconds),
                                       taken(c.radPerSecond, m.phaseMarginRadPerSecond)});
      }
      return WriteResults(options, {summary, phase, gainCrossovers}, out, err);
    }
    ResultTable table{"bode", {"frequency_hz", "frequency_rad_s", "magnitude_db", "phase_deg"}, {}};
    for (std::size_t k = 0; k < response.frequency.size(); ++k) {
      table.rows.push_back({response.frequency[k], RadiansPerSecond(response.frequency[k]),
                            response.magnitude[k], response.phase[k]});
    }
    return WriteResults(options, {table}, out, err);
  });
}

// `where` opens the sentence, as in "at the gain 2, 1 closed-loop pole lies at infinity". For
// example, N = s + 1 and D = s + 2 at K = -1 leave D + K·N = 1, which has no finite root.
void NotePolesAtInfinity(std::ostream& err, const std::string& where, int count) {
  if (count == 0) return;
  err << "vireo-cli: " << where << ", " << count
      << (count == 1 ? " closed-loop pole lies" : " closed-loop poles lie")
      << " at infinity (the leading coefficient of D + K·N is 0) and "
      << (count == 1 ? "is" : "are") << " not listed\n";
}

int RunPolesCommand(const CliOptions& options, const Loop& loop, std::ostream& out,
                    std::ostream& err) {
  const Polynomial& n = loop.function.numerator;
  const Polynomial& d = loop.function.denominator;
  // The crossing questions search the whole range and return before a gain is selected, so --gain,
  // --step and --at play no part in them. When several are given, zeta is answered before wn, and
  // wn before sigma.
  if (options.zeta) {
    ResultTable table{"damping_crossings",
                      {"gain", "real", "imag", "natural_frequency_rad_s", "natural_frequency_hz"},
                      {}};
    for (const DampingCrossing& c : DampingRatioCrossings(n, d, *options.zeta, loop.range)) {
      table.rows.push_back({c.gain, c.point.real(), c.point.imag(), c.naturalFrequency, c.hertz});
    }
    return WriteResults(options, {table}, out, err);
  }
  if (options.wn || options.sigma) {
    ResultTable table{options.wn ? "circle_crossings" : "line_crossings",
                      {"gain", "real", "imag", "natural_frequency_rad_s", "natural_frequency_hz"},
                      {}};
    const std::vector<CurveCrossing> crossings =
        options.wn ? CircleCrossings(n, d, *options.wn, loop.range)
                   : VerticalLineCrossings(n, d, *options.sigma, loop.range);
    for (const CurveCrossing& c : crossings) {
      table.rows.push_back({c.gain, c.point.real(), c.point.imag(), c.naturalFrequency, c.hertz});
    }
    return WriteResults(options, {table}, out, err);
  }
  CliOptions atGain = options;
  std::optional<std::complex<double>> point;
  if (options.at) {
    point = std::complex<double>(options.at->first, options.at->second);
    const std::complex<double> s = *point;
    // A pole at s needs D(s) + K·N(s) = 0, so K = -D(s)/N(s) must be real. With N = 1 and D = s² +
    // 2s, the point -1 + j gives K = 2 and is on the locus, while the point j gives 1 - 2j and is
    // not.
    const GainAtPoint at = GainPuttingAPoleAt(n, d, s);
    std::optional<double> gain = at.gain;
    if (!gain) {
      // Off the locus: the gain of the range whose closed-loop pole comes nearest.
      const NearestPoleResult near = NearestClosedLoopPole(n, d, s, loop.range);
      if (near.error) return Fail(err, near.error->caption, near.error->text);
      err << "vireo-cli: " << ComplexText(s) << " is not on the root locus";
      // A quotient without a finite real part, as can come from a point where N(s) is 0, is left
      // out of the message.
      if (std::isfinite(at.required.real())) {
        err << " (-D(s)/N(s) = " << ComplexText(at.required) << ")";
      }
      if (!near.nearest) {
        err << "; no gain of the range has closed-loop poles to compare\n";
        return ExitBadInput;
      }
      err << "; the rows are the poles at the gain of the range whose pole lies nearest it\n";
      gain = near.nearest->gain;
    }
    atGain.at.reset();
    // With the gain filled in, Select takes its direct path and solves at exactly this gain,
    // without a sweep.
    atGain.gain = gain;
  }
  auto selected = Select(atGain, loop, err);
  if (const int* status = std::get_if<int>(&selected)) return *status;
  Selected& s = std::get<Selected>(selected);
  // The count must be taken before the erase, and the erase must come before the search for the
  // nearest pole and the rows, which work on finite poles.
  const int atInfinity = CountPolesAtInfinity(s.poles);
  std::erase_if(s.poles, IsPoleAtInfinity);
  NotePolesAtInfinity(err, "at the gain " + FormatRoundTrip(s.gain), atInfinity);
  // For a pole p = σ + jω: natural frequency |p|, damping ratio -σ/|p|, time constant -1/σ
  // (negative for a pole that grows; none on the axis, and neither ratio at the origin).
  ResultTable table{"poles",
                    {"gain", "real", "imag", "damping_ratio", "natural_frequency_rad_s",
                     "natural_frequency_hz", "time_constant_s"},
                    {}};
  // With --at, each pole's distance from the point, and which one lies nearest it.
  std::size_t nearest = 0;
  // Dereferences `point`, so it may be called only where a point was given, as both uses below
  // make sure.
  const auto distance = [&point](const Complex& p) {
    return std::abs(std::complex<double>(p.re, p.im) - *point);
  };
  if (point) {
    table.columns.push_back("distance");
    table.columns.push_back("nearest");
    // Starts at 1 because `nearest` already stands for pole 0. The strict comparison keeps the
    // first of equally distant poles: from the point -1, the pair -1 ± 2j is 2 away on both sides,
    // and only the one listed first is marked. With no finite poles the loop does not run and the
    // table has no rows.
    for (std::size_t i = 1; i < s.poles.size(); ++i) {
      if (distance(s.poles[i]) < distance(s.poles[nearest])) nearest = i;
    }
  }
  for (std::size_t i = 0; i < s.poles.size(); ++i) {
    const Complex& p = s.poles[i];
    const double size = std::hypot(p.re, p.im);
    // For the pole -3 + 4j the size is 5, the damping ratio 0.6 and the time constant 1/3 s. The
    // cells must follow the order of the columns, with the two for --at last.
    std::vector<Cell> row{s.gain, p.re, p.im};
    row.push_back(size > 0.0 ? Cell(-p.re / size) : Cell());
    row.push_back(size);
    row.push_back(Hertz(size));
    row.push_back(p.re != 0.0 ? Cell(-1.0 / p.re) : Cell());
    if (point) {
      row.emplace_back(distance(p));
      row.push_back(Word(i == nearest ? "yes" : "no"));
    }
    table.rows.push_back(std::move(row));
  }
  return WriteResults(options, {table}, out, err);
}

}  // namespace vireo::cli
