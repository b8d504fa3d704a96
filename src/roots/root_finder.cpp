#include "roots/root_finder.h"

#include "roots/root_finder_polish.h"

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

// The three-stage Jenkins–Traub iteration for real polynomials, after the published
// routine (ACM TOMS Algorithm 493): the routines below keep its names (fxshfr, quadit,
// realit, calcsc, nextk, newest, quadsd, quad) and its order of operations, so that each
// can be read side by side with the original. Indices are 0-based here: p[0] is the
// leading coefficient and p[n] the constant term of the current (deflated) polynomial.

namespace vireo {

const char* RootFinderFault::what() const noexcept {
  return code_ == ScalingExponentCode ? "floating-point fault in the scaling exponent"
                                      : "floating-point fault in the root-modulus bound";
}

namespace {

constexpr double kBase = 2.0;
constexpr double kEta = 2.22e-16;  // relative machine precision
constexpr double kInfin = 3.4e38;  // largest magnitude considered
constexpr double kSmalno = 1.2e-38;
constexpr double kLo = kSmalno / kEta;  // scaling threshold
constexpr double kDegreesToRadians = 0.017453293;
constexpr double kRotationDegrees = 94.0;  // shift direction turns by this between attempts
constexpr int kShiftAttempts = 20;
constexpr int kBoundNewtonSteps = 100;  // far more than a bound in the normal range needs

constexpr int kFaultFlags = FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID;

// Puts the caller's sticky flags back when a call ends, however it ends: the guards clear
// them, and a caller watching the flags over a region of its own must not lose them.
// They are saved only before the first guard, so a call that never reaches one (degree 2
// or less) pays nothing, and put back only when they changed: writing the flags rewrites
// the whole x87 environment, which costs far more than reading them, and the sweep calls
// the root finder tens of thousands of times with no flag raised.
class CallerFlags {
 public:
  CallerFlags() = default;
  CallerFlags(const CallerFlags&) = delete;
  CallerFlags& operator=(const CallerFlags&) = delete;
  ~CallerFlags() {
    if (saved_ && std::fetestexcept(kFaultFlags) != raised_) {
      std::fesetexceptflag(&flags_, kFaultFlags);
    }
  }

  void Save() {
    if (saved_) return;
    std::fegetexceptflag(&flags_, kFaultFlags);
    raised_ = std::fetestexcept(kFaultFlags);
    saved_ = true;
  }

 private:
  bool saved_ = false;
  int raised_ = 0;
  std::fexcept_t flags_{};
};

// One of the two guarded computations: the sticky flags are cleared before it and tested
// right after it, and a raised flag becomes a RootFinderFault. They are cleared only when
// one is raised, as reading them is cheap and clearing them is not. The operands go
// through volatile variables so that the compiler keeps the arithmetic between the clear
// and the test.
class FaultGuard {
 public:
  FaultGuard(int code, CallerFlags& callerFlags) : code_(code) {
    callerFlags.Save();
    if (std::fetestexcept(kFaultFlags) != 0) std::feclearexcept(kFaultFlags);
  }

  void Check() const {
    if (std::fetestexcept(kFaultFlags) != 0) throw RootFinderFault(code_);
  }

 private:
  int code_;
};

enum class ScalarType { DividedByC = 1, DividedByD = 2, AlmostFactor = 3 };

// The constant term v of a stage-2 shift quadratic s^2 + u s + v for a shift of modulus
// bnd: bnd as in the published routine, or bnd^2.
enum class ShiftConstant { Published, Squared };

// Zeros of a·z² + b1·z + c. The larger real zero comes from the quadratic formula with
// the discriminant formed without overflow, the smaller from the product c/a; complex
// zeros come with the positive imaginary part first.
template <typename Real>
void QuadIn(Real a, Real b1, Real c, Real& sr, Real& si, Real& lr, Real& li) {
  if (a == 0) {
    sr = b1 != 0 ? -c / b1 : 0;
    lr = 0;
    si = 0;
    li = 0;
    return;
  }
  if (c == 0) {
    sr = 0;
    lr = -b1 / a;
    si = 0;
    li = 0;
    return;
  }
  const Real b = b1 / 2;
  Real e = 0;
  Real d = 0;
  if (std::fabs(b) < std::fabs(c)) {
    e = c < 0 ? -a : a;
    e = b * (b / std::fabs(c)) - e;
    d = std::sqrt(std::fabs(e)) * std::sqrt(std::fabs(c));
  } else {
    e = 1 - (a / b) * (c / b);
    d = std::sqrt(std::fabs(e)) * std::fabs(b);
  }
  if (e < 0) {
    sr = -b / a;
    lr = sr;
    si = std::fabs(d / a);
    li = -si;
    return;
  }
  if (b >= 0) d = -d;
  lr = (-b + d) / a;
  sr = lr != 0 ? (c / lr) / a : 0;
  si = 0;
  li = 0;
}

bool AllFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double x) { return std::isfinite(x); });
}

