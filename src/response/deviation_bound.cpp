#include "response/deviation_bound.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace vireo {

namespace {

using Cx = std::complex<double>;

// The margin the bound carries over the computed integral.
constexpr double kMargin = 1.1;
// Adaptive Simpson stops refining a piece when its two halves agree to this fraction of
// the piece's first estimate, and the whole integral stops after this many evaluations.
constexpr double kRelativeTolerance = 1e-6;
constexpr int kMaxDepth = 60;
constexpr int kMaxEvaluations = 200000;

Cx ValueOnAxis(const std::vector<double>& p, double omega) {
  Cx value = 0.0;
  const Cx s(0.0, omega);
  for (double c : p) value = value * s + c;
  return value;
}

// |R(jω)| = |r(jω)| / (|a(jω)|·|jω + c|) with r = q·(s + c) − ε₁·a, whose s^n term
// cancels. c = a[1], the sum of the poles' distances from the axis, also cancels the s^(n-1)
// term of ε₁·a; were a[1] not positive (a loop only just judged stable), 1 serves.
class Integrand {
 public:
  Integrand(std::span<const double> a, std::span<const long double> deviation)
      : a_(a.begin(), a.end()), c_(a[1] > 0.0 ? a[1] : 1.0) {
    const std::size_t n = deviation.size();
    const long double first = deviation[0];
    r_.assign(n, 0.0);  // r[0] belongs to s^(n-1)
    for (std::size_t i = 1; i < n; ++i) {
      r_[i - 1] = static_cast<double>(deviation[i] + c_ * deviation[i - 1] - first * a[i]);
    }
    r_[n - 1] = static_cast<double>(c_ * deviation[n - 1] - first * a[n]);
  }
  double operator()(double omega) const {
    return std::abs(ValueOnAxis(r_, omega)) /
           (std::abs(ValueOnAxis(a_, omega)) * std::hypot(omega, c_));
  }
  // The limit of ω²·|R(jω)| as ω grows: the leading coefficient of r over the monic rest.
  double Tail() const { return std::fabs(r_[0]); }
  double C() const { return c_; }

 private:
  std::vector<double> a_;
  std::vector<double> r_;
  double c_;
};

template <typename F>
class AdaptiveSimpson {
 public:
  explicit AdaptiveSimpson(const F& f) : f_(f) {}

  double Integrate(double lo, double hi, double flo, double fhi) {
    const double mid = 0.5 * (lo + hi);
    const double fmid = Evaluate(mid);
    const double whole = (hi - lo) / 6.0 * (flo + 4.0 * fmid + fhi);
    return Refine(lo, hi, flo, fmid, fhi, whole, kRelativeTolerance * std::fabs(whole), 0);
  }
  double Evaluate(double x) {
    ++evaluations_;
    return f_(x);
  }

 private:
  double Refine(double lo, double hi, double flo, double fmid, double fhi, double whole,
                double tolerance, int depth) {
    const double mid = 0.5 * (lo + hi);
    const double left = 0.5 * (lo + mid);
    const double right = 0.5 * (mid + hi);
    const double fleft = Evaluate(left);
    const double fright = Evaluate(right);
    const double leftPart = (mid - lo) / 6.0 * (flo + 4.0 * fleft + fmid);
    const double rightPart = (hi - mid) / 6.0 * (fmid + 4.0 * fright + fhi);
    const double difference = leftPart + rightPart - whole;
    if (depth >= kMaxDepth || evaluations_ > kMaxEvaluations ||
        std::fabs(difference) <= 15.0 * tolerance) {
      return leftPart + rightPart + difference / 15.0;
    }
    return Refine(lo, mid, flo, fleft, fmid, leftPart, 0.5 * tolerance, depth + 1) +
           Refine(mid, hi, fmid, fright, fhi, rightPart, 0.5 * tolerance, depth + 1);
  }

  const F& f_;
  int evaluations_ = 0;
};

}  // namespace

double LargestDeviationAhead(std::span<const double> a, std::span<const long double> deviation,
                             std::span<const Complex> poles) {
  const Integrand f(a, deviation);
  // The integrand peaks where ω passes the imaginary part of a pole, over a width of its
  // real part: every such ω starts a piece, so that no peak falls between samples.
  std::vector<double> breaks{0.0};
  double largest = f.C();
  for (const Complex& p : poles) {
    breaks.push_back(std::fabs(p.im));
    largest = std::max(largest, std::hypot(p.re, p.im));
  }
  const double top = 2.0 * largest;
  breaks.push_back(top);
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

  AdaptiveSimpson<Integrand> finite(f);
  double integral = 0.0;
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    integral += finite.Integrate(breaks[i], breaks[i + 1], f(breaks[i]), f(breaks[i + 1]));
  }
  // Above the top, ω = top/u with u from 0 to 1: ∫ |R(j·top/u)|·top/u² du, whose integrand
  // tends to the tail coefficient over top as u goes to 0.
  const auto tail = [&f, top](double u) {
    return u == 0.0 ? f.Tail() / top : f(top / u) * top / (u * u);
  };
  AdaptiveSimpson<decltype(tail)> beyond(tail);
  integral += beyond.Integrate(0.0, 1.0, tail(0.0), tail(1.0));

  return std::fabs(static_cast<double>(deviation[0])) + kMargin * integral / std::numbers::pi;
}

}  // namespace vireo
