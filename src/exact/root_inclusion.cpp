#include "exact/root_inclusion.h"

#include <cmath>
#include <limits>

#include "roots/root_finder.h"

namespace vireo {

namespace {

using Cx = std::complex<double>;

constexpr double Unit = std::numeric_limits<double>::epsilon() / 2.0;

// A bound on |computed - exact| for the Horner evaluation of a polynomial of degree n at a
// complex point: at most (4n + 8) roundings of the size Σ|a_i||z|^i, counting the
// coefficients' own rounding and the complex products' (Higham, Accuracy and Stability of
// Numerical Algorithms, 5.1 and 3.6). Doubled, and the size itself rounded up.
double EvaluationErrorBound(int degree, double size) {
  return 2.0 * (4.0 * degree + 8.0) * Unit * size * (1.0 + 4.0 * (degree + 2) * Unit);
}

struct Evaluation {
  Cx value;
  double error = 0.0;
};

// p(z) and p'(z), each with a bound on its error.
bool EvaluateWithBounds(const std::vector<double>& p, Cx z, Evaluation& value,
                        Evaluation& derivative) {
  const int degree = static_cast<int>(p.size()) - 1;
  const double modulus = std::abs(z);
  Cx v = 0.0, d = 0.0;
  double size = 0.0, derivativeSize = 0.0;
  for (double c : p) {
    d = d * z + v;
    derivativeSize = derivativeSize * modulus + size;
    v = v * z + c;
    size = size * modulus + std::fabs(c);
  }
  if (!std::isfinite(size) || !std::isfinite(derivativeSize)) return false;
  // Below the normal doubles the relative bounds do not hold.
  if (size != 0.0 && size < 1e280 * std::numeric_limits<double>::denorm_min()) return false;
  value = {v, EvaluationErrorBound(degree, size)};
  derivative = {d, EvaluationErrorBound(degree, derivativeSize)};
  return true;
}

double RoundedUp(double x) {
  return x * (1.0 + 8.0 * Unit);
}

}  // namespace

std::optional<std::vector<InclusionDisc>> IsolatingDiscs(const std::vector<double>& rounded,
                                                         const std::vector<Cx>& approximate) {
  const int degree = static_cast<int>(rounded.size()) - 1;
  if (degree < 1 || static_cast<int>(approximate.size()) != degree) return std::nullopt;
  std::vector<InclusionDisc> discs;
  discs.reserve(approximate.size());
  for (const Cx& z : approximate) {
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) return std::nullopt;
    Evaluation value, derivative;
    if (!EvaluateWithBounds(rounded, z, value, derivative)) return std::nullopt;
    const double denominator = std::abs(derivative.value) * (1.0 - 4.0 * Unit) - derivative.error;
    if (!(denominator > 0.0)) return std::nullopt;
    const double numerator = RoundedUp(std::abs(value.value) + value.error);
    const double radius = RoundedUp(degree * RoundedUp(numerator / denominator));
    if (!std::isfinite(radius)) return std::nullopt;
    // A complex centre must stay off the real axis by more than its radius.
    if (z.imag() != 0.0 && !(std::fabs(z.imag()) > radius)) return std::nullopt;
    discs.push_back({z, radius});
  }
  for (std::size_t i = 0; i < discs.size(); ++i) {
    for (std::size_t j = i + 1; j < discs.size(); ++j) {
      const double distance = std::abs(discs[i].centre - discs[j].centre) * (1.0 - 4.0 * Unit);
      if (!(distance > RoundedUp(discs[i].radius + discs[j].radius))) return std::nullopt;
    }
  }
  return discs;
}

std::optional<std::vector<Cx>> RootFinderGuesses(const std::vector<double>& rounded) {
  const int degree = static_cast<int>(rounded.size()) - 1;
  if (degree < 1) return std::nullopt;
  std::vector<double> re(static_cast<std::size_t>(degree)), im(re.size());
  try {
    // The iteration's first try alone: the discs check its roots, and where they cannot, the
    // exact isolation answers; the further tries would only cost time on multiple roots.
    if (!FindPolynomialRoots(rounded.data(), degree, re.data(), im.data()).AllOf(degree)) {
      return std::nullopt;
    }
  } catch (...) {  // a floating-point fault inside it: no guesses to check
    return std::nullopt;
  }
  std::vector<Cx> approximate;
  for (int i = 0; i < degree; ++i)
    approximate.emplace_back(re[static_cast<std::size_t>(i)], im[static_cast<std::size_t>(i)]);
  return approximate;
}

std::optional<std::vector<InclusionDisc>> IsolatingDiscsOfTheRootFinder(
    const std::vector<double>& rounded) {
  const auto approximate = RootFinderGuesses(rounded);
  if (!approximate) return std::nullopt;
  return IsolatingDiscs(rounded, *approximate);
}

std::optional<std::vector<InclusionDisc>> WeierstrassDiscs(const std::vector<double>& rounded,
                                                           const std::vector<Cx>& approximate) {
  const int degree = static_cast<int>(rounded.size()) - 1;
  if (degree < 1 || static_cast<int>(approximate.size()) != degree) return std::nullopt;
  // The exact leading coefficient is within half a unit of the rounded one; each distance
  // below is rounded twice (difference, modulus) and the product once per factor.
  const double leading = std::fabs(rounded[0]) * (1.0 - Unit);
  const double productShrink = 1.0 - (4.0 * degree + 8.0) * Unit;
  std::vector<InclusionDisc> discs;
  discs.reserve(approximate.size());
  for (std::size_t i = 0; i < approximate.size(); ++i) {
    const Cx z = approximate[i];
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) return std::nullopt;
    Evaluation value, derivative;
    if (!EvaluateWithBounds(rounded, z, value, derivative)) return std::nullopt;
    double product = leading;
    for (std::size_t j = 0; j < approximate.size(); ++j) {
      if (j != i) product *= std::abs(z - approximate[j]);
    }
    const double denominator = product * productShrink;
    // Far below 1 the products may have left the normal doubles, where the bound fails.
    if (!(denominator > 1e-280) || !std::isfinite(denominator)) return std::nullopt;
    const double numerator = RoundedUp(std::abs(value.value) + value.error);
    const double radius = RoundedUp(degree * RoundedUp(numerator / denominator));
    if (!std::isfinite(radius)) return std::nullopt;
    discs.push_back({z, radius});
  }
  return discs;
}

}  // namespace vireo
