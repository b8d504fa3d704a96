/*
 * Turns the loop on the imaginary axis into real polynomials in ω, isolates their real roots and
 * works out the margins at those roots in ball arithmetic. ComputeMargins builds one LoopOnAxis,
 * refuses the two cases without isolated crossovers, then hands the roots of C to
 * AddPhaseCrossovers and those of K²·|N|² - |D|² one by one to AddGainCrossover. Both append to
 * the same Margins and keep its summary figures at the smallest found so far. Which case a root
 * belongs to is decided by exact signs; balls only supply the values.
 */
#include "bode/margins.h"

#include <acb.h>
#include <arb.h>

#include <algorithm>
#include <cmath>

#include "exact/arb_values.h"
#include "exact/exact_polynomial.h"
#include "exact/real_roots.h"
#include "exact/root_location.h"
#include "stability/ray_conditions.h"

namespace vireo {

namespace {

// L(jω) = K·N(jω)/D(jω) = K·(G - jC)/|D|² in the terms of the locus condition on the
// imaginary axis (ray_conditions.h): G + jC = D·conj N, so N·conj D = G - jC.
struct LoopOnAxis {
  // Holds G and C without the gain: whoever evaluates them has to multiply by K and mind its sign.
  RayConditions axis;
  ExactPolynomial denominatorSize;  // |D(jω)|²
  double gain = 0.0;