// In double as published, except where that overflows with finite coefficients: a/b when b
// is denormal (z² + 1e-310·z + 5e-324), or b/|c| when c is. The zeros are representable
// all the same, and long double, whose exponent reaches far beyond double's, finds them.
void Quad(double a, double b1, double c, double& sr, double& si, double& lr, double& li) {
  QuadIn(a, b1, c, sr, si, lr, li);
  if (AllFinite({sr, si, lr, li}) || !AllFinite({a, b1, c})) return;
  long double wide[4];
  QuadIn<long double>(a, b1, c, wide[0], wide[1], wide[2], wide[3]);
  sr = static_cast<double>(wide[0]);
  si = static_cast<double>(wide[1]);
  lr = static_cast<double>(wide[2]);
  li = static_cast<double>(wide[3]);
}

// Divides the count coefficients of p by z² + u·z + v: quotient into q, remainder
// b·(z + u) + a.
void Quadsd(int count, double u, double v, const double* p, double* q, double& a, double& b) {
  b = p[0];
  q[0] = b;
  a = p[1] - u * b;
  q[1] = a;
  for (int i = 2; i < count; ++i) {
    const double c = p[i] - u * a - v * b;
    q[i] = c;
    b = a;
    a = c;
  }
}

// The working state of one call: the polynomial being deflated, the K polynomials and
// the scalars the published routines share.
class Rpoly {
 public:
  Rpoly(const double* coefficients, int degree, double* realParts, double* imagParts,
        CallerFlags& callerFlags)
      : callerFlags_(callerFlags),
        op_(coefficients),
        degree_(degree),
        zeror_(realParts),
        zeroi_(imagParts),
        storage_(9 * static_cast<std::size_t>(degree + 1), 0.0),
        p_(Array(0)),
        qp_(Array(1)),
        k_(Array(2)),
        qk_(Array(3)),
        svk_(Array(4)),
        temp_(Array(5)),
        pt_(Array(6)),
        deliveredRoots_(Array(7)) {}

  FoundRoots Run();
  // Refines the roots the iteration delivered after the roots at the origin.
  void Polish(const FoundRoots& found);

 private:
  double* Array(int index) {
    return storage_.data() + static_cast<std::size_t>(index) * (degree_ + 1);
  }

  void Scale();
  double LowerBound();
  void NoShiftSteps();
  int StageTwo(double bnd);
  int ShiftAttempts(double bnd, ShiftConstant constant);
  int Fxshfr(int l2);
  int Quadit(double uu, double vv);
  int Realit(double& sss, bool& cluster);
  ScalarType Calcsc();
  void Nextk(ScalarType type);
  void Newest(ScalarType type, double& uu, double& vv);

  CallerFlags& callerFlags_;
  const double* op_;
  int degree_;
  double* zeror_;
  double* zeroi_;
  std::vector<double> storage_;
  double* p_;
  double* qp_;
  double* k_;
  double* qk_;
  double* svk_;
  double* temp_;            // stage 1's K, restored before every new shift
  double* pt_;              // coefficient moduli for the bound
  double* deliveredRoots_;  // two arrays: the roots as delivered, kept while polishing

  int originRoots_ = 0;
  bool publishedGaveUp_ = false;  // all published stage-2 shifts failed once in this call
  int n_ = 0;                     // current degree
  int nn_ = 0;                    // current coefficient count, n + 1
  double sr_ = 0.0, si_ = 0.0, u_ = 0.0, v_ = 0.0;
  double a_ = 0.0, b_ = 0.0, c_ = 0.0, d_ = 0.0;
  double a1_ = 0.0, a3_ = 0.0, a7_ = 0.0;
  double e_ = 0.0, f_ = 0.0, g_ = 0.0, h_ = 0.0;
  double szr_ = 0.0, szi_ = 0.0, lzr_ = 0.0, lzi_ = 0.0;
  // Direction of the stage-2 shift, turned by the rotation angle before every attempt and
  // kept from one deflated polynomial to the next.
  double xx_ = std::sqrt(0.5);
  double yy_ = -std::sqrt(0.5);
  const double cosr_ = std::cos(kRotationDegrees * kDegreesToRadians);
  const double sinr_ = std::sin(kRotationDegrees * kDegreesToRadians);
  const double are_ = kEta;  // unit error of addition
  const double mre_ = kEta;  // unit error of multiplication
};

