#include "locus/nearest_pole.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "locus/branch_tangent.h"
#include "locus/gain_sweep.h"
#include "locus/real_polynomial.h"

namespace vireo {

namespace {

using Cx = std::complex<double>;

// Gains of the grid: this many even steps over the range, and as many growing
// geometrically over twelve decades below its limit of larger magnitude.
constexpr int GridSteps = 2000;
constexpr double GeometricSpan = 1e-12;
// Grid minima narrowed further: branches that pass near s at different gains each leave
// a minimum of their own.
constexpr std::size_t RefinedMinima = 4;
constexpr int GoldenSections = 90;
constexpr int TangentSteps = 20;
// Rounding of a distance: an interior minimum lies lower than a limit by far more (the
// distance grows with the square of the gain's step away from it, a grid step at least).
constexpr double LimitTolerance = 1e-12;

struct Sample {
  double gain = 0.0;
  double distance = std::numeric_limits<double>::infinity();
  std::vector<Complex> poles;
  std::size_t nearest = 0;
};

Cx ToCx(const Complex& c) {
  return {c.re, c.im};
}

std::size_t NearestIndex(const std::vector<Complex>& poles, Cx to) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < poles.size(); ++i) {
    if (std::abs(ToCx(poles[i]) - to) < std::abs(ToCx(poles[best]) - to)) best = i;
  }
  return best;
}

class Sampler {
 public:
  Sampler(const Polynomial& numerator, const Polynomial& denominator, Cx s)
      : numerator_(numerator), denominator_(denominator), s_(s) {}

  // The finite poles at `gain` and the one nearest s; an infinite distance where there are
  // none (D + K·N is a constant there, or 0) or where they could not all be found, which
  // error() then tells.
  Sample At(double gain) {
    Sample sample;
    sample.gain = gain;
    ClosedLoopPoles found = ClosedLoopPolesAt(numerator_, denominator_, gain);
    if (found.error && !error_) error_ = found.error;
    std::erase_if(found.poles, IsPoleAtInfinity);
    if (found.error || found.poles.empty()) return sample;
    sample.poles = std::move(found.poles);
    sample.nearest = NearestIndex(sample.poles, s_);
    sample.distance = std::abs(ToCx(sample.poles[sample.nearest]) - s_);
    return sample;
  }

  const std::optional<UserError>& error() const { return error_; }

 private:
  const Polynomial& numerator_;
  const Polynomial& denominator_;
  Cx s_;
  std::optional<UserError> error_;
};

std::vector<double> GridGains(const GainRange& range) {
  const double sign = range.max > 0.0 ? 1.0 : -1.0;
  const double lo = std::min(std::fabs(range.min), std::fabs(range.max));
  const double hi = std::max(std::fabs(range.min), std::fabs(range.max));
  std::vector<double> magnitudes;
  for (int j = 0; j <= GridSteps; ++j) magnitudes.push_back(lo + (hi - lo) * j / GridSteps);
  const double from = std::max(lo, hi * GeometricSpan);
  for (int j = 1; j < GridSteps && from > 0.0; ++j) {
    magnitudes.push_back(from * std::pow(hi / from, static_cast<double>(j) / GridSteps));
  }
  std::sort(magnitudes.begin(), magnitudes.end());
  magnitudes.erase(std::unique(magnitudes.begin(), magnitudes.end()), magnitudes.end());
  std::vector<double> gains;
  for (double m : magnitudes) gains.push_back(sign * m);
  std::sort(gains.begin(), gains.end());
  return gains;
}

// The least distance between the gains a and b, by golden sections.
Sample GoldenSection(Sampler& sampler, double a, double b) {
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  Sample left = sampler.At(b - ratio * (b - a));
  Sample right = sampler.At(a + ratio * (b - a));
  for (int i = 0; i < GoldenSections && left.gain < right.gain; ++i) {
    if (left.distance <= right.distance) {
      b = right.gain;
      right = std::move(left);
      left = sampler.At(b - ratio * (b - a));
    } else {
      a = left.gain;
      left = std::move(right);
      right = sampler.At(a + ratio * (b - a));
    }
  }
  return left.distance <= right.distance ? left : right;
}

