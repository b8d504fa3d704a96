#include "response/step_metrics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "response/continuous_step.h"
#include "response/deviation_bound.h"
#include "response/modal_envelope.h"
#include "response/step_response.h"
#include "response/step_stretch.h"

namespace vireo {

namespace {

// The response is followed for at most this many multiply-adds of the state advance (well
// under a second), however slowly it settles.
constexpr double kFollowingWork = 1e8;
// The peak is known once the response can no longer exceed it; a response that approaches
// its final value without overshoot would never tell, so the peak is taken as found when
// nothing later can exceed it by more than this fraction of the change.
constexpr double kPeakResolution = 1e-4;
// Points per radian of the fastest mode still alive: the cubic between two points then
// follows every such mode to a part in a million of its size ((1/8)^4/384), and no mode
// turns twice between two points. Each figure is then located on the exact response.
constexpr double kPointsPerRadian = 8.0;
// A mode has died out after this many of its time constants (e^-40 < 1e-17 of its start).
constexpr double kLifetimes = 40.0;
// A comparison that the cubic's estimate of a turning point cannot decide (the two sides
// within this fraction of the change) is decided on the exact turning point.
constexpr double kEstimateTolerance = 1e-5;
// A stretch is crossed in one transition only when the modal envelope, this much enlarged,
// keeps every figure where it is (the residues from floating-point poles are good to far
// better than a part in a thousand), ...
constexpr double kEnvelopeMargin = 1.001;
// ... and when it saves at least this many points; shorter scans are followed point by
// point, as they always were.
constexpr long long kShortestSkip = 1000;
// The envelope is asked again after this many points.
constexpr long long kSkipCheckPoints = 128;
// Before the last exit from the band, the crossing lands where the envelope is still this
// much wider than the band (and one period of the slowest mode more), so that the exit
// itself is followed point by point.
constexpr double kExitLookback = 1.02;

// Whether the step metrics take the closed loop as stable: every pole in the open left
// half-plane. The one place they decide it.
// The spacing of the points at which the response is followed: kPointsPerRadian points per
// radian of the fastest mode still alive. The slowest mode always counts; every other one
// stops counting kLifetimes of its time constants after the start.
class PointSpacing {
 public:
  explicit PointSpacing(std::span<const Complex> poles) {
    for (const Complex& p : poles) slowest_ = std::min(slowest_, -p.re);
    for (const Complex& p : poles) {
      modes_.push_back({-p.re == slowest_ ? kNever : kLifetimes / -p.re, std::hypot(p.re, p.im)});
    }
  }
  double SlowestDecay() const { return slowest_; }
  double At(double t) const {
    double fastest = 0.0;
    for (const Mode& mode : modes_) {
      if (t < mode.diesAt) fastest = std::max(fastest, mode.magnitude);
    }
    return 1.0 / (kPointsPerRadian * fastest);
  }
  // The next time after t at which a mode stops counting.
  double NextChangeAfter(double t) const {
    double next = kNever;
    for (const Mode& mode : modes_) {
      if (mode.diesAt > t) next = std::min(next, mode.diesAt);
    }
    return next;
  }

 private:
  static constexpr double kNever = std::numeric_limits<double>::infinity();
  struct Mode {
    double diesAt;
    double magnitude;
  };
  double slowest_ = std::numeric_limits<double>::infinity();
  std::vector<Mode> modes_;
};

// The largest value of direction·y among the candidates offered: points, whose values are
// exact, and turning points, estimated from their stretch. Where two candidates come
// within the tolerance of each other, both are located on the exact response before one
// is kept.
class Largest {
 public:
  Largest(const ContinuousStep& y, double direction, double tolerance)
      : y_(y), direction_(direction), tolerance_(tolerance) {}

  void OfferPoint(double time, double value) { Offer({direction_ * value, time, {}}); }
  // A stretch whose turning point may be the largest; ignored unless it turns that way.
  void OfferTurn(const StepStretch& stretch, const std::optional<double>& turn) {
    if (!turn || direction_ * stretch.d0 <= 0.0) return;
    Offer({direction_ * stretch.Estimate(*turn), 0.0, stretch});
  }
  bool Any() const { return any_; }
  // The largest value so far, perhaps estimated, in y's own sign.
  double Estimate() const { return direction_ * best_.value; }
  ResponseMoment Result() {
    Locate(best_);
    return {best_.time, direction_ * best_.value};
  }