FoundRoots Rpoly::Run() {
  n_ = degree_;
  if (op_[0] == 0.0) return {.count = 0, .zeroLeadingCoefficient = true};

  // Roots at the origin, one per trailing zero coefficient.
  while (op_[n_] == 0.0) {
    zeror_[degree_ - n_] = 0.0;
    zeroi_[degree_ - n_] = 0.0;
    --n_;
  }
  originRoots_ = degree_ - n_;
  // A constant, or a·s^m: every root (at the origin) is written.
  if (n_ < 1) return {.count = degree_};
  nn_ = n_ + 1;
  for (int i = 0; i < nn_; ++i) p_[i] = op_[i];

  for (;;) {
    if (n_ == 1) {
      zeror_[degree_ - 1] = -p_[1] / p_[0];
      zeroi_[degree_ - 1] = 0.0;
      return {.count = degree_};
    }
    if (n_ == 2) {
      Quad(p_[0], p_[1], p_[2], zeror_[degree_ - 2], zeroi_[degree_ - 2], zeror_[degree_ - 1],
           zeroi_[degree_ - 1]);
      return {.count = degree_};
    }

    Scale();
    const double bnd = LowerBound();
    NoShiftSteps();
    for (int i = 0; i < n_; ++i) temp_[i] = k_[i];

    const int nz = StageTwo(bnd);
    if (nz == 0) return {.count = degree_ - n_};

    // Store the root or pair and deflate.
    const int j = degree_ - n_;
    zeror_[j] = szr_;
    zeroi_[j] = szi_;
    if (nz == 2) {
      zeror_[j + 1] = lzr_;
      zeroi_[j + 1] = lzi_;
    }
    nn_ -= nz;
    n_ = nn_ - 1;
    for (int i = 0; i < nn_; ++i) p_[i] = qp_[i];
  }
}

// Stage 2: quadratic shifts to a point of modulus bnd and its conjugate, the point turned
// by the rotation angle before every attempt, each attempt with more fixed-shift steps.
//
// The published routine takes v = bnd for the shift's s^2 + u s + v, although the two
// shift points multiply to bnd^2; with bnd far from 1 its twenty attempts can all fail
// (every root of a closed loop at very large gains, for example). Which shift succeeds
// decides which root is found first and so the order of delivery, which the listing
// shows, so its twenty attempts come first, unchanged. Only when all of them failed do
// twenty more attempts follow with v = bnd^2, the shift on the circle of modulus bnd.
// From then on the call is past the point where the published routine stops, and the
// later deflated polynomials try v = bnd^2 first and v = bnd as the last resort.
int Rpoly::StageTwo(double bnd) {
  if (!publishedGaveUp_) {
    const int nz = ShiftAttempts(bnd, ShiftConstant::Published);
    if (nz > 0) return nz;
    publishedGaveUp_ = true;
    return ShiftAttempts(bnd, ShiftConstant::Squared);
  }
  const int nz = ShiftAttempts(bnd, ShiftConstant::Squared);
  return nz > 0 ? nz : ShiftAttempts(bnd, ShiftConstant::Published);
}

int Rpoly::ShiftAttempts(double bnd, ShiftConstant constant) {
  for (int cnt = 1; cnt <= kShiftAttempts; ++cnt) {
    const double xxx = cosr_ * xx_ - sinr_ * yy_;
    yy_ = sinr_ * xx_ + cosr_ * yy_;
    xx_ = xxx;
    sr_ = bnd * xx_;
    si_ = bnd * yy_;
    u_ = -2.0 * sr_;
    v_ = constant == ShiftConstant::Published ? bnd : bnd * bnd;
    const int nz = Fxshfr(20 * cnt);
    if (nz > 0) return nz;
    for (int i = 0; i < n_; ++i) k_[i] = temp_[i];  // stage 1's K again
  }
  return 0;
}