// Re[(p - s)·conj p'(K)] for the pole p of `sample` on the branch through `branch`: zero
// where the branch is at right angles to the line from s, its nearest point to s.
double Slope(const Polynomial& numerator, const Polynomial& denominator, const Sample& sample,
             Cx branch, Cx s) {
  const RealPolynomial n = ToPoly(numerator);
  const RealPolynomial d = ToPoly(denominator);
  const Cx p = ToCx(sample.poles[NearestIndex(sample.poles, branch)]);
  const Cx dp = BranchTangent(n, d, sample.gain, p);
  return ((p - s) * std::conj(dp)).real();
}

// Secant steps on the slope from the golden sections' best gain, kept inside [a, b] and
// only while they bring the pole nearer s: the minimum made exact on a smooth branch.
Sample OnTheBranch(Sampler& sampler, const Polynomial& numerator, const Polynomial& denominator,
                   Cx s, Sample best, double a, double b) {
  if (!std::isfinite(best.distance)) return best;
  const Cx branch = ToCx(best.poles[best.nearest]);
  double k0 = best.gain;
  double h0 = Slope(numerator, denominator, best, branch, s);
  // The second point of the secant, a small step inside the bracket.
  const double step = 1e-7 * (b - a);
  double k1 = best.gain + step <= b ? best.gain + step : best.gain - step;
  Sample next = sampler.At(k1);
  for (int i = 0; i < TangentSteps && std::isfinite(next.distance); ++i) {
    const double h1 = Slope(numerator, denominator, next, branch, s);
    if (next.distance <= best.distance) best = next;
    if (h1 == h0 || h1 == 0.0) break;
    const double k2 = k1 - h1 * (k1 - k0) / (h1 - h0);
    if (!(k2 >= a && k2 <= b) || k2 == k1) break;
    k0 = k1;
    h0 = h1;
    k1 = k2;
    next = sampler.At(k1);
  }
  return best;
}

}  // namespace

NearestPoleResult NearestClosedLoopPole(const Polynomial& numerator, const Polynomial& denominator,
                                        Cx s, const GainRange& range) {
  Sampler sampler(numerator, denominator, s);
  const std::vector<double> gains = GridGains(range);
  std::vector<Sample> grid;
  for (double gain : gains) grid.push_back(sampler.At(gain));
  NearestPoleResult result;
  if (sampler.error()) {
    result.error = sampler.error();
    return result;
  }

  // The grid's local minima, least first.
  std::vector<std::size_t> minima;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    const bool belowLeft = i == 0 || grid[i].distance <= grid[i - 1].distance;
    const bool belowRight = i + 1 == grid.size() || grid[i].distance <= grid[i + 1].distance;
    if (belowLeft && belowRight && std::isfinite(grid[i].distance)) minima.push_back(i);
  }
  std::sort(minima.begin(), minima.end(),
            [&grid](std::size_t a, std::size_t b) { return grid[a].distance < grid[b].distance; });
  if (minima.size() > RefinedMinima) minima.resize(RefinedMinima);

  Sample best;
  for (std::size_t i : minima) {
    const double a = grid[i == 0 ? 0 : i - 1].gain;
    const double b = grid[std::min(i + 1, grid.size() - 1)].gain;
    Sample candidate = grid[i];
    Sample narrowed = GoldenSection(sampler, a, b);
    if (narrowed.distance < candidate.distance) candidate = std::move(narrowed);
    candidate = OnTheBranch(sampler, numerator, denominator, s, std::move(candidate), a, b);
    // Sections driven against a limit of the range approach it without reaching it: a
    // minimum there, within rounding, is the limit itself.
    const bool atLimit = i == 0 || i + 1 == grid.size();
    if (atLimit && grid[i].distance <= candidate.distance * (1.0 + LimitTolerance)) {
      candidate = grid[i];
    }
    if (candidate.distance < best.distance) best = std::move(candidate);
  }
  if (sampler.error()) {
    result.error = sampler.error();
    return result;
  }
  if (!std::isfinite(best.distance)) return result;
  result.nearest = NearestPole{best.gain, best.distance, std::move(best.poles), best.nearest};
  return result;
}

}  // namespace vireo