 private:
  struct Candidate {
    double value;  // direction·y
    double time;
    std::optional<StepStretch> turn;  // set while the value is the cubic's estimate
  };
  void Locate(Candidate& c) const {
    if (!c.turn) return;
    const ResponseMoment exact = ExactTurningPoint(y_, *c.turn);
    c = {direction_ * exact.value, exact.time, std::nullopt};
  }
  void Offer(Candidate c) {
    if (!any_ || c.value > best_.value + tolerance_) {
      best_ = std::move(c);
      any_ = true;
      return;
    }
    if (c.value < best_.value - tolerance_) return;
    Locate(best_);
    Locate(c);
    if (c.value > best_.value) best_ = std::move(c);
  }

  const ContinuousStep& y_;
  double direction_;
  double tolerance_;
  bool any_ = false;
  Candidate best_{};
};

// The first time direction·(y − level) reaches 0, from the stretches offered in order.
class FirstReach {
 public:
  FirstReach(const ContinuousStep& y, double level, double direction, double tolerance)
      : y_(y), level_(level), direction_(direction), tolerance_(tolerance) {}

  const std::optional<double>& Time() const { return time_; }
  void Offer(const StepStretch& stretch, const std::optional<double>& turn) {
    if (time_) return;
    const auto beyond = [this](double value) { return direction_ * (value - level_); };
    if (beyond(stretch.y0) >= 0.0) {
      time_ = stretch.start;
      return;
    }
    const bool below = direction_ > 0.0;  // y − level at the stretch's start
    // A swing that reaches the level and turns back before the stretch ends.
    if (turn && direction_ * stretch.d0 > 0.0 && beyond(stretch.Estimate(*turn)) >= -tolerance_) {
      const ResponseMoment top = ExactTurningPoint(y_, stretch);
      if (beyond(top.value) >= 0.0) {
        time_ = ExactCrossing(y_, stretch, level_, 0.0, top.time - stretch.start, below);
        return;
      }
    }
    if (beyond(stretch.y1) >= 0.0) {
      time_ = ExactCrossing(y_, stretch, level_, 0.0, stretch.length, below);
    }
  }

 private:
  const ContinuousStep& y_;
  double level_;
  double direction_;
  double tolerance_;
  std::optional<double> time_;
};

// The last stretch in which the response is outside the band |y − final| ≤ band, and from
// it the moment the response enters the band for good.
class LastOutside {
 public:
  LastOutside(const ContinuousStep& y, double finalValue, double band, double tolerance)
      : y_(y), final_(finalValue), band_(band), tolerance_(tolerance) {}

  // Whether the stretch is outside the band somewhere.
  bool Offer(const StepStretch& stretch, const std::optional<double>& turn) {
    bool outside = Outside(stretch.y0) || Outside(stretch.y1);
    std::optional<ResponseMoment> exactTurn;
    if (!outside && turn) {
      const double excess = std::fabs(stretch.Estimate(*turn) - final_) - band_;
      if (excess > tolerance_) {
        outside = true;
      } else if (excess >= -tolerance_) {
        exactTurn = ExactTurningPoint(y_, stretch);
        outside = Outside(exactTurn->value);
      }
    }
    if (outside) last_ = {stretch, turn.has_value(), exactTurn};
    return outside;
  }
  // 0 when the response never leaves the band. The last stretch offered must end inside.
  double SettlingTime() const {
    if (!last_) return 0.0;
    const StepStretch& stretch = last_->stretch;
    // The last moment the response is outside within the stretch: its turning point when
    // that is outside, else the stretch's start.
    double from = 0.0;
    double value = stretch.y0;
    if (last_->turns) {
      const ResponseMoment turn = last_->exactTurn.value_or(ExactTurningPoint(y_, stretch));
      if (Outside(turn.value)) {
        from = turn.time - stretch.start;
        value = turn.value;
      }
    }
    const double side = value > final_ ? 1.0 : -1.0;
    return ExactCrossing(y_, stretch, final_ + side * band_, from, stretch.length, side < 0.0);
  }