  void Evaluate(arb_t g, arb_t c, arb_t dSize, arb_srcptr omega, slong precision) const {
    axis.real.EvaluateBall(g, omega, precision);
    axis.crossing.EvaluateBall(c, omega, precision);
    denominatorSize.EvaluateBall(dSize, omega, precision);
  }
};

// Where L(jω) is real (C = 0) and negative (K·G < 0), with D(jω) ≠ 0: 20·log10(|D|²/|K·G|).
void AddPhaseCrossovers(const LoopOnAxis& loop, Margins& margins) {
  const RayConditions& axis = loop.axis;
  const ExactPolynomial omega = ExactPolynomial::Monomial(1);
  for (const RealRoot& root : RealRootsOf(axis.crossing)) {
    // The roots cover the whole real line, so mirrored negative frequencies are dropped while ω =
    // 0 stays. Where D is 0, G is 0 too, and the quotient below would be 0/0.
    if (root.SignOf(omega) < 0 || root.SignOf(loop.denominatorSize) == 0) continue;
    const int gSign = root.SignOf(axis.real);
    // K and G must have opposite signs: K = -2 with G > 0 counts, and K = 0 gives a product of 0,
    // so no crossover.
    if (!(gSign * (loop.gain > 0.0 ? 1 : loop.gain < 0.0 ? -1 : 0) < 0)) continue;
    const ExactPolynomial kg = axis.real.Times(loop.gain);
    // For |D|² = 4 and K·G = -2 the quotient is 2, a margin of 6.02 dB. When |L| is 1 the
    // logarithm is exactly 0, which a ball can only straddle, so the second function settles that
    // case by an exact sign.
    const double margin = root.NearestOf(
        [&](arb_ptr out, arb_srcptr x, slong precision) {
          ArbValue g, c, dSize, ten;
          loop.Evaluate(g.v, c.v, dSize.v, x, precision);
          // C is 0 at this root, so its ball is free to carry the gain.
          arb_set_d(c.v, loop.gain);
          arb_mul(g.v, g.v, c.v, precision);
          arb_abs(g.v, g.v);
          arb_div(out, dSize.v, g.v, precision);
          arb_log(out, out, precision);
          arb_set_si(ten.v, 10);
          arb_log(ten.v, ten.v, precision);
          arb_div(out, out, ten.v, precision);
          arb_mul_si(out, out, 20, precision);
        },
        // |L| = 1 exactly where K²·G² = |D|⁴.
        [&] { return root.SignOf(kg * kg - loop.denominatorSize * loop.denominatorSize) == 0; });
    const PhaseCrossover crossover{root.Nearest(), margin, root.NearestHertz()};
    margins.phaseCrossovers.push_back(crossover);
    // Compared by size, so -3 dB displaces 5 dB; on a tie the crossover met first stays.
    if (!margins.gainMarginDb || std::fabs(margin) < std::fabs(*margins.gainMarginDb)) {
      margins.gainMarginDb = margin;
      margins.gainMarginRadPerSecond = crossover.radPerSecond;
      margins.gainMarginHertz = crossover.hertz;
    }
  }
}

// The phase margin 180° + arg L(jω) within (-180°, 180°] is arg(-L) = arg(-K·G + jK·C); and
// the delay margin, that angle taken in [0, 2π), over ω. Where C = 0 as well, -L is real:
// the margin is exactly 0° (L = -1) or 180° (L = 1).
void AddGainCrossover(const LoopOnAxis& loop, const RealRoot& root, Margins& margins) {
  const RayConditions& axis = loop.axis;
  const double w = root.Nearest();
  GainCrossover crossover{w, 0.0, std::nullopt, root.NearestHertz()};
  // Decided exactly because with C = 0 the ball of the imaginary part straddles 0, and near the
  // negative real axis the angle could then be either +π or -π.
  const bool real = root.SignOf(axis.crossing) == 0;
  // The angle of -L in radians, into `out`.
  const auto angle = [&](arb_ptr out, arb_srcptr x, slong precision) {
    ArbValue g, c, dSize, k;
    loop.Evaluate(g.v, c.v, dSize.v, x, precision);
    // The positive divisor |D|² does not turn the angle and is left out. K = 1, G = -1, C = 1
    // gives 1 + j, an angle of 45°.
    arb_set_d(k.v, -loop.gain);
    acb_t minusL;
    acb_init(minusL);
    arb_mul(acb_realref(minusL), g.v, k.v, precision);
    arb_neg(k.v, k.v);
    arb_mul(acb_imagref(minusL), c.v, k.v, precision);
    acb_arg(out, minusL, precision);
    acb_clear(minusL);
  };
  const auto toDegrees = [](arb_ptr out, arb_srcptr radians, slong precision) {
    ArbValue pi;
    arb_const_pi(pi.v, precision);
    arb_mul_si(out, radians, 180, precision);
    arb_div(out, out, pi.v, precision);
  };
  if (real) {
    const bool minusOne = root.SignOf(axis.real) * (loop.gain > 0.0 ? 1 : -1) < 0;
    crossover.phaseMarginDegrees = minusOne ? 0.0 : 180.0;
  } else {
    crossover.phaseMarginDegrees = root.NearestOf([&](arb_ptr out, arb_srcptr x, slong precision) {
      angle(out, x, precision);
      toDegrees(out, out, precision);
    });
  }
  // This test also keeps the divisions by ω below away from 0.
  if (root.SignOf(ExactPolynomial::Monomial(1)) > 0) {
    if (real) {
      // For L = 1 the angle is exactly π: at 2 rad/s the delay is π/2 = 1.571 s.
      crossover.delayMarginSeconds =
          crossover.phaseMarginDegrees == 0.0
              ? 0.0
              : root.NearestOf([&](arb_ptr out, arb_srcptr x, slong precision) {
                  arb_const_pi(out, precision);
                  arb_div(out, out, x, precision);
                });
    } else {
      crossover.delayMarginSeconds =
          root.NearestOf([&](arb_ptr out, arb_srcptr x, slong precision) {
            angle(out, x, precision);
            // An angle of -90° at 1 rad/s becomes 270°, a delay of 4.712 s, since a delay can only
            // turn L clockwise.
            if (!arb_is_nonnegative(out)) {
              ArbValue turn;
              arb_const_pi(turn.v, precision);
              arb_mul_2exp_si(turn.v, turn.v, 1);
              // An angle of either sign cannot be turned into [0, 2π): the ball still straddles 0.
              if (arb_is_negative(out)) {
                arb_add(out, out, turn.v, precision);
              } else {
                arb_indeterminate(out);
                return;
              }
            }
            arb_div(out, out, x, precision);
          });
    }
    // Both branches above have set the delay, and it is never negative, so it is compared without
    // taking its size.
    if (!margins.delayMarginSeconds ||
        *crossover.delayMarginSeconds < *margins.delayMarginSeconds) {
      margins.delayMarginSeconds = crossover.delayMarginSeconds;
    }
  }
  margins.gainCrossovers.push_back(crossover);
  if (!margins.phaseMarginDegrees ||
      std::fabs(crossover.phaseMarginDegrees) < std::fabs(*margins.phaseMarginDegrees)) {
    margins.phaseMarginDegrees = crossover.phaseMarginDegrees;
    margins.phaseMarginRadPerSecond = w;
    margins.phaseMarginHertz = crossover.hertz;
  }
}

}  // namespace

Margins ComputeMargins(const Polynomial& numerator, const Polynomial& denominator, double gain) {
  Margins margins;
  const ExactPolynomial d = ExactPolynomialOf(denominator);
  const PartsOnRay dOnAxis = SplitOnImaginaryAxis(d);
  const LoopOnAxis loop{ConditionsOnRay(ExactPolynomialOf(numerator), d, 0.0),
                        dOnAxis.real * dOnAxis.real + dOnAxis.imaginary * dOnAxis.imaginary, gain};
  // Tested before any roots are asked for, since a zero polynomial vanishes everywhere. L = 1/s²
  // is such a loop: L(jω) = -1/ω².
  if (loop.axis.crossing.IsZero()) {
    throw CertificationFailure(
        "the Phase Crossovers: L(j\u03C9) Is Real at Every Frequency, as GH(-s) = GH(s)");
  }
  AddPhaseCrossovers(loop, margins);

  // Gain crossovers: K²·|N(jω)|² - |D(jω)|² = 0 at ω >= 0, each distinct root once.
  const ExactPolynomial unitMagnitude =
      loop.axis.size.Times(gain).Times(gain) - loop.denominatorSize;
  // An all-pass loop ends here: (s - 1)/(s + 1) at K = 1 has 1 + ω² in both terms.
  if (unitMagnitude.IsZero()) {
    throw CertificationFailure("the Gain Crossovers: |L(j\u03C9)| = 1 at Every Frequency");
  }
  for (const RealRoot& root : RealRootsOf(unitMagnitude)) {
    if (root.SignOf(ExactPolynomial::Monomial(1)) < 0) continue;
    AddGainCrossover(loop, root, margins);
  }
  const auto byFrequency = [](const auto& a, const auto& b) {
    return a.radPerSecond < b.radPerSecond;
  };
  // The summary figures are copies of values, not positions in the lists, so sorting afterwards
  // leaves them valid.
  std::sort(margins.phaseCrossovers.begin(), margins.phaseCrossovers.end(), byFrequency);
  std::sort(margins.gainCrossovers.begin(), margins.gainCrossovers.end(), byFrequency);
  return margins;
}

}  // namespace vireo