// The roots at the origin are exact; the others are refined on the polynomial as given,
// without its trailing zeros. A linear or quadratic polynomial needs nothing: its roots
// come from the closed forms on the coefficients as given, each with a backward error of
// an ulp or two.
void Rpoly::Polish(const FoundRoots& found) {
  if (found.count <= originRoots_ || degree_ - originRoots_ <= 2) return;
  PolishRootSet(op_, degree_ - originRoots_, zeror_ + originRoots_, zeroi_ + originRoots_,
                found.count - originRoots_, deliveredRoots_);
}

// Multiplies p by a power of the base when its coefficients are very large or very
// small, to avoid overflow and undetected underflow in the convergence tests.
void Rpoly::Scale() {
  double max = 0.0;
  double min = kInfin;
  for (int i = 0; i < nn_; ++i) {
    const double x = std::fabs(p_[i]);
    if (x > max) max = x;
    if (x != 0.0 && x < min) min = x;
  }
  double sc = kLo / min;
  if (sc > 1.0) {
    if (kInfin / sc < max) return;
  } else {
    if (max < 10.0) return;
    if (sc == 0.0) sc = kSmalno;
  }

  double factor = 1.0;
  {
    FaultGuard guard(RootFinderFault::ScalingExponentCode, callerFlags_);
    volatile double input = sc;
    volatile double exponent = std::log(input) / std::log(kBase) + 0.5;
    guard.Check();
    // The conversion to an integer would itself be an invalid operation out of range.
    if (!(std::fabs(exponent) < static_cast<double>(INT_MAX))) {
      throw RootFinderFault(RootFinderFault::ScalingExponentCode);
    }
    const int l = static_cast<int>(exponent);  // truncation toward zero
    volatile double power = std::pow(kBase, l);
    guard.Check();
    factor = power;
  }
  if (factor == 1.0) return;
  for (int i = 0; i < nn_; ++i) p_[i] *= factor;
}

// A lower bound on the moduli of the zeros: the positive root of the Cauchy polynomial
// |p0|·x^n + … + |p(n-1)|·x − |pn|, to two decimal places by Newton's method.
double Rpoly::LowerBound() {
  for (int i = 0; i < nn_; ++i) pt_[i] = std::fabs(p_[i]);
  pt_[n_] = -pt_[n_];

  double x = 0.0;
  {
    FaultGuard guard(RootFinderFault::BoundEstimateCode, callerFlags_);
    volatile double constant = -pt_[n_];
    volatile double leading = pt_[0];
    volatile double estimate = std::exp((std::log(constant) - std::log(leading)) / n_);
    guard.Check();
    x = estimate;
  }
  if (pt_[n_ - 1] != 0.0) {
    // The Newton step from the origin, when it is smaller.
    const double xm = -pt_[n_] / pt_[n_ - 1];
    if (xm < x) x = xm;
  }

  // Chop the interval (0, x) until the polynomial is no longer positive at x/10. Written
  // so that a not-a-number value ends the loops instead of running them forever.
  for (;;) {
    const double xm = x * 0.1;
    double ff = pt_[0];
    for (int i = 1; i < nn_; ++i) ff = ff * xm + pt_[i];
    if (!(ff > 0.0)) break;
    x = xm;
  }

  // Newton's method to two decimal places. Started within a factor of ten of the root, it
  // needs a handful of steps; among the denormals, whose spacing is too coarse for that
  // precision, it can swing about the root forever, so the steps are counted.
  double dx = x;
  for (int steps = 0; std::fabs(dx / x) > 0.005 && steps < kBoundNewtonSteps; ++steps) {
    double ff = pt_[0];
    double df = ff;
    for (int i = 1; i < n_; ++i) {
      ff = ff * x + pt_[i];
      df = df * x + ff;
    }
    ff = ff * x + pt_[n_];
    dx = ff / df;
    x -= dx;
  }
  return x;
}

