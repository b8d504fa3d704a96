#include "response/state_transition.h"

#include <array>
#include <cmath>

namespace vireo {

namespace {

constexpr int Stride = PolynomialCapacity;

// product = left · right over the leading size × size block.
void Multiply(const TransitionMatrix& left, const TransitionMatrix& right,
              TransitionMatrix& product) {
  const int n = left.size;
  product.size = n;
  for (int i = 0; i < n; ++i) {
    double* row = &product.e[i * Stride];
    for (int j = 0; j < n; ++j) row[j] = 0.0;
    for (int l = 0; l < n; ++l) {
      const double factor = left.e[i * Stride + l];
      if (factor == 0.0) continue;
      const double* other = &right.e[l * Stride];
      for (int j = 0; j < n; ++j) row[j] += factor * other[j];
    }
  }
}

double OneNorm(const TransitionMatrix& m) {
  double largest = 0.0;
  for (int j = 0; j < m.size; ++j) {
    double column = 0.0;
    for (int i = 0; i < m.size; ++i) column += std::fabs(m(i, j));
    if (column > largest) largest = column;
  }
  return largest;
}

// The smallest j with norm / 2^j <= 1/2. Not finite: no scaling, and the series carries the
// infinity into the flags.
int SquaringsFor(double norm) {
  if (!std::isfinite(norm) || norm <= 0.5) return 0;
  int exponent = 0;
  const double mantissa = std::frexp(2.0 * norm, &exponent);  // 2·norm = mantissa·2^exponent
  return mantissa == 0.5 ? exponent - 1 : exponent;
}

// Balances m in place by a diagonal similarity of powers of two (each row and column pair
// brought to comparable size) and returns the binary exponents k of the scaling: the
// balanced matrix is D⁻¹·m·D with D = diag(2^k). Powers of two change no digit, and
// e^(D⁻¹·A·D) = D⁻¹·e^A·D, so the exponential of the original is recovered exactly. The
// companion-like system matrix has coefficients spanning tens of decades; unbalanced,
// the rounding of every product is measured against its largest ones.
std::array<int, PolynomialCapacity> Balance(TransitionMatrix& m) {
  std::array<int, PolynomialCapacity> exponents{};
  const int n = m.size;
  constexpr int maxSweeps = 100;
  bool changed = true;
  for (int sweep = 0; changed && sweep < maxSweeps; ++sweep) {
    changed = false;
    for (int i = 0; i < n; ++i) {
      double column = 0.0;
      double row = 0.0;
      for (int j = 0; j < n; ++j) {
        if (j == i) continue;
        column += std::fabs(m(j, i));
        row += std::fabs(m(i, j));
      }
      // A state that nothing drives, or that drives nothing, has no balance to find.
      if (column == 0.0 || row == 0.0 || !std::isfinite(column) || !std::isfinite(row)) continue;
      // The power of two f that brings column·f and row/f closest, in steps of 4 in their
      // ratio.
      int k = 0;
      double c = column;
      while (c < row / 2.0 && k < 1000) {
        c *= 4.0;
        ++k;
      }
      while (c >= row * 2.0 && k > -1000) {
        c /= 4.0;
        --k;
      }
      if (k == 0 ||
          (column * std::ldexp(1.0, k) + row * std::ldexp(1.0, -k)) >= 0.95 * (column + row)) {
        continue;
      }
      for (int j = 0; j < n; ++j) {
        m(i, j) = std::ldexp(m(i, j), -k);
        m(j, i) = std::ldexp(m(j, i), k);
      }
      exponents[i] += k;
      changed = true;
    }
  }
  return exponents;
}

}  // namespace

TransitionMatrix AugmentedSystemMatrix(int order, std::span<const double> a,
                                       std::span<const double> b) {
  TransitionMatrix m;
  m.size = order + 1;
  for (int i = 1; i < order; ++i) m(i, i + 1) = 1.0;
  for (int i = 1; i <= order; ++i) {
    m(i, 1) = -a[i];
    m(i, 0) = b[i] - b[0] * a[i];
  }
  return m;
}

TransitionMatrix MatrixExponential(const TransitionMatrix& m, double dt) {
  const int n = m.size;
  TransitionMatrix p;
  p.size = n;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) p(i, j) = m(i, j) * dt;

  const std::array<int, PolynomialCapacity> exponents = Balance(p);
  const int squarings = SquaringsFor(OneNorm(p));
  if (squarings > 0) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) p(i, j) = std::ldexp(p(i, j), -squarings);
  }

  // sum = P + P²/2! + P³/3! + …, the series without its identity term.
  TransitionMatrix sum = p;
  TransitionMatrix term = p;
  TransitionMatrix next;
  double c = 2.0;
  int k = 0;
  double termSize = 0.0;
  do {
    Multiply(p, term, next);
    termSize = 0.0;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        next(i, j) /= c;
        sum(i, j) += next(i, j);
        termSize += std::fabs(next(i, j));
      }
    }
    term = next;
    c += 1.0;
    ++k;
  } while (k < 10 || (termSize > 1e-14 && k < 100));

  // (I + S)² = I + (2·S + S²): square the part without the identity.
  for (int s = 0; s < squarings; ++s) {
    Multiply(sum, sum, next);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) sum(i, j) = 2.0 * sum(i, j) + next(i, j);
  }

  // Back from the balanced coordinates: Φ[i][j] = 2^(k[i] - k[j])·Φb[i][j]; the identity
  // is its own image.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (exponents[i] != exponents[j])
        sum(i, j) = std::ldexp(sum(i, j), exponents[i] - exponents[j]);
  for (int i = 0; i < n; ++i) sum(i, i) += 1.0;
  return sum;
}

UserError ZeroLeadingCoefficientError() {
  return UserError::Coded(8002, "Highest-order denominator coefficient cannot be zero.");
}

std::optional<UserError> BuildStateTransitionMatrix(int order, std::span<double> a,
                                                    std::span<double> b, TransitionMatrix& phi,
                                                    double dt) {
  const double a0 = a[0];
  if (a0 == 0.0) return ZeroLeadingCoefficientError();
  for (int i = 0; i <= order; ++i) {
    b[i] /= a0;
    a[i] /= a0;
  }
  phi = MatrixExponential(AugmentedSystemMatrix(order, a, b), dt);
  return std::nullopt;
}

StepState AdvanceBy(const TransitionMatrix& phi, const StepState& z, long long count) {
  const int n = phi.size;
  TransitionMatrix power = phi;
  StepState w = z;
  for (; count > 0; count >>= 1) {
    if (count & 1) {
      StepState next{};
      for (int i = 0; i < n; ++i) {
        long double sum = 0.0L;
        for (int j = 0; j < n; ++j) sum += power(i, j) * w[j];
        next[i] = sum;
      }
      w = next;
      w[0] = z[0];
    }
    if (count > 1) {
      TransitionMatrix squared;
      Multiply(power, power, squared);
      power = squared;
    }
  }
  return w;
}

}  // namespace vireo
