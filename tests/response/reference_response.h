#pragma once

// Independent references for the response computations: the step response through Eigen's
// matrix exponential (Padé approximation with scaling and squaring) in long double, and
// the closed-loop magnitude by direct complex evaluation. Shared by the tests and the
// benchmark.

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <unsupported/Eigen/MatrixFunctions>
#include <vector>

#include "locus/closed_loop.h"
#include "types/complex.h"
#include "types/polynomial.h"

#include "support/polynomials.h"

namespace vireo::test_support {

using LongMatrix = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;

// The augmented system matrix of the closed loop, a and b divided by a[0].
inline LongMatrix LongSystemMatrix(const ClosedLoop& loop) {
  const int n = loop.order;
  const long double a0 = loop.a[0];
  LongMatrix m = LongMatrix::Zero(n + 1, n + 1);
  const long double b0 = loop.b[0] / a0;
  for (int i = 1; i < n; ++i) m(i, i + 1) = 1.0L;
  for (int i = 1; i <= n; ++i) {
    const long double ai = loop.a[i] / a0;
    m(i, 1) = -ai;
    m(i, 0) = loop.b[i] / a0 - b0 * ai;
  }
  return m;
}

// e^P in long double. Eigen's exponential measures its rounding against the norm of P, and
// the companion-like system matrix has coefficients over tens of decades; a diagonal
// similarity by powers of two (exact) first brings rows and columns to comparable size.
inline LongMatrix LongExponential(LongMatrix p) {
  const int n = static_cast<int>(p.rows());
  std::vector<int> exponents(n, 0);
  for (int sweep = 0; sweep < 200; ++sweep) {
    bool changed = false;
    for (int i = 0; i < n; ++i) {
      long double column = 0.0L;
      long double row = 0.0L;
      for (int j = 0; j < n; ++j) {
        if (j == i) continue;
        column += std::fabs(p(j, i));
        row += std::fabs(p(i, j));
      }
      if (column == 0.0L || row == 0.0L) continue;
      const int k = static_cast<int>(std::lround(std::log2(row / column) / 2.0L));
      if (k == 0) continue;
      p.row(i) *= std::ldexp(1.0L, -k);
      p.col(i) *= std::ldexp(1.0L, k);
      exponents[i] += k;
      changed = true;
    }
    if (!changed) break;
  }
  LongMatrix e = p.exp();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) e(i, j) = std::ldexp(e(i, j), exponents[i] - exponents[j]);
  return e;
}

// The exact discretisation of the closed loop for a step held over each interval dt,
// stepped through `samples` samples in long double.
inline std::vector<long double> ReferenceStepResponse(const ClosedLoop& loop, double dt,
                                                      int samples) {
  const LongMatrix phi = LongExponential(LongSystemMatrix(loop) * static_cast<long double>(dt));
  const long double b0 = loop.b[0] / static_cast<long double>(loop.a[0]);
  Eigen::Matrix<long double, Eigen::Dynamic, 1> z =
      Eigen::Matrix<long double, Eigen::Dynamic, 1>::Zero(loop.order + 1);
  std::vector<long double> y(samples);
  for (int k = 0; k < samples; ++k) {
    z(0) = 1.0L;
    y[k] = z(1) + b0;
    z = phi * z;
  }
  return y;
}

// The largest distance between two step responses, relative to the reference's range.
template <typename Samples>
double RelativeToRange(const std::vector<double>& y, const Samples& reference) {
  long double top = reference[0];
  long double bottom = reference[0];
  for (const auto v : reference) {
    top = std::max<long double>(top, v);
    bottom = std::min<long double>(bottom, v);
  }
  const long double range = top - bottom;
  long double worst = 0.0L;
  for (std::size_t k = 0; k < y.size(); ++k)
    worst = std::max(worst, std::fabs(static_cast<long double>(y[k]) - reference[k]));
  return static_cast<double>(worst / range);
}

// K·N(jω) / (D(jω) + K·N(jω)) evaluated directly, term by term, in long double.
inline std::complex<long double> DirectClosedLoop(const Polynomial& numerator,
                                                  const Polynomial& denominator, double gain,
                                                  double omega) {
  const auto evaluate = [omega](const Polynomial& p) {
    std::complex<long double> sum = 0.0L;
    const std::complex<long double> s(0.0L, omega);
    for (int i = 0; i < p.count; ++i)
      sum += static_cast<long double>(p.c[i]) * std::pow(s, p.count - 1 - i);
    return sum;
  };
  const std::complex<long double> kn = static_cast<long double>(gain) * evaluate(numerator);
  return kn / (evaluate(denominator) + kn);
}

// A loop whose working copies are monic and whose closed-loop poles at `gain` are the
// given ones: D = c·Π(s - p) - K·Npad, with c = 1 + K when N is as long as D.
struct LoopCase {
  Polynomial numerator;
  Polynomial denominator;
  double gain = 1.0;
  std::vector<Complex> poles;
};

inline LoopCase MakeLoop(const std::vector<std::complex<double>>& poles,
                         const std::vector<std::complex<double>>& zeros, double gain) {
  LoopCase loop;
  loop.gain = gain;
  const std::vector<double> n = FromRoots(zeros);
  const std::vector<double> a = FromRoots(poles);
  const int order = static_cast<int>(poles.size());
  const int count = static_cast<int>(n.size());
  loop.numerator.count = count;
  for (int i = 0; i < count; ++i) loop.numerator.c[i] = n[i];
  const double scale = count == order + 1 ? 1.0 + gain : 1.0;
  loop.denominator.count = order + 1;
  for (int i = 0; i <= order; ++i) {
    const int j = i - (order + 1 - count);
    loop.denominator.c[i] = scale * a[i] - (j >= 0 ? gain * n[j] : 0.0);
  }
  for (const auto& p : poles) loop.poles.push_back({p.real(), p.imag()});
  return loop;
}

// Random roots: real ones and conjugate pairs with real parts in [-10, -0.1] and imaginary
// parts up to 10; with `unstable`, the first one lies in the right half-plane instead.
inline std::vector<std::complex<double>> RandomRoots(std::mt19937_64& random, int count,
                                                     bool unstable) {
  std::uniform_real_distribution<double> stablePart(-10.0, -0.1);
  std::uniform_real_distribution<double> unstablePart(0.05, 2.0);
  std::uniform_real_distribution<double> imaginaryPart(0.1, 10.0);
  std::vector<std::complex<double>> roots;
  while (static_cast<int>(roots.size()) < count) {
    const double re = unstable && roots.empty() ? unstablePart(random) : stablePart(random);
    if (count - static_cast<int>(roots.size()) >= 2 && random() % 2 == 0) {
      const std::complex<double> r(re, imaginaryPart(random));
      roots.push_back(r);
      roots.push_back(std::conj(r));
    } else {
      roots.push_back(re);
    }
  }
  return roots;
}

// A random loop of the given order: random closed-loop poles, a numerator of random order
// (up to the loop's) with stable zeros, a gain in [0.5, 5].
inline LoopCase RandomLoop(std::mt19937_64& random, int order, bool unstable) {
  const std::vector<std::complex<double>> poles = RandomRoots(random, order, unstable);
  const int zeroCount = static_cast<int>(random() % static_cast<unsigned>(order + 1));
  const std::vector<std::complex<double>> zeros = RandomRoots(random, zeroCount, false);
  const double gain = std::uniform_real_distribution<double>(0.5, 5.0)(random);
  return MakeLoop(poles, zeros, gain);
}

}  // namespace vireo::test_support