 private:
  bool Outside(double value) const { return std::fabs(value - final_) > band_; }
  struct Stretch {
    StepStretch stretch;
    bool turns;
    std::optional<ResponseMoment> exactTurn;
  };

  const ContinuousStep& y_;
  double final_;
  double band_;
  double tolerance_;
  std::optional<Stretch> last_;
};

// What the response is measured against: its final value, the direction of the change
// (peaks and levels are taken in it), the size of the change and the band.
struct Levels {
  double initialValue = 0.0;
  double finalValue = 0.0;
  double sign = 1.0;
  double size = 0.0;  // |change|
  double band = 0.0;
  double Level(double fraction) const {
    return initialValue + fraction * (finalValue - initialValue);
  }
};

// How a scan ended: settled for good, out of the work allowed, or a stretch crossed in one
// transition turned out to hold the last exit from the band (the modes misled; the caller
// follows the response again point by point).
enum class ScanEnd { Settled, WorkDone, SkipMissed };

// The times at which the response is followed: segmentStart + k·h, each rounded once, with
// the spacing h lengthened where a mode stops counting (only when it at least doubles, as
// a new transition matrix only pays then).
class FollowingGrid {
 public:
  explicit FollowingGrid(const PointSpacing& spacing)
      : spacing_(&spacing), h_(spacing.At(0.0)), nextChange_(spacing.NextChangeAfter(0.0)) {}

  double Time() const { return segmentStart_ + static_cast<double>(k_) * h_; }
  double Spacing() const { return h_; }
  void Next() { ++k_; }
  // At or after the time a mode stops counting: whether the spacing has changed.
  bool ChangeDue() const { return Time() >= nextChange_; }
  bool ChangeSpacing() {
    const double t = Time();
    nextChange_ = spacing_->NextChangeAfter(t);
    const double longer = spacing_->At(t);
    if (longer < 2.0 * h_) return false;
    h_ = longer;
    segmentStart_ = t;
    k_ = 0;
    return true;
  }
  // A stretch of points at one spacing.
  struct Run {
    double h;
    long long points;
  };
  // On to the first point at or after `target`, the spacing changing on the way as it does
  // point by point (not at the point reached: that is left to the caller). The points
  // passed, by spacing.
  std::vector<Run> SkipTo(double target) {
    std::vector<Run> runs{{h_, 0}};
    for (;;) {
      if (Time() >= target) return runs;
      if (ChangeDue()) {
        if (ChangeSpacing()) runs.push_back({h_, 0});
        continue;
      }
      const double until = std::min(target, nextChange_);
      auto k = std::max(k_ + 1, static_cast<long long>(std::ceil((until - segmentStart_) / h_)));
      while (k > k_ + 1 && segmentStart_ + static_cast<double>(k - 1) * h_ >= until) --k;
      while (segmentStart_ + static_cast<double>(k) * h_ < until) ++k;
      runs.back().points += k - k_;
      k_ = k;
    }
  }

 private:
  const PointSpacing* spacing_;
  double h_;
  double nextChange_;
  double segmentStart_ = 0.0;
  long long k_ = 0;
};

// Everything found while following the response of a stable loop from t = 0.
class ResponseScan {
 public:
  ResponseScan(const ContinuousStep& y, std::span<const Complex> poles, const Levels& levels,
               bool settles, ResponseFollowing following)
      : y_(y),
        poles_(poles),
        levels_(levels),
        settles_(settles),
        tolerance_(kEstimateTolerance * levels.size),
        spacing_(poles),
        peak_(y, levels.sign, tolerance_),
        lowest_(y, -levels.sign, tolerance_),
        risenLow_(y, -levels.sign, tolerance_),
        rise10_(y, levels.Level(0.1), levels.sign, tolerance_),
        rise90_(y, levels.Level(0.9), levels.sign, tolerance_),
        lastOutside_(y, levels.finalValue, levels.band, tolerance_),
        skipping_(following == ResponseFollowing::SkippingQuietStretches) {
    if (skipping_) modes_ = ModalForm::Of(y.Denominator(), poles);
  }

  // Follows the response until nothing later can change a figure, or until the work
  // allowed is done.
  ScanEnd Run();
  double End() const { return end_; }
  Largest& Peak() { return peak_; }
  Largest& Lowest() { return lowest_; }
  Largest& RisenLow() { return risenLow_; }
  const std::optional<double>& Rise10() const { return rise10_.Time(); }
  const std::optional<double>& Rise90() const { return rise90_.Time(); }
  double SettlingTime() const { return lastOutside_.SettlingTime(); }