// Stage 1: the scaled derivative as the first K polynomial, then five steps with no
// shift.
void Rpoly::NoShiftSteps() {
  const int nm1 = n_ - 1;
  for (int i = 1; i < n_; ++i) k_[i] = static_cast<double>(n_ - i) * p_[i] / n_;
  k_[0] = p_[0];
  const double aa = p_[n_];
  const double bb = p_[n_ - 1];
  bool zerok = k_[n_ - 1] == 0.0;
  for (int jj = 0; jj < 5; ++jj) {
    const double cc = k_[n_ - 1];
    if (!zerok) {
      // Scaled recurrence while K at the origin is not negligible.
      const double t = -aa / cc;
      for (int i = 1; i <= nm1; ++i) {
        const int j = n_ - i;
        k_[j] = t * k_[j - 1] + p_[j];
      }
      k_[0] = p_[0];
      zerok = std::fabs(k_[n_ - 1]) <= std::fabs(bb) * kEta * 10.0;
    } else {
      for (int i = 1; i <= nm1; ++i) {
        const int j = n_ - i;
        k_[j] = k_[j - 1];
      }
      k_[0] = 0.0;
      zerok = k_[n_ - 1] == 0.0;
    }
  }
}

// Stage 2: up to l2 fixed-shift steps, watching the s and v sequences; once one of them
// settles, the matching variable-shift iteration of stage 3 is started. Returns the
// number of zeros found (0, 1 or 2).
int Rpoly::Fxshfr(int l2) {
  double betav = 0.25;
  double betas = 0.25;
  double oss = sr_;
  double ovv = v_;
  double otv = 0.0;
  double ots = 0.0;
  double ui = 0.0;
  double vi = 0.0;

  Quadsd(nn_, u_, v_, p_, qp_, a_, b_);
  ScalarType type = Calcsc();
  for (int j = 1; j <= l2; ++j) {
    Nextk(type);
    type = Calcsc();
    Newest(type, ui, vi);
    const double vv = vi;
    const double ss = k_[n_ - 1] != 0.0 ? -p_[n_] / k_[n_ - 1] : 0.0;
    double tv = 1.0;
    double ts = 1.0;
    if (j != 1 && type != ScalarType::AlmostFactor) {
      // Relative measures of convergence of the s and v sequences; while they decrease,
      // the product of the two latest is compared with the thresholds.
      if (vv != 0.0) tv = std::fabs((vv - ovv) / vv);
      if (ss != 0.0) ts = std::fabs((ss - oss) / ss);
      const double tvv = tv < otv ? tv * otv : 1.0;
      const double tss = ts < ots ? ts * ots : 1.0;
      const bool vpass = tvv < betav;
      const bool spass = tss < betas;
      if (spass || vpass) {
        const double svu = u_;
        const double svv = v_;
        for (int i = 0; i < n_; ++i) svk_[i] = k_[i];
        double s = ss;
        bool vtry = false;
        bool stry = false;

        // The faster converging sequence is tried first; a failed iteration tightens
        // its threshold and hands over to the other one if that one passed too.
        enum class Next { Quadratic, Linear, Restore };
        Next next = (spass && (!vpass || tss < tvv)) ? Next::Linear : Next::Quadratic;
        for (;;) {
          if (next == Next::Quadratic) {
            const int nz = Quadit(ui, vi);
            if (nz > 0) return nz;
            vtry = true;
            betav *= 0.25;
            if (stry || !spass) {
              next = Next::Restore;
            } else {
              for (int i = 0; i < n_; ++i) k_[i] = svk_[i];
              next = Next::Linear;
            }
          } else if (next == Next::Linear) {
            bool cluster = false;
            const int nz = Realit(s, cluster);
            if (nz > 0) return nz;
            stry = true;
            betas *= 0.25;
            if (cluster) {
              // An almost double real zero: try the quadratic iteration on it.
              ui = -(s + s);
              vi = s * s;
              next = Next::Quadratic;
            } else {
              next = Next::Restore;
            }
          } else {
            u_ = svu;
            v_ = svv;
            for (int i = 0; i < n_; ++i) k_[i] = svk_[i];
            if (vpass && !vtry) {
              next = Next::Quadratic;
              continue;
            }
            // Recompute qp and the scalars to go on with stage 2.
            Quadsd(nn_, u_, v_, p_, qp_, a_, b_);
            type = Calcsc();
            break;
          }
        }
      }
    }
    ovv = vv;
    oss = ss;
    otv = tv;
    ots = ts;
  }
  return 0;
}

