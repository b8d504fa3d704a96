#include "exact/real_roots.h"

#include <acb.h>
#include <arb_fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <algorithm>
#include <cmath>

#include "exact/arb_values.h"
#include "exact/exact_number.h"
#include "exact/root_inclusion.h"
#include "exact/squarefree.h"
#include "roots/root_finder_rescale.h"

namespace vireo {

namespace {

// Precision, in bits, that every refinement starts from, and the budget beyond which an
// undecided question is refused. A root that is an exact tie between two doubles is the
// only figure that can reach the budget: it is then rounded from its midpoint.
constexpr slong StartPrecision = 64;
constexpr slong PrecisionBudget = 1 << 14;

}  // namespace

CertificationFailure::CertificationFailure(const std::string& question)
    : error_(UserError::Coded(3009, "The Exact Analysis Could Not Decide " + question +
                                        ".\nScale the Coefficients.")) {}

// The interval [lo, hi] holds the root and no other root of `factor`, which has it as a
// simple root; either lo = hi is the root itself, or factor is nonzero at both ends, with
// opposite signs. Refinement narrows the interval in place: a root is shared by every
// question asked of it.
struct RootIsolation {
  // Shared by the roots of one polynomial.
  struct Form {
    explicit Form(ExactPolynomial f) : factor(std::move(f)) {}
    ExactPolynomial factor;
    // The factor's integer numerator and its derivative in ball arithmetic at
    // `ballPrecision`, made when first evaluated there: a positive multiple of the factor and
    // of its slope, whose quotient (all a Newton step needs) is the factor's.
    mutable ArbPolynomial ballFactor, ballSlope;
    mutable slong ballPrecision = 0;

    // A positive multiple of factor(x) alone, and the same multiple of factor'(x).
    void EvaluateValue(arb_t value, const arb_t x, slong precision) const {
      Build(precision);
      arb_poly_evaluate(value, ballFactor.v, x, precision);
    }
    void EvaluateSlope(arb_t derivative, const arb_t x, slong precision) const {
      Build(precision);
      arb_poly_evaluate(derivative, ballSlope.v, x, precision);
    }
    void Build(slong precision) const {
      if (precision != ballPrecision) {
        const slong length = fmpq_poly_length(factor.Raw());
        arb_poly_fit_length(ballFactor.v, length);
        for (slong k = 0; k < length; ++k) {
          arb_set_round_fmpz(ballFactor.v->coeffs + k, fmpq_poly_numref(factor.Raw()) + k,
                             precision);
        }
        _arb_poly_set_length(ballFactor.v, length);
        _arb_poly_normalise(ballFactor.v);
        arb_poly_derivative(ballSlope.v, ballFactor.v, precision);
        ballPrecision = precision;
      }
    }
  };
  std::shared_ptr<const Form> form;
  const ExactPolynomial& factor() const { return form->factor; }
  ArfValue lo, hi;
  // Of factor at lo, found when a bisection first needs it; 0 when lo = hi.
  int signAtLo = 0;
  bool signKnown = false;

  // The sign of factor at x, exactly; first in ball arithmetic from `from` bits (a point
  // close to the root needs about as many bits as it lies close).
  int SignAt(const arf_t x, slong from = StartPrecision) {
    ArbValue point, value;
    arb_set_arf(point.v, x);
    for (slong precision = from; precision <= 4 * from; precision *= 2) {
      form->EvaluateValue(value.v, point.v, precision);
      if (arb_is_positive(value.v)) return 1;
      if (arb_is_negative(value.v)) return -1;
    }
    ExactRational exact;
    arf_get_fmpq(exact.Raw(), x);
    return factor().SignAt(exact.Raw());
  }

  bool IsPoint() const { return arf_equal(lo.v, hi.v) != 0; }