 private:
  void Offer(const StepStretch& stretch);
  std::vector<long double> Deviation(const StepState& state) const;
  // The modal envelope from this state when, enlarged by kEnvelopeMargin, it stays below
  // `inside` and keeps the peak, the smallest value and the smallest once risen where they
  // are: nothing ahead can then change them.
  std::optional<ModalEnvelope> QuietEnvelope(const StepState& state, double inside) const;
  // How long after the envelope's moment to cross to, before the last exit from the band.
  double ExitLookbackTime(const ModalEnvelope& envelope) const;
  // Whether nothing after this state can take the response out of the band, above its peak
  // or below its smallest value once risen; when not yet, how long to follow it before
  // asking again.
  bool Proven(const StepState& state, double& wait) const;

  const ContinuousStep& y_;
  std::span<const Complex> poles_;
  Levels levels_;
  bool settles_;
  double tolerance_;
  PointSpacing spacing_;
  Largest peak_;
  Largest lowest_;
  Largest risenLow_;  // once the response has reached 90 %
  FirstReach rise10_;
  FirstReach rise90_;
  LastOutside lastOutside_;
  bool skipping_;
  std::optional<ModalForm> modes_;
  bool exitSkipTried_ = false;
  bool awaitingExit_ = false;  // a stretch was crossed before the last exit, not yet seen
  bool firstCheck_ = true;
  double end_ = 0.0;
};

void ResponseScan::Offer(const StepStretch& stretch) {
  const std::optional<double> turn = stretch.TurningEstimate();
  peak_.OfferTurn(stretch, turn);
  peak_.OfferPoint(stretch.End(), stretch.y1);
  lowest_.OfferTurn(stretch, turn);
  lowest_.OfferPoint(stretch.End(), stretch.y1);
  if (!settles_) return;
  rise10_.Offer(stretch, turn);
  if (rise90_.Time()) {
    risenLow_.OfferTurn(stretch, turn);
    risenLow_.OfferPoint(stretch.End(), stretch.y1);
  } else {
    rise90_.Offer(stretch, turn);
    if (rise90_.Time()) {
      // From the crossing on the response rises through the rest of this stretch.
      risenLow_.OfferPoint(*rise90_.Time(), levels_.Level(0.9));
      risenLow_.OfferPoint(stretch.End(), stretch.y1);
    }
  }
  if (lastOutside_.Offer(stretch, turn)) awaitingExit_ = false;
}

std::vector<long double> ResponseScan::Deviation(const StepState& state) const {
  const int n = y_.Order();
  std::vector<long double> deviation(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) deviation[i] = state[i + 1] - y_.SteadyState(i);
  return deviation;
}

std::optional<ModalEnvelope> ResponseScan::QuietEnvelope(const StepState& state,
                                                         double inside) const {
  if (!modes_) return std::nullopt;
  std::optional<ModalEnvelope> envelope = modes_->EnvelopeOf(Deviation(state));
  if (!envelope) return std::nullopt;
  const double sign = levels_.sign;
  const double final = levels_.finalValue;
  double room = inside;
  room = std::min(room, sign * (peak_.Estimate() - final));
  room = std::min(room, sign * (final - lowest_.Estimate()));
  if (risenLow_.Any()) room = std::min(room, sign * (final - risenLow_.Estimate()));
  if (!(kEnvelopeMargin * envelope->At(0.0) < room - tolerance_)) return std::nullopt;
  return envelope;
}

double ResponseScan::ExitLookbackTime(const ModalEnvelope& envelope) const {
  // The slowest mode decides the last swings; one of its periods back from where the
  // envelope meets the band its swings still reach beyond it.
  const Complex* slowest = &poles_[0];
  for (const Complex& p : poles_) {
    if (p.re > slowest->re) slowest = &p;
  }
  const double period = slowest->im != 0.0 ? 2.0 * std::numbers::pi / std::fabs(slowest->im) : 0.0;
  const double lookback = kExitLookback * std::exp(-slowest->re * period);
  return envelope.FallsTo(lookback * levels_.band);
}

bool ResponseScan::Proven(const StepState& state, double& wait) const {
  const double ahead = LargestDeviationAhead(y_.Denominator(), Deviation(state), poles_);

  const double sign = levels_.sign;
  const double final = levels_.finalValue;
  // Without a change to measure against, the response's own size sets the resolution.
  const double size = settles_ ? levels_.size
                               : std::max({std::fabs(final), std::fabs(peak_.Estimate() - final),
                                           std::fabs(lowest_.Estimate() - final)});
  const double resolution = kPeakResolution * size;
  std::vector<double> needed;  // the bounds the rest of the response must keep within
  needed.push_back(std::max(sign * (peak_.Estimate() - final), resolution));
  if (settles_) {
    needed.push_back(levels_.band);
    const double belowFinal = risenLow_.Any() ? sign * (final - risenLow_.Estimate()) : 0.0;
    needed.push_back(std::max(belowFinal, resolution));
  }
  std::vector<double> failing;
  for (double bound : needed) {
    if (!(ahead <= bound)) failing.push_back(bound);
  }
  if (failing.empty()) return true;
  // The slowest mode decays at least as e^(-σ·t): the wait until the bound could be met. At
  // the start the peak is not known yet, and the band (when there is one) sets the wait.
  const double target =
      firstCheck_ && settles_ ? levels_.band : *std::min_element(failing.begin(), failing.end());
  const double slowest = spacing_.SlowestDecay();
  wait = std::max(target > 0.0 ? std::log(ahead / target) / slowest : 0.0, 0.5 / slowest);
  return false;
}

ScanEnd ResponseScan::Run() {
  const int size = y_.Order() + 1;
  const auto limit = static_cast<long long>(kFollowingWork / (static_cast<double>(size) * size));

  FollowingGrid grid(spacing_);
  TransitionMatrix phi = MatrixExponential(y_.SystemMatrix(), grid.Spacing());
  StepSimulation simulation(phi, y_.InitialValue());
  double nextCheck = 0.0;
  double nextSkipCheck = 0.0;

  StepStretch stretch;
  stretch.y1 = static_cast<double>(y_.Output(simulation.States()));
  stretch.d1 = static_cast<double>(y_.Slope(simulation.States()));
  peak_.OfferPoint(0.0, stretch.y1);
  lowest_.OfferPoint(0.0, stretch.y1);
  double t = 0.0;
  long long points = 0;
  // Crosses to the first point at or after `target` by one exact transition from the
  // current state, when that saves enough points and stays well within the work allowed
  // (so that where a scan ends, and whether it settles, stays as it was). Whether it did.
  const auto crossTo = [&](double target) {
    FollowingGrid ahead = grid;
    const std::vector<FollowingGrid::Run> runs = ahead.SkipTo(target);
    long long passed = 0;
    for (const FollowingGrid::Run& run : runs) passed += run.points;
    if (passed < kShortestSkip || points + passed >= limit / 2) return false;
    StepState z = simulation.States();
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (i > 0) phi = MatrixExponential(y_.SystemMatrix(), runs[i].h);
      z = AdvanceBy(phi, z, runs[i].points);
    }
    if (runs.size() > 1) simulation.UseTransition(phi);
    simulation.Restart(z);
    grid = ahead;
    points += passed;
    t = grid.Time();
    stretch.y1 = static_cast<double>(y_.Output(simulation.States()));
    stretch.d1 = static_cast<double>(y_.Slope(simulation.States()));
    return true;
  };
  for (;;) {
    if (t >= nextCheck) {
      double wait = 0.0;
      const bool proven = Proven(simulation.States(), wait);
      firstCheck_ = false;
      if (proven) break;
      nextCheck = t + wait;
    }
    if (points >= limit) {
      end_ = t;
      return awaitingExit_ ? ScanEnd::SkipMissed : ScanEnd::WorkDone;
    }
    if (grid.ChangeDue() && grid.ChangeSpacing()) {
      phi = MatrixExponential(y_.SystemMatrix(), grid.Spacing());
      simulation.UseTransition(phi);
    }
    if (skipping_ && settles_ && rise90_.Time() && !awaitingExit_ && t >= nextSkipCheck) {
      nextSkipCheck = t + static_cast<double>(kSkipCheckPoints) * grid.Spacing();
      if (const auto quiet = QuietEnvelope(simulation.States(), levels_.band)) {
        // Inside the band for good: on to the next check, where the state reached must agree
        // with its modes too, or every point is followed after all.
        const double from = t;
        if (crossTo(nextCheck)) {
          if (!(std::fabs(stretch.y1 - levels_.finalValue) <=
                kEnvelopeMargin * quiet->At(t - from) + tolerance_)) {
            return ScanEnd::SkipMissed;
          }
          continue;
        }
      } else if (!exitSkipTried_) {
        if (const auto envelope = QuietEnvelope(simulation.States(), HUGE_VAL)) {
          exitSkipTried_ = true;
          const double from = t;
          if (crossTo(from + ExitLookbackTime(*envelope))) {
            // The state reached must agree with its modes.
            if (!(std::fabs(stretch.y1 - levels_.finalValue) <=
                  kEnvelopeMargin * envelope->At(t - from) + tolerance_)) {
              return ScanEnd::SkipMissed;
            }
            awaitingExit_ = true;
            continue;
          }
        }
      }
    }
    stretch.start = t;
    stretch.state = simulation.States();
    stretch.y0 = stretch.y1;
    stretch.d0 = stretch.d1;
    simulation.Advance();
    ++points;
    grid.Next();
    t = grid.Time();
    stretch.length = t - stretch.start;
    stretch.y1 = static_cast<double>(y_.Output(simulation.States()));
    stretch.d1 = static_cast<double>(y_.Slope(simulation.States()));
    Offer(stretch);
  }
  end_ = t;
  return awaitingExit_ ? ScanEnd::SkipMissed : ScanEnd::Settled;
}

}  // namespace