// Stage 3 for a quadratic factor, starting from z² + uu·z + vv. Converges only when the
// two zeros are equimodular or nearly so. Returns 2 with the zeros in szr/szi, lzr/lzi,
// or 0.
int Rpoly::Quadit(double uu, double vv) {
  bool tried = false;
  u_ = uu;
  v_ = vv;
  int j = 0;
  double relstp = 0.0;
  double omp = 0.0;
  for (;;) {
    Quad(1.0, u_, v_, szr_, szi_, lzr_, lzi_);
    // Give up when the zeros of the quadratic are real, of clearly different magnitude.
    if (std::fabs(std::fabs(szr_) - std::fabs(lzr_)) > 0.01 * std::fabs(lzr_)) return 0;

    Quadsd(nn_, u_, v_, p_, qp_, a_, b_);
    const double mp = std::fabs(a_ - szr_ * b_) + std::fabs(szi_ * b_);

    // A rigorous bound on the rounding error in evaluating p.
    const double zm = std::sqrt(std::fabs(v_));
    double ee = 2.0 * std::fabs(qp_[0]);
    const double t = -szr_ * b_;
    for (int i = 1; i < n_; ++i) ee = ee * zm + std::fabs(qp_[i]);
    ee = ee * zm + std::fabs(a_ + t);
    ee = (5.0 * mre_ + 4.0 * are_) * ee -
         (5.0 * mre_ + 2.0 * are_) * (std::fabs(a_ + t) + std::fabs(b_) * zm) +
         2.0 * are_ * std::fabs(t);
    if (mp <= 20.0 * ee) return 2;

    ++j;
    if (j > 20) return 0;
    if (j >= 2 && !(relstp > 0.01 || mp < omp || tried)) {
      // A cluster seems to stall the convergence: five fixed-shift steps with a (u, v)
      // close to it.
      if (relstp < kEta) relstp = kEta;
      relstp = std::sqrt(relstp);
      u_ -= u_ * relstp;
      v_ += v_ * relstp;
      Quadsd(nn_, u_, v_, p_, qp_, a_, b_);
      for (int i = 0; i < 5; ++i) Nextk(Calcsc());
      tried = true;
      j = 0;
    }
    omp = mp;

    Nextk(Calcsc());
    const ScalarType type = Calcsc();
    double ui = 0.0;
    double vi = 0.0;
    Newest(type, ui, vi);
    if (vi == 0.0) return 0;  // not converging
    relstp = std::fabs((vi - v_) / vi);
    u_ = ui;
    v_ = vi;
  }
}

// Stage 3 for a real zero, starting from sss. Returns 1 with the zero in szr, or 0; sets
// cluster (and sss to the current iterate) when a pair of zeros near the real axis
// seems to stall it.
int Rpoly::Realit(double& sss, bool& cluster) {
  cluster = false;
  double s = sss;
  double t = 0.0;
  double omp = 0.0;
  int j = 0;
  for (;;) {
    double pv = p_[0];
    qp_[0] = pv;
    for (int i = 1; i < nn_; ++i) {
      pv = pv * s + p_[i];
      qp_[i] = pv;
    }
    const double mp = std::fabs(pv);

    // A rigorous bound on the error in evaluating p.
    const double ms = std::fabs(s);
    double ee = (mre_ / (are_ + mre_)) * std::fabs(qp_[0]);
    for (int i = 1; i < nn_; ++i) ee = ee * ms + std::fabs(qp_[i]);
    if (mp <= 20.0 * ((are_ + mre_) * ee - mre_ * mp)) {
      szr_ = s;
      szi_ = 0.0;
      return 1;
    }

    ++j;
    if (j > 10) return 0;
    if (j >= 2 && std::fabs(t) <= 0.001 * std::fabs(s - t) && mp >= omp) {
      cluster = true;
      sss = s;
      return 0;
    }
    omp = mp;

    // The next K polynomial, and the new iterate.
    double kv = k_[0];
    qk_[0] = kv;
    for (int i = 1; i < n_; ++i) {
      kv = kv * s + k_[i];
      qk_[i] = kv;
    }
    if (std::fabs(kv) > std::fabs(k_[n_ - 1]) * 10.0 * kEta) {
      const double tk = -pv / kv;
      k_[0] = qp_[0];
      for (int i = 1; i < n_; ++i) k_[i] = tk * qk_[i - 1] + qp_[i];
    } else {
      k_[0] = 0.0;
      for (int i = 1; i < n_; ++i) k_[i] = qk_[i - 1];
    }
    kv = k_[0];
    for (int i = 1; i < n_; ++i) kv = kv * s + k_[i];
    t = std::fabs(kv) > std::fabs(k_[n_ - 1]) * 10.0 * kEta ? -pv / kv : 0.0;
    s += t;
  }
}