  // Narrows the interval to a relative width of about 2^-bits: interval Newton steps, or a
  // bisection where a step cannot narrow it.
  void Refine(slong bits) {
    const slong precision = bits + 32;
    for (int round = 0; round < 4 * bits && !IsPoint() && !NarrowEnough(bits); ++round) {
      ArfValue mid;
      arf_add(mid.v, lo.v, hi.v, ARF_PREC_EXACT, ARF_RND_DOWN);
      arf_mul_2exp_si(mid.v, mid.v, -1);
      if (NewtonStep(mid.v, precision)) continue;
      if (!signKnown) {
        signAtLo = SignAt(lo.v);
        signKnown = true;
        if (signAtLo == 0) {  // the root is the end itself
          arf_set(hi.v, lo.v);
          return;
        }
      }
      const int s = SignAt(mid.v);
      if (s == 0) {
        arf_set(lo.v, mid.v);
        arf_set(hi.v, mid.v);
        signAtLo = 0;
      } else if (s == signAtLo) {
        arf_swap(lo.v, mid.v);
      } else {
        arf_swap(hi.v, mid.v);
      }
    }
  }

  bool NarrowEnough(slong bits) const {
    ArfValue width, size;
    arf_sub(width.v, hi.v, lo.v, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_abs(size.v, lo.v);
    if (arf_cmpabs(size.v, hi.v) < 0) arf_abs(size.v, hi.v);
    arf_mul_2exp_si(size.v, size.v, -bits);
    return arf_cmp(width.v, size.v) <= 0 || arf_is_zero(width.v);
  }

  // One step of the interval Newton method: every root of the factor in X = [lo, hi] lies in
  // N = m - f(m)/f'(X) for the midpoint m, so X ∩ N still holds the root; f'(X) must keep
  // clear of 0. From an interval of double width the step gives about the working precision.
  bool NewtonStep(const arf_t start, slong precision) {
    ArbValue m, value, interval, slope, step;
    arb_set_arf(m.v, start);
    form->EvaluateValue(value.v, m.v, precision);
    if (arb_is_zero(value.v)) {
      arf_set(lo.v, start);
      arf_set(hi.v, start);
      signAtLo = 0;
      signKnown = true;
      return true;
    }
    Ball(interval.v, precision);
    form->EvaluateSlope(slope.v, interval.v, precision);
    if (arb_contains_zero(slope.v)) return false;
    arb_div(step.v, value.v, slope.v, precision);
    arb_sub(m.v, m.v, step.v, precision);
    ArfValue a, b, width, before;
    arb_get_lbound_arf(a.v, m.v, ARF_PREC_EXACT);
    arb_get_ubound_arf(b.v, m.v, ARF_PREC_EXACT);
    if (arf_cmp(a.v, lo.v) < 0) arf_set(a.v, lo.v);
    if (arf_cmp(b.v, hi.v) > 0) arf_set(b.v, hi.v);
    if (arf_cmp(a.v, b.v) > 0) return false;
    // A step that does not halve the interval leaves the work to the bisection.
    arf_sub(width.v, b.v, a.v, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_sub(before.v, hi.v, lo.v, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(before.v, before.v, -1);
    if (arf_cmp(width.v, before.v) > 0) return false;
    arf_swap(lo.v, a.v);
    arf_swap(hi.v, b.v);
    signKnown = false;
    return true;
  }

  void Ball(arb_t x, slong precision) const { arb_set_interval_arf(x, lo.v, hi.v, precision); }
};

namespace {

double Rounded(const arf_t x) {
  return arf_get_d(x, ARF_RND_NEAR);
}

bool RoundsToOne(const arb_t y, double& value) {
  if (!arb_is_finite(y)) return false;
  ArfValue low, high;
  // The ends exactly: rounded outward first, they could straddle a tie the ball clears.
  arb_get_lbound_arf(low.v, y, ARF_PREC_EXACT);
  arb_get_ubound_arf(high.v, y, ARF_PREC_EXACT);
  const double a = Rounded(low.v);
  const double b = Rounded(high.v);
  if (a != b) return false;
  value = a + 0.0;
  return true;
}

using Form = std::shared_ptr<const RootIsolation::Form>;

Form FormOf(const ExactPolynomial& factor) {
  return std::make_shared<const RootIsolation::Form>(factor);
}

std::shared_ptr<RootIsolation> IsolationOf(const Form& form, const arb_t interval) {
  auto isolation = std::make_shared<RootIsolation>();
  isolation->form = form;
  arb_get_lbound_arf(isolation->lo.v, interval, ARF_PREC_EXACT);
  arb_get_ubound_arf(isolation->hi.v, interval, ARF_PREC_EXACT);
  return isolation;
}

// Every root of p simple and real ones proved so by the fast check, or nothing.
bool IsolateQuickly(const ExactPolynomial& p, std::vector<RealRoot>& roots) {
  std::vector<double> rounded;
  if (!p.ToDoubles(rounded)) return false;
  const auto discs = IsolatingDiscsOfTheRootFinder(rounded);
  if (!discs) return false;
  const Form form = FormOf(p);
  for (const InclusionDisc& disc : *discs) {
    if (disc.centre.imag() != 0.0) continue;
    ArbValue interval;
    arb_set_d(interval.v, disc.centre.real());
    mag_set_d(arb_radref(interval.v), disc.radius);
    roots.emplace_back(IsolationOf(form, interval.v), 1);
  }
  return true;
}

void IsolateExactly(const ExactPolynomial& p, std::vector<RealRoot>& roots) {
  for (const SquarefreeFactor& factor : SquarefreeFactors(p)) {
    const slong degree = fmpz_poly_degree(factor.integer.v);
    acb_ptr complexRoots = _acb_vec_init(degree);
    arb_fmpz_poly_complex_roots(complexRoots, factor.integer.v, 0, 64);
    const Form form = FormOf(factor.exact);
    for (slong i = 0; i < degree; ++i) {
      // The real roots come first, with their imaginary parts exactly 0.
      if (!arb_is_zero(acb_imagref(complexRoots + i))) break;
      roots.emplace_back(IsolationOf(form, acb_realref(complexRoots + i)), factor.multiplicity);
    }
    _acb_vec_clear(complexRoots, degree);
  }
}

}  // namespace

RealRoot::RealRoot(std::shared_ptr<RootIsolation> isolation, int multiplicity)
    : isolation_(std::move(isolation)), multiplicity_(multiplicity) {}

double RealRoot::Nearest() const {
  RootIsolation& r = *isolation_;
  for (slong bits = StartPrecision;; bits *= 2) {
    const double a = Rounded(r.lo.v);
    if (r.IsPoint() || a == Rounded(r.hi.v)) return a + 0.0;
    if (bits > PrecisionBudget) {
      ArfValue mid;
      arf_add(mid.v, r.lo.v, r.hi.v, ARF_PREC_EXACT, ARF_RND_DOWN);
      arf_mul_2exp_si(mid.v, mid.v, -1);
      return Rounded(mid.v);
    }
    r.Refine(bits);
  }
}

int RealRoot::SignOf(const ExactPolynomial& q) const {
  RootIsolation& r = *isolation_;
  if (q.IsZero()) return 0;
  bool zeroTested = false;
  for (slong bits = StartPrecision;; bits *= 2) {
    if (r.IsPoint()) {
      ExactRational x;
      arf_get_fmpq(x.Raw(), r.lo.v);
      return q.SignAt(x.Raw());
    }
    ArbValue x, y;
    r.Ball(x.v, bits + 32);
    q.EvaluateBallScaled(y.v, x.v, bits + 32);
    if (arb_is_positive(y.v)) return 1;
    if (arb_is_negative(y.v)) return -1;
    if (!zeroTested) {
      // q vanishes at the root exactly when gcd(q, factor) has a root in the interval: it
      // divides the squarefree factor, so it changes sign there if it has one.
      zeroTested = true;
      const ExactPolynomial g = Gcd(q, r.factor());
      if (g.Degree() >= 1) {
        // (The ends are no roots of the factor: it changes sign between them.)
        if (!r.signKnown) {
          r.signAtLo = r.SignAt(r.lo.v);
          r.signKnown = true;
          if (r.signAtLo == 0) {
            arf_set(r.hi.v, r.lo.v);
            continue;
          }
          if (r.SignAt(r.hi.v) == 0) {
            arf_set(r.lo.v, r.hi.v);
            r.signAtLo = 0;
            continue;
          }
        }
        ExactRational a, b;
        arf_get_fmpq(a.Raw(), r.lo.v);
        arf_get_fmpq(b.Raw(), r.hi.v);
        if (g.SignAt(a.Raw()) != g.SignAt(b.Raw())) return 0;
      }
    }
    if (bits > PrecisionBudget) throw CertificationFailure("the Sign of an Expression at a Root");
    r.Refine(bits);
  }
}

double RealRoot::NearestOf(const BallFunction& f, const std::function<bool()>& isZero) const {
  RootIsolation& r = *isolation_;
  bool zeroTested = false;
  for (slong bits = StartPrecision;; bits *= 2) {
    // The root first to about the precision of the figure: a wider interval only widens it.
    r.Refine(bits);
    ArbValue x, y;
    r.Ball(x.v, bits + 32);
    f(y.v, x.v, bits + 32);
    double value = 0.0;
    if (RoundsToOne(y.v, value)) return value;
    if (isZero && !zeroTested && arb_contains_zero(y.v)) {
      zeroTested = true;
      if (isZero()) return 0.0;
    }
    if (bits > PrecisionBudget) {
      if (!arb_is_finite(y.v)) throw CertificationFailure("a Figure at a Root");
      return arf_get_d(arb_midref(y.v), ARF_RND_NEAR) + 0.0;
    }
  }
}

double RealRoot::NearestHertz() const {
  return NearestOf([](arb_ptr out, arb_srcptr x, slong precision) {
    arb_const_pi(out, precision);
    arb_mul_2exp_si(out, out, 1);
    arb_div(out, x, out, precision);
  });
}

double RealRoot::NearestRatio(const ExactPolynomial& num, const ExactPolynomial& den) const {
  return NearestOf(
      [&](arb_ptr out, arb_srcptr x, slong precision) {
        ArbValue n, d;
        num.EvaluateBall(n.v, x, precision);
        den.EvaluateBall(d.v, x, precision);
        arb_div(out, n.v, d.v, precision);
      },
      [&] { return SignOf(num) == 0; });
}

bool RealRoot::Below(const RealRoot& other) const {
  RootIsolation& a = *isolation_;
  RootIsolation& b = *other.isolation_;
  for (slong bits = StartPrecision;; bits *= 2) {
    if (arf_cmp(a.hi.v, b.lo.v) < 0) return true;
    if (arf_cmp(b.hi.v, a.lo.v) < 0) return false;
    if (a.IsPoint() && b.IsPoint()) return false;  // the same point
    if (bits > PrecisionBudget) throw CertificationFailure("the Order of Two Roots");
    a.Refine(bits);
    b.Refine(bits);
  }
}

std::vector<RealRoot> RealRootsOf(const ExactPolynomial& p) {
  std::vector<RealRoot> roots;
  // The roots at the origin, s^m, come off exactly first: they are common (integrators, the
  // odd crossing conditions) and the fast check cannot tell a multiple root.
  int atOrigin = 0;
  while (atOrigin <= p.Degree() && fmpz_is_zero(fmpq_poly_numref(p.Raw()) + atOrigin)) {
    ++atOrigin;
  }
  ExactPolynomial rest = p;
  if (atOrigin > 0) {
    rest = p.DividedBy(ExactPolynomial::Monomial(atOrigin));
    ArbValue origin;
    roots.emplace_back(IsolationOf(FormOf(ExactPolynomial::Monomial(1)), origin.v), atOrigin);
  }
  if (rest.Degree() >= 1) {
    std::vector<RealRoot> others;
    if (!IsolateQuickly(rest, others)) {
      others.clear();
      IsolateExactly(rest, others);
    }
    roots.insert(roots.end(), others.begin(), others.end());
  }
  std::sort(roots.begin(), roots.end(),
            [](const RealRoot& a, const RealRoot& b) { return a.Below(b); });
  return roots;
}

int CountDistinctRealRoots(const ExactPolynomial& p) {
  int count = 0;
  for (const SquarefreeFactor& factor : SquarefreeFactors(p)) {
    count += static_cast<int>(fmpz_poly_num_real_roots(factor.integer.v));
  }
  return count;
}

}  // namespace vireo
