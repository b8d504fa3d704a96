/*
 * Computes the parts of the live responses for one gain, and derives from them the text lines and
 * the limit levels for the step plot. Each part holds either its value or a refusal, so a failure
 * in the Bode response, say, leaves the step response usable. The step samples come first because
 * their refusal also stands for the metrics; the Bode response and the margins are computed
 * whatever became of the step. The text functions test for a refusal before they read any figures.
 */
#include "live/live_responses.h"

#include <cmath>
#include <exception>
#include <functional>

#include "exact/real_roots.h"
#include "format/number_format.h"
#include "response/floating_point_fault.h"

namespace vireo {

namespace {

// One part computed under the floating-point guard: a fault, an undecided exact question or
// any other failure becomes the part's refusal rather than figures of a faulty computation.
template <typename T>
LivePart<T> Guarded(const std::function<LivePart<T>()>& work) {
  // The guard exists before the work starts, and the check runs before the part is returned, so a
  // fault thrown by the check discards the finished figures. Handlers are tried in order, which is
  // why the general one stands last.
  try {
    const FloatingPointGuard guard;
    LivePart<T> part = work();
    CheckFloatingPointFaults();
    return part;
  } catch (const FloatingPointFault& fault) {
    return LiveRefusal{"Not computed: " + fault.description() + "."};
  } catch (const CertificationFailure& undecided) {
    return LiveRefusal{"Not decided: " + undecided.error().text};
  } catch (const std::exception& error) {
    return LiveRefusal{std::string("Not computed: ") + error.what()};
  }
}

const char* const OpenLoopReason =
    "At gain 0 the loop is open: its output is 0 at every time and frequency.";

// The lambda captures by reference and `poles` is only a view; both hold because Guarded runs the
// work before it returns. An error reported in the result becomes a refusal just as an exception
// does.
LivePart<StepResponse> StepPart(const LiveLoop& loop, double gain, std::span<const Complex> poles) {
  return Guarded<StepResponse>([&]() -> LivePart<StepResponse> {
    StepResponseResult result = ComputeStepResponse(loop.numerator, loop.denominator, gain, poles);
    if (result.error) return LiveRefusal{result.error->message.text};
    return std::move(result.response);
  });
}

LivePart<BodeResponse> BodePart(const LiveLoop& loop, double gain, std::span<const Complex> poles) {
  return Guarded<BodeResponse>([&]() -> LivePart<BodeResponse> {
    BodeInput input;
    input.numerator = loop.numerator;
    input.denominator = loop.denominator;
    input.zeros = loop.zeros;
    input.openLoopPoles = loop.openLoopPoles;
    input.gain = gain;
    input.closedLoopPoles = poles;
    // The roots give the phase of N/D; a negative K turns L = K·N/D by another 180°.
    input.summingJunctionInversion = gain < 0.0;
    input.phaseOffset = 0;
    BodeResult result = ComputeBodeResponse(input);
    if (result.refusal) return LiveRefusal{result.refusal->text};
    return std::move(result.response);
  });
}

std::string Seconds(double value) {
  return FormatLiveFigure(value) + " s";
}

void AddStepLines(std::vector<std::string>& lines, const LiveResponses& r) {
  lines.push_back("Step response");
  // A refusal takes the place of all the figures under the heading, which stays so that the reader
  // sees what was refused.
  if (const auto* refusal = std::get_if<LiveRefusal>(&r.metrics)) {
    lines.push_back(refusal->reason);
    return;
  }
  const StepMetrics& m = std::get<StepMetrics>(r.metrics);
  // Stability is settled before any figure is read: the lines below are meant for a stable loop,
  // where a missing settling time means it was not reached in the measured span.
  if (m.stability == LoopStability::Unstable) {
    lines.push_back("Unstable closed loop: it grows without bound, so it has no final value,");
    lines.push_back("overshoot, peak or settling time.");
    return;
  }
  if (m.stability == LoopStability::Marginal) {
    lines.push_back("Marginally stable closed loop: it oscillates or drifts for ever, so it");
    lines.push_back("has no final value, overshoot, peak or settling time.");
    return;
  }
  // The band is stored as a fraction and shown in percent: 0.02 becomes 2.
  const std::string band = FormatLiveFigure(r.settlingBand * 100.0) + " %";
  if (m.overshoot) lines.push_back("Overshoot: " + FormatLiveFigure(*m.overshoot) + " %");
  if (m.riseTime) lines.push_back("Rise time (10-90 %): " + Seconds(*m.riseTime));
  if (m.settlingTime) {
    lines.push_back("Settling time (" + band + " band): " + Seconds(*m.settlingTime));
  } else {
    lines.push_back("Settling time (" + band + " band): not settled within " +
                    Seconds(m.measuredUntil));
  }
  if (m.peak && m.peakTime) {
    lines.push_back("Peak: " + FormatLiveFigure(*m.peak) + " at " + Seconds(*m.peakTime));
  }
  if (m.finalValue) lines.push_back("Final value: " + FormatLiveFigure(*m.finalValue));
}

void AddMarginLines(std::vector<std::string>& lines, const LiveResponses& r) {
  lines.push_back("Open-loop margins");
  if (const auto* refusal = std::get_if<LiveRefusal>(&r.margins)) {
    lines.push_back(refusal->reason);
    return;
  }
  const Margins& m = std::get<Margins>(r.margins);
  // The margin and its frequency are printed together, so both must be present; otherwise the line
  // says there is none.
  if (m.gainMarginDb && m.gainMarginRadPerSecond) {
    lines.push_back("Gain margin: " + FormatLiveFigure(*m.gainMarginDb) + " dB at " +
                    FormatLiveFigure(*m.gainMarginRadPerSecond) + " rad/s");
  } else {
    lines.push_back("Gain margin: none (the phase never reaches -180°)");
  }
  if (m.phaseMarginDegrees && m.phaseMarginRadPerSecond) {
    lines.push_back("Phase margin: " + FormatLiveFigure(*m.phaseMarginDegrees) + "° at " +
                    FormatLiveFigure(*m.phaseMarginRadPerSecond) + " rad/s");
  } else {
    lines.push_back("Phase margin: none (|L| never crosses 1)");
  }
}

}  // namespace

LiveResponses ComputeLiveResponses(const LiveLoop& loop, double gain,
                                   std::span<const Complex> poles, double settlingBand) {
  LiveResponses r;
  r.gain = gain;
  r.settlingBand = settlingBand;
  // Only a gain of exactly 0 is refused here, in all four parts, before anything is computed; a
  // tiny nonzero gain goes through the full computation.
  if (gain == 0.0) {
    const LiveRefusal open{OpenLoopReason};
    r.step = open;
    r.metrics = open;
    r.bode = open;
    r.margins = open;
    return r;
  }
  r.step = StepPart(loop, gain, poles);
  if (const auto* refusal = std::get_if<LiveRefusal>(&r.step)) {
    r.metrics = *refusal;  // the metrics need what the samples need: D + K·N of full order
  } else {
    r.metrics = Guarded<StepMetrics>([&]() -> LivePart<StepMetrics> {
      return ComputeStepMetrics(loop.numerator, loop.denominator, gain, poles, settlingBand);
    });
  }
  r.bode = BodePart(loop, gain, poles);
  r.margins = Guarded<Margins>([&]() -> LivePart<Margins> {
    return ComputeMargins(loop.numerator, loop.denominator, gain);
  });
  return r;
}

std::vector<std::string> LiveFiguresText(const LiveResponses& responses) {
  // The empty strings become blank lines that separate the gain, the step figures and the margins.
  std::vector<std::string> lines = {"Gain K = " + FormatLiveFigure(responses.gain), ""};
  AddStepLines(lines, responses);
  lines.push_back("");
  AddMarginLines(lines, responses);
  return lines;
}

// From y(0) = 0 to a final value of 0.8, a 25 % overshoot limit lies at 0.8 + 0.25 · 0.8 = 1.0,
// and a 5 % band runs from 0.76 to 0.84.
StepLimitLevels StepLimitLevelsOf(const StepMetrics& metrics, const Requirements& requirements) {
  StepLimitLevels levels;
  // Set ahead of the early return because a required time needs no final value, unlike the levels
  // below.
  if (requirements.maxSettlingSeconds) levels.settlingTime = requirements.maxSettlingSeconds;
  if (!metrics.finalValue) return levels;
  const double final = *metrics.finalValue;
  // The sign is kept, so for a response that falls from 0 to -0.8 the 25 % limit lies beyond the
  // final value, at -1.0.
  const double change = final - metrics.initialValue;
  if (requirements.maxOvershootPercent) {
    levels.overshoot = final + *requirements.maxOvershootPercent / 100.0 * change;
  }
  if (requirements.maxSettlingSeconds) {
    // The band's half width uses the size of the change, so that a falling response does not swap
    // the lower and upper edges. The percentage comes from the requirements, not from the band the
    // metrics were measured in.
    const double half = requirements.settlingBandPercent / 100.0 * std::fabs(change);
    levels.bandLow = final - half;
    levels.bandHigh = final + half;
  }
  return levels;
}

}  // namespace vireo
