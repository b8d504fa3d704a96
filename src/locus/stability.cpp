#include "locus/stability.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "locus/root_finder.h"

namespace vireo {

namespace {

// Polynomials here are coefficient vectors, highest power first.
using Poly = std::vector<double>;
using Cx = std::complex<double>;

Poly ToPoly(const Polynomial& p) {
  return Poly(p.c.begin(), p.c.begin() + p.count);
}

Poly Multiply(const Poly& a, const Poly& b) {
  Poly product(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) product[i + j] += a[i] * b[j];
  }
  return product;
}

// a - b, aligned at the constant term.
Poly Subtract(const Poly& a, const Poly& b) {
  const std::size_t n = std::max(a.size(), b.size());
  Poly difference(n, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i) difference[n - a.size() + i] += a[i];
  for (std::size_t i = 0; i < b.size(); ++i) difference[n - b.size() + i] -= b[i];
  return difference;
}

Poly Derivative(const Poly& p) {
  Poly d;
  const std::size_t degree = p.size() - 1;
  for (std::size_t i = 0; i < degree; ++i) d.push_back(p[i] * static_cast<double>(degree - i));
  if (d.empty()) d.push_back(0.0);
  return d;
}

void DropLeadingZeros(Poly& p) {
  while (p.size() > 1 && p.front() == 0.0) p.erase(p.begin());
}

template <typename T>
T Evaluate(const Poly& p, T x) {
  T value = 0;
  for (double c : p) value = value * x + c;
  return value;
}

// The real and imaginary parts of p(jω) as real polynomials in ω: the term c·(jω)^k adds
// to the real part for k = 0 mod 4, to the imaginary part for 1, and subtracts for 2 and 3.
void SplitOnImaginaryAxis(const Poly& p, Poly& re, Poly& im) {
  const std::size_t n = p.size();
  re.assign(n, 0.0);
  im.assign(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t power = n - 1 - i;
    switch (power % 4) {
      case 0:
        re[i] = p[i];
        break;
      case 1:
        im[i] = p[i];
        break;
      case 2:
        re[i] = -p[i];
        break;
      default:
        im[i] = -p[i];
        break;
    }
  }
}

// The roots of p; an empty list for a constant.
std::vector<Cx> Roots(Poly p) {
  DropLeadingZeros(p);
  const int degree = static_cast<int>(p.size()) - 1;
  std::vector<Cx> roots;
  if (degree < 1) return roots;
  std::vector<double> re(degree, 0.0), im(degree, 0.0);
  const int found = FindPolynomialRoots(p.data(), degree, re.data(), im.data());
  for (int i = 0; i < std::max(found, 0); ++i) roots.emplace_back(re[i], im[i]);
  return roots;
}

// Newton steps on a real root of p, kept only while they lower |p|.
double PolishRealRoot(const Poly& p, double x) {
  const Poly d = Derivative(p);
  for (int step = 0; step < 20; ++step) {
    const double value = Evaluate(p, x);
    const double slope = Evaluate(d, x);
    if (value == 0.0 || slope == 0.0) break;
    const double next = x - value / slope;
    if (!(std::fabs(Evaluate(p, next)) < std::fabs(value))) break;
    x = next;
  }
  return x;
}

// The real roots of p: those whose imaginary part is negligible beside their size, made
// exact by Newton's method.
std::vector<double> RealRoots(const Poly& p) {
  std::vector<double> real;
  for (const Cx& r : Roots(p)) {
    if (std::fabs(r.imag()) <= 1e-6 * std::max(1.0, std::abs(r))) {
      real.push_back(PolishRealRoot(p, r.real()));
    }
  }
  std::sort(real.begin(), real.end());
  return real;
}

bool InRange(double gain, const GainRange& range) {
  return std::isfinite(gain) && gain >= range.min && gain <= range.max;
}

}  // namespace

bool ClosedLoopIsStable(const Polynomial& numerator, const Polynomial& denominator, double gain) {
  const Poly n = ToPoly(numerator);
  Poly p = ToPoly(denominator);
  for (std::size_t i = 0; i < n.size(); ++i) p[p.size() - n.size() + i] += gain * n[i];
  DropLeadingZeros(p);
  if (p.size() < 2) return false;
  // Roots at the origin are reported as (0, 0) and are not in the left half-plane.
  const std::vector<Cx> roots = Roots(p);
  if (static_cast<int>(roots.size()) != static_cast<int>(p.size()) - 1) return false;
  return std::all_of(roots.begin(), roots.end(), [](const Cx& r) { return r.real() < 0.0; });
}