StepMetrics ComputeStepMetrics(const Polynomial& numerator, const Polynomial& denominator,
                               double gain, std::span<const Complex> poles, double settlingBand,
                               ResponseFollowing following) {
  StepMetrics metrics;
  const ContinuousStep y(numerator, denominator, gain);
  metrics.initialValue = y.InitialValue();
  metrics.stability =
      poles.empty() ? LoopStability::Unstable : ClassifyClosedLoop(numerator, denominator, gain);
  if (metrics.stability != LoopStability::Stable) return metrics;

  const double finalValue = y.FinalValue();
  const double change = finalValue - metrics.initialValue;
  const bool settles = std::isfinite(finalValue) && change != 0.0;
  Levels levels;
  levels.initialValue = metrics.initialValue;
  levels.finalValue = std::isfinite(finalValue) ? finalValue : metrics.initialValue;
  levels.sign = settles && change < 0.0 ? -1.0 : 1.0;
  levels.size = std::fabs(change);
  levels.band = settlingBand * levels.size;

  std::optional<ResponseScan> scan;
  scan.emplace(y, poles, levels, settles, following);
  ScanEnd end = scan->Run();
  if (end == ScanEnd::SkipMissed) {
    scan.emplace(y, poles, levels, settles, ResponseFollowing::EveryPoint);
    end = scan->Run();
  }
  const bool settled = end == ScanEnd::Settled;
  metrics.measuredUntil = scan->End();
  const ResponseMoment peak = scan->Peak().Result();
  metrics.peak = peak.value;
  metrics.peakTime = peak.time;
  if (!settles) return metrics;

  const double sign = levels.sign;
  metrics.finalValue = finalValue;
  metrics.overshoot = std::max(0.0, 100.0 * sign * (peak.value - finalValue) / levels.size);
  const double lowest = scan->Lowest().Result().value;
  metrics.undershoot = std::max(0.0, 100.0 * sign * (metrics.initialValue - lowest) / levels.size);
  if (scan->Rise10() && scan->Rise90()) metrics.riseTime = *scan->Rise90() - *scan->Rise10();
  if (!settled) return metrics;

  if (scan->RisenLow().Any()) {
    // Once risen, the largest value in the change's direction is the peak (every value
    // before is short of 90 %).
    const double low = scan->RisenLow().Result().value;
    metrics.settlingMin = std::min(low, peak.value);
    metrics.settlingMax = std::max(low, peak.value);
  }
  metrics.settlingTime = scan->SettlingTime();
  return metrics;
}

}  // namespace vireo
