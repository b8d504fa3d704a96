#include "roots/root_finder_rescale.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "roots/root_finder.h"
#include "roots/root_set_check.h"

namespace vireo {

namespace {

// The new variables of the further tries, in the order they are tried, each with the
// geometric mean it gives the roots: z = 2^e / s with roots of mean modulus 2^-32, then
// z = s / 2^e with 2^-48. Chosen by trial on the closed loops of random transfer
// functions (orders up to 20, coefficients between 1e-12 and 1e12) at gains up to 1e300
// where the first try failed: the first variable solves 98 in 100 of them, the two together
// all but 1 in 200; a mean modulus near 1, the plain choice, solves only three in four.
enum class Variable { Inverted, Scaled };
struct NewVariable {
  Variable variable;
  int meanExponent;
};
constexpr NewVariable kFurtherTries[] = {{Variable::Inverted, -32}, {Variable::Scaled, -48}};

// The exponent of the largest finite double. Values are checked against it before they are
// formed, so that a further try never makes an infinity (nor raises the overflow flag that
// a response command watches).
constexpr int kLargestExponent = DBL_MAX_EXP - 1;

// Whether x·2^shift would overflow.
template <typename Coefficient>
bool Overflows(Coefficient x, long shift) {
  return x != 0.0 && std::ilogb(x) + shift > kLargestExponent;
}

// The normwise backward error of r = re + i·im as a root of the polynomial a of degree n,
// in the arithmetic of Real. Beyond the unit circle both sums are taken in 1/r from the
// constant term up, dividing both by |r|^n, so that no root makes them overflow for being
// large. Not a number for a root that is not finite.
//
// The factor s^m of a polynomial with m trailing zero coefficients is left out: it divides
// out of both sums, so the error is the same, but near the origin its powers of r would
// underflow both sums to nothing (r = 1e-198 has r³ below the doubles) and pass any point
// there as a root. The root 0 itself is exact where m > 0. An error whose sum of sizes
// fell below the normal numbers of Real is not trusted: infinity, for a caller that can
// decide it in a wider type.
template <typename Real, typename Coefficient>
Real BackwardError(const Coefficient* a, int n, double re, double im) {
  const bool factorAtOrigin = a[n] == 0;
  while (n > 0 && a[n] == 0) --n;
  if (re == 0.0 && im == 0.0) return factorAtOrigin ? 0 : 1;
  Real x = re;
  Real y = im;
  Real modulus = std::sqrt(x * x + y * y);
  const bool inverted = modulus > 1;
  if (inverted) {
    // 1/r = conj(r) / |r|^2.
    x = x / modulus / modulus;
    y = -y / modulus / modulus;
    modulus = 1 / modulus;
  }
  Real valueRe = 0;
  Real valueIm = 0;
  Real size = 0;
  for (int k = 0; k <= n; ++k) {
    const Real c = inverted ? a[n - k] : a[k];
    const Real nextRe = valueRe * x - valueIm * y + c;
    valueIm = valueRe * y + valueIm * x;
    valueRe = nextRe;
    size = size * modulus + std::fabs(c);
  }
  if (!(size >= std::numeric_limits<Real>::min())) return std::numeric_limits<Real>::infinity();
  // Divided first, so that the squares stay near 1.
  valueRe /= size;
  valueIm /= size;
  return std::sqrt(valueRe * valueRe + valueIm * valueIm);
}

// Below 2^500 a root's parts can be squared in double, and below 2^1000 twenty-one
// coefficients summed, without overflow.
constexpr double kSquarable = 0x1p500;
constexpr double kSummable = 0x1p1000;

// Whether every root passes the check. Evaluated in double the error errs by at most a few
// dozen rounding units, so a result below a tenth of the limit settles it; the others, and
// those that double cannot hold without overflow, are decided in long double, whose wider
// exponent holds every sum and square and whose rounding is too fine to matter. Neither
// raises the overflow flag that a response command watches. Coefficients in long double
// (those of an exactly formed polynomial) always take the long double path.
template <typename Coefficient>
bool AllAreRoots(const Coefficient* a, int n, const double* re, const double* im) {
  Coefficient largest = 0.0;
  for (int k = 0; k <= n; ++k) largest = std::max(largest, std::fabs(a[k]));
  for (int j = 0; j < n; ++j) {
    if constexpr (std::is_same_v<Coefficient, double>) {
      const bool fitsDouble =
          largest < kSummable && std::fabs(re[j]) < kSquarable && std::fabs(im[j]) < kSquarable;
      if (fitsDouble &&
          BackwardError<double>(a, n, re[j], im[j]) <= AcceptedRootBackwardError / 10) {
        continue;
      }
    }
    // Written so that a not-a-number error fails.
    if (!(BackwardError<long double>(a, n, re[j], im[j]) <= AcceptedRootBackwardError)) {
      return false;
    }
  }
  return true;
}

// Both checks: every root on its own, then the set as a whole.
template <typename Coefficient>
bool PassesChecks(const Coefficient* a, int n, const double* re, const double* im) {
  return AllAreRoots(a, n, re, im) && RootSetRebuildsPolynomial(a, n, re, im);
}

// One further try: the roots of a in the new variable, mapped back, into re and im when
// they all pass the check (and nothing written otherwise). The roots at the origin need no
// new variable: they come first, as the iteration puts them.
template <typename Coefficient>
bool SolveInNewVariable(const Coefficient* a, int degree, NewVariable next, double* re, double* im,
                        std::optional<long> givenExponent = std::nullopt) {
  // A coefficient that is not a finite number (a closed loop that overflowed) or a zero
  // leading one leaves nothing to scale.
  if (a[0] == 0.0 ||
      !std::all_of(a, a + degree + 1, [](Coefficient v) { return std::isfinite(v); })) {
    return false;
  }
  int m = degree;
  while (a[m] == 0.0) --m;
  if (m == 0) return false;
  const int originRoots = degree - m;
  // log2 of the geometric mean of the moduli of the other roots, |a[m] / a[0]|^(1/m); both
  // logarithms are finite for any finite non-zero double, so e stays within a few thousand.
  const double log2Mean = (std::log2(std::fabs(a[m])) - std::log2(std::fabs(a[0]))) / m;
  const bool inverted = next.variable == Variable::Inverted;
  const long e = givenExponent ? *givenExponent
                               : std::lround(inverted ? log2Mean + next.meanExponent
                                                      : log2Mean - next.meanExponent);

  // Coefficient j of the polynomial in z, highest power first: a[m-j]·2^(e·j) for z = 2^e/s
  // (the polynomial times (z/2^e)^m), a[j]·2^(-e·j) for z = s/2^e; both divided by the power
  // of two that brings the leading coefficient between 1 and 2.
  const int leadingExponent = std::ilogb(inverted ? a[m] : a[0]);
  std::vector<double> c(static_cast<std::size_t>(m) + 1);
  for (int j = 0; j <= m; ++j) {
    const Coefficient x = inverted ? a[m - j] : a[j];
    const long shift = (inverted ? e : -e) * j - leadingExponent;
    if (Overflows(x, shift)) return false;
    c[j] = static_cast<double>(std::ldexp(x, static_cast<int>(shift)));
  }
  if (c[m] == 0.0) return false;  // underflow would add roots at z = 0

  std::vector<double> zRe(m, 0.0);
  std::vector<double> zIm(m, 0.0);
  try {
    if (!FindPolynomialRoots(c.data(), m, zRe.data(), zIm.data()).AllOf(m)) return false;
  } catch (const RootFinderFault&) {
    return false;
  }

  std::vector<double> sRe(degree, 0.0);
  std::vector<double> sIm(degree, 0.0);
  for (int j = 0; j < m; ++j) {
    long double x = zRe[j];
    long double y = zIm[j];
    if (inverted) {
      // s = 2^e / conj(z) = 2^e·z / |z|^2: the set is the same, as the roots come in
      // conjugate pairs, and each pair keeps its positive imaginary part first.
      const long double norm = x * x + y * y;
      if (!(norm > 0.0L) || !std::isfinite(norm)) return false;
      x /= norm;
      y /= norm;
    }
    x = std::ldexp(x, static_cast<int>(e));
    y = std::ldexp(y, static_cast<int>(e));
    if (!(std::fabs(x) <= DBL_MAX) || !(std::fabs(y) <= DBL_MAX)) return false;
    sRe[originRoots + j] = static_cast<double>(x);
    sIm[originRoots + j] = static_cast<double>(y);
  }
  if (!PassesChecks(a, degree, sRe.data(), sIm.data())) return false;
  for (int j = 0; j < degree; ++j) {
    re[j] = sRe[j];
    im[j] = sIm[j];
  }
  return true;
}

// The prediction: a cluster of at least kHopelessClusterSize roots of about equal modulus
// 2^x with x at least kHopelessBase + kHopelessSpread / (roots in the cluster). The
// published shifts are taken on a circle that fits the smallest roots; once those are
// deflated, the cluster is left, and the shift meant for it takes the constant v = bnd
// where its circle needs bnd^2: off by the factor bnd itself, which past about 2^27 (half a
// double's 53 bits) leaves the shifts nearly equidistant from all the cluster's roots, so
// that no fixed-shift sequence settles: twenty attempts of up to 400 steps each fail
// before the iteration changes its shifts, and often the changed ones fail too. The more
// roots in the cluster, the sooner. Chosen on the closed loops of the examples and of
// thirty random transfer functions (orders 2 to 20) at every Very Coarse and Ultra Coarse
// gain up to the overflow, of either sign: of 117,000 steps with a cluster of five or
// more roots beyond 2^26, the published shifts solved 6,500 and failed on the others;
// the rule fires on 103 of the 6,500 and misses 2,500 of the others (at the edge, where
// the published shifts fail about half of the time), against 6,500 and none for a plain
// 2^26 and 380 and 2,000 for a plain 2^32.
constexpr int kHopelessClusterSize = 5;
constexpr double kHopelessBase = 29.0;
constexpr double kHopelessSpread = 32.0;

// log2 of the modulus the cluster keeps in the new variable (ScaleForCluster).
constexpr long kClusterLeftInZ = 20;

}  // namespace

// The moduli of the roots estimated by the Newton polygon of a (the upper convex hull of
// the points (j, log2 |coefficient of s^j|)): each edge from power j1 to j2 stands for
// j2 - j1 roots whose moduli lie near 2^(slope). Whether one of them is a cluster the
// published shifts are predicted to fail on.
std::optional<long> PublishedShiftsPredictedToFail(const double* a, int degree) {
  if (degree < kHopelessClusterSize) return std::nullopt;
  std::array<double, 32> height{};  // log2 |coefficient of s^j|
  std::array<int, 32> hull{};
  if (degree >= static_cast<int>(height.size())) return std::nullopt;
  int hullSize = 0;
  for (int j = 0; j <= degree; ++j) {
    const double c = a[degree - j];
    if (c == 0.0 || !std::isfinite(c)) continue;
    height[j] = std::log2(std::fabs(c));
    // Pop the points that lie on or under the chord to the new one.
    while (hullSize >= 2) {
      const int p = hull[hullSize - 2];
      const int q = hull[hullSize - 1];
      if ((height[q] - height[p]) * (j - p) > (height[j] - height[p]) * (q - p)) break;
      --hullSize;
    }
    hull[hullSize++] = j;
  }
  for (int h = 1; h < hullSize; ++h) {
    const int roots = hull[h] - hull[h - 1];
    const double log2Modulus = (height[hull[h - 1]] - height[hull[h]]) / roots;
    if (roots >= kHopelessClusterSize && log2Modulus >= kHopelessBase + kHopelessSpread / roots) {
      return std::lround(log2Modulus);
    }
  }
  return std::nullopt;
}

namespace {

// The exponent e of the variable z = s / 2^e for a cluster of modulus 2^cluster: the
// cluster at modulus 2^(cluster - e), the roots near 1 (a closed loop's other roots, near
// the zeros of N) at 2^-e, each near enough to 1 for the shifts to find it. In z the same
// failure waits on either side: the cluster beyond about 2^27, and the roots near 1 (a
// small cluster, once brought below about 2^-56, costs ninety times a normal call); so the
// cluster is brought no nearer than 2^20, and at most halfway.
long ScaleForCluster(long cluster) {
  return cluster - std::min(kClusterLeftInZ, cluster / 2);
}

// The further tries, in order, on the polynomial as given; whether one passed.
template <typename Coefficient>
bool SolveInNewVariables(const Coefficient* given, int degree, double* realParts,
                         double* imagParts) {
  for (const NewVariable next : kFurtherTries) {
    if (SolveInNewVariable(given, degree, next, realParts, imagParts)) return true;
  }
  return false;
}

// The first try on the polynomial as rounded to double, every check and further try on
// the polynomial as given (the same, or its exact form in long double). Where the first try
// is predicted to fail, the further tries come first, and the first try only after them: a
// step whose first try does fail ends with the roots it would end with without the
// prediction, found without the cost of the failing shifts.
template <typename Coefficient>
FoundRoots FindAllRoots(const double* rounded, const Coefficient* given, int degree,
                        double* realParts, double* imagParts, FirstTryPrediction prediction) {
  const FoundRoots all{.count = degree};
  const std::optional<long> cluster =
      prediction == FirstTryPrediction::ScaleWherePredictedToFail && rounded[0] != 0.0
          ? PublishedShiftsPredictedToFail(rounded, degree)
          : std::nullopt;
  const bool predictedToFail = cluster.has_value();
  if (predictedToFail && SolveInNewVariable(given, degree, {Variable::Scaled, 0}, realParts,
                                            imagParts, ScaleForCluster(*cluster))) {
    return all;
  }
  if (predictedToFail && SolveInNewVariables(given, degree, realParts, imagParts)) return all;
  const FoundRoots found = FindPolynomialRoots(rounded, degree, realParts, imagParts);
  if (found.zeroLeadingCoefficient) return found;
  if (found.count == degree && PassesChecks(given, degree, realParts, imagParts)) return all;
  if (!predictedToFail && SolveInNewVariables(given, degree, realParts, imagParts)) return all;
  return {.count = found.count < degree ? found.count : 0};
}

}  // namespace

FoundRoots FindAllPolynomialRoots(const double* coefficients, int degree, double* realParts,
                                  double* imagParts) {
  return FindAllPolynomialRootsWith(FirstTryPrediction::ScaleWherePredictedToFail, coefficients,
                                    degree, realParts, imagParts);
}

FoundRoots FindAllPolynomialRootsWith(FirstTryPrediction prediction, const double* coefficients,
                                      int degree, double* realParts, double* imagParts) {
  return FindAllRoots(coefficients, coefficients, degree, realParts, imagParts, prediction);
}

bool RootsPassChecks(const double* a, int degree, const double* re, const double* im) {
  return PassesChecks(a, degree, re, im);
}

bool RootsPassChecks(const long double* a, int degree, const double* re, const double* im) {
  return PassesChecks(a, degree, re, im);
}

FoundRoots FindAllPolynomialRootsOfExactForm(const double* rounded, const long double* exact,
                                             int degree, double* realParts, double* imagParts,
                                             FirstTryPrediction prediction) {
  return FindAllRoots(rounded, exact, degree, realParts, imagParts, prediction);
}

}  // namespace vireo