StabilityReport AnalyseStability(const Polynomial& numerator, const Polynomial& denominator,
                                 const GainRange& range) {
  StabilityReport report;
  const Poly n = ToPoly(numerator);
  const Poly d = ToPoly(denominator);

  // Crossings: Im[D(jω)·conj N(jω)] = Di·Nr - Dr·Ni is odd in ω, so ω = 0 is always a root
  // and the others come in ± pairs; only ω ≥ 0 is kept.
  Poly nr, ni, dr, di;
  SplitOnImaginaryAxis(n, nr, ni);
  SplitOnImaginaryAxis(d, dr, di);
  const Poly condition = Subtract(Multiply(di, nr), Multiply(dr, ni));
  std::vector<double> frequencies{0.0};
  for (double w : RealRoots(condition)) {
    if (w > 0.0) frequencies.push_back(w);
  }
  for (double w : frequencies) {
    const Cx s(0.0, w);
    const Cx nValue = Evaluate(n, s);
    if (std::abs(nValue) == 0.0) continue;  // a zero on the axis: no gain puts a pole there
    // (+ 0.0 writes a crossing at gain zero as 0, not -0.)
    const double gain = -(Evaluate(d, s) * std::conj(nValue)).real() / std::norm(nValue) + 0.0;
    if (InRange(gain, range)) report.crossings.push_back({gain, w});
  }
  std::sort(report.crossings.begin(), report.crossings.end(),
            [](const AxisCrossing& a, const AxisCrossing& b) { return a.gain < b.gain; });
  // A double crossing (a pair and its mirror found twice) is one crossing.
  report.crossings.erase(std::unique(report.crossings.begin(), report.crossings.end(),
                                     [](const AxisCrossing& a, const AxisCrossing& b) {
                                       return std::fabs(a.gain - b.gain) <=
                                                  1e-12 * std::max(1.0, std::fabs(a.gain)) &&
                                              std::fabs(a.frequency - b.frequency) <=
                                                  1e-9 * std::max(1.0, a.frequency);
                                     }),
                         report.crossings.end());

  // Stable intervals: stability can change only at a crossing, or where the leading
  // coefficient of D + K·N vanishes (equal orders at K = -D[0]/N[0], where a pole goes
  // through infinity). Between two such gains it is tested once, in the middle.
  std::vector<double> bounds{range.min, range.max};
  for (const AxisCrossing& c : report.crossings) bounds.push_back(c.gain);
  if (n.size() == d.size() && n[0] != 0.0) {
    const double infinite = -d[0] / n[0];
    if (InRange(infinite, range)) bounds.push_back(infinite);
  }
  std::sort(bounds.begin(), bounds.end());
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
  for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
    const double middle = 0.5 * (bounds[i] + bounds[i + 1]);
    if (!ClosedLoopIsStable(numerator, denominator, middle)) continue;
    if (!report.stableIntervals.empty() && report.stableIntervals.back().max == bounds[i] &&
        ClosedLoopIsStable(numerator, denominator, bounds[i])) {
      report.stableIntervals.back().max = bounds[i + 1];  // stable through the bound
    } else {
      report.stableIntervals.push_back({bounds[i], bounds[i + 1]});
    }
  }

  // Branch points: dK/ds = 0 with K = -D/N, that is N·D' - N'·D = 0, on the real axis.
  Poly branch = Subtract(Multiply(n, Derivative(d)), Multiply(Derivative(n), d));
  DropLeadingZeros(branch);
  for (double s : RealRoots(branch)) {
    const double nValue = Evaluate(n, s);
    if (nValue == 0.0) continue;
    const double gain = -Evaluate(d, s) / nValue;
    if (!InRange(gain, range)) continue;
    // Along the real axis K(σ) has a maximum where branches leave it for positive gains
    // (and a minimum for negative ones): the poles meet there and turn complex.
    const double h = 1e-4 * std::max(1.0, std::fabs(s));
    const auto k = [&](double x) { return -Evaluate(d, x) / Evaluate(n, x); };
    const double curvature = k(s + h) - 2 * gain + k(s - h);
    const bool maximum = curvature < 0.0;
    report.branchPoints.push_back({s, gain, gain >= 0.0 ? maximum : !maximum});
  }
  return report;
}

}  // namespace vireo