// The scalars for the next K polynomial and the new quadratic estimate; the type says
// how they are normalised to avoid overflow.
ScalarType Rpoly::Calcsc() {
  Quadsd(n_, u_, v_, k_, qk_, c_, d_);
  if (std::fabs(c_) <= std::fabs(k_[n_ - 1]) * 100.0 * kEta &&
      std::fabs(d_) <= std::fabs(k_[n_ - 2]) * 100.0 * kEta) {
    return ScalarType::AlmostFactor;  // the quadratic is almost a factor of K
  }
  if (std::fabs(d_) < std::fabs(c_)) {
    e_ = a_ / c_;
    f_ = d_ / c_;
    g_ = u_ * e_;
    h_ = v_ * b_;
    a3_ = a_ * e_ + (h_ / c_ + g_) * b_;
    a1_ = b_ - a_ * (d_ / c_);
    a7_ = a_ + g_ * d_ + h_ * f_;
    return ScalarType::DividedByC;
  }
  e_ = a_ / d_;
  f_ = c_ / d_;
  g_ = u_ * b_;
  h_ = v_ * b_;
  a3_ = (a_ + g_) * e_ + h_ * (b_ / d_);
  a1_ = b_ * f_ - a_;
  a7_ = (f_ + u_) * a_ + h_;
  return ScalarType::DividedByD;
}

void Rpoly::Nextk(ScalarType type) {
  if (type == ScalarType::AlmostFactor) {
    // Unscaled recurrence: K shifted down two places.
    k_[0] = 0.0;
    k_[1] = 0.0;
    for (int i = 2; i < n_; ++i) k_[i] = qk_[i - 2];
    return;
  }
  const double temp = type == ScalarType::DividedByC ? b_ : a_;
  if (std::fabs(a1_) <= std::fabs(temp) * kEta * 10.0) {
    // a1 nearly zero: the special form of the recurrence.
    k_[0] = 0.0;
    k_[1] = -a7_ * qp_[0];
    for (int i = 2; i < n_; ++i) k_[i] = a3_ * qk_[i - 2] - a7_ * qp_[i - 1];
    return;
  }
  a7_ /= a1_;
  a3_ /= a1_;
  k_[0] = qp_[0];
  k_[1] = qp_[1] - a7_ * qp_[0];
  for (int i = 2; i < n_; ++i) k_[i] = a3_ * qk_[i - 2] - a7_ * qp_[i - 1] + qp_[i];
}

// New estimates (uu, vv) of the quadratic factor; (0, 0) when there is none.
void Rpoly::Newest(ScalarType type, double& uu, double& vv) {
  if (type == ScalarType::AlmostFactor) {
    uu = 0.0;
    vv = 0.0;
    return;
  }
  double a4 = 0.0;
  double a5 = 0.0;
  if (type == ScalarType::DividedByD) {
    a4 = (a_ + g_) * f_ + h_;
    a5 = (f_ + u_) * c_ + v_ * d_;
  } else {
    a4 = a_ + u_ * b_ + h_ * f_;
    a5 = c_ + (u_ + v_ * f_) * d_;
  }
  const double b1 = -k_[n_ - 1] / p_[n_];
  const double b2 = -(k_[n_ - 2] + b1 * p_[n_ - 1]) / p_[n_];
  const double c1 = v_ * b2 * a1_;
  const double c2 = b1 * a7_;
  const double c3 = b1 * b1 * a3_;
  const double c4 = c1 - c2 - c3;
  const double temp = a5 + b1 * a4 - c4;
  if (temp == 0.0) {
    uu = 0.0;
    vv = 0.0;
    return;
  }
  uu = u_ - (u_ * (c3 + c2) + v_ * (b1 * a1_ + b2 * a7_)) / temp;
  vv = v_ * (1.0 + c4 / temp);
}

}  // namespace

FoundRoots FindPolynomialRoots(const double* coefficients, int degree, double* realParts,
                               double* imagParts) {
  if (coefficients == nullptr || degree < 0) return {};  // nothing to solve, nothing written
  CallerFlags callerFlags;
  Rpoly solver(coefficients, degree, realParts, imagParts, callerFlags);
  const FoundRoots found = solver.Run();
  solver.Polish(found);
  return found;
}

}  // namespace vireo
