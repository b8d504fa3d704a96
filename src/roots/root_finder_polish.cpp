#include "roots/root_finder_polish.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace vireo {
namespace {

// Newton's method gains only a constant factor per step near a multiple root, so a
// cluster takes a few dozen steps; a simple root stops improving after two or three.
constexpr int kPolishSteps = 30;

// A root whose residual |p(r)| is at most this many units of rounding of the sum
// Σ|a_k|·|r|^k is an exact root of a polynomial that differs from p by that relative
// amount in every coefficient. That is within what evaluating p in double precision can
// resolve (its rounding error can reach 2·degree units): moving such a root cannot be
// told to help it.
constexpr double kResidualAtRoundingLevel = 16.0 * DBL_EPSILON;

// A root whose Newton steps, the ones taken and the one that no longer helped, are shorter
// than this part of the distance to its nearest neighbour behaves as a simple root: it
// converges to its own exact position. Longer steps happen only inside clusters, where the
// evaluation cannot tell the roots apart.
constexpr double kSimpleRootMove = 1.0 / 64.0;

// A Newton step this small relative to the root is the last one worth taking.
constexpr double kLastStep = 4.0 * DBL_EPSILON;

// Roots inside one cluster: a Newton step that reaches this many step lengths to another
// root ties the two together.
constexpr double kClusterReach = 8.0;

// --- Arithmetic in twice the working precision ------------------------------------------
//
// The value of the polynomial near a root is a small difference of large terms; rounded to
// double it is mostly noise once the root is good to about (condition number × rounding).
// Carrying the rounding errors of Horner's rule along (the compensated Horner scheme of
// Graillat, Langlois and Louvet) gives the value as if computed in twice the precision, so
// Newton steps keep improving ill-conditioned roots where plain evaluation only wanders.

// The error-free transformations below need every product and every sum rounded on its
// own; a compiler that fuses a product into the sum after it (GCC does so by default
// wherever the processor has the fused multiply-add) breaks them.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

// a + b = sum + error exactly.
inline double TwoSum(double a, double b, double& error) {
  const double sum = a + b;
  const double z = sum - a;
  error = (a - (sum - z)) + (b - z);
  return sum;
}

// a · b = product + error exactly (barring overflow and underflow): with the fused
// multiply-add the error is one instruction; without it, Dekker's product splits each
// factor into two halves of 26 bits, whose products are exact.
template <bool kFused>
inline double TwoProduct(double a, double b, double& error) {
  const double product = a * b;
  if constexpr (kFused) {
    error = std::fma(a, b, -product);
  } else {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    double c = kSplitter * a;
    const double aHigh = c - (c - a);
    const double aLow = a - aHigh;
    c = kSplitter * b;
    const double bHigh = c - (c - b);
    const double bLow = b - bHigh;
    error = aLow * bLow - (((product - aHigh * bHigh) - aLow * bHigh) - aHigh * bLow);
  }
  return product;
}

// Where the compiler may use the fused multiply-add on its own, it may also contract the
// products of Dekker's splitting, which then no longer splits: there the fused form is the
// only one. On x86 builds for the baseline processor, which lacks it, the evaluation is
// compiled a second time for processors that have it and chosen when the program runs
// (the library's fma would be a function call, slower than Dekker's product).
#if defined(__FP_FAST_FMA) || defined(__FMA__)
constexpr bool kFusedBuild = true;
#else
constexpr bool kFusedBuild = false;
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define VIREO_ROOT_POLISH_FMA_CLONE 1
#endif
#endif

// p(z), p'(z) and Σ|a_k|·|z|^k at one point. The value is compensated; the slope only
// sets the Newton step, where plain precision is enough.
struct Evaluation {
  double valueRe = 0.0;
  double valueIm = 0.0;
  double slopeRe = 0.0;
  double slopeIm = 0.0;
  double size = 0.0;

  // |p(z)| in the sum norm: cheap, free of overflow, and within a factor √2 of the modulus.
  double Residual() const { return std::fabs(valueRe) + std::fabs(valueIm); }
};

// |x + i·y| without overflow; the library's hypot is exact to the last bit and much slower.
inline double Modulus(double x, double y) {
  const double large = std::max(std::fabs(x), std::fabs(y));
  if (large == 0.0 || !std::isfinite(large)) return large;
  const double ratio = std::min(std::fabs(x), std::fabs(y)) / large;
  return large * std::sqrt(1.0 + ratio * ratio);
}

// The distance of two points in the maximum norm: distances here only bound steps, and
// any norm does that.
inline double Distance(double x1, double y1, double x2, double y2) {
  return std::max(std::fabs(x1 - x2), std::fabs(y1 - y2));
}

template <bool kFused>
inline Evaluation EvaluateReal(const double* a, int n, double x) {
  double value = a[0];
  double correction = 0.0;
  double slope = 0.0;
  double size = std::fabs(a[0]);
  const double modulus = std::fabs(x);
  for (int k = 1; k <= n; ++k) {
    slope = slope * x + value;
    double productError = 0.0;
    double sumError = 0.0;
    const double product = TwoProduct<kFused>(value, x, productError);
    value = TwoSum(product, a[k], sumError);
    correction = correction * x + (productError + sumError);
    size = size * modulus + std::fabs(a[k]);
  }
  return {value + correction, 0.0, slope, 0.0, size};
}

// The same at a complex point, in real and imaginary parts (the library's complex product
// guards against infinities at a cost that matters here).
template <bool kFused>
inline Evaluation EvaluateComplex(const double* a, int n, double x, double y) {
  double valueRe = a[0];
  double valueIm = 0.0;
  double correctionRe = 0.0;
  double correctionIm = 0.0;
  double slopeRe = 0.0;
  double slopeIm = 0.0;
  double size = std::fabs(a[0]);
  const double modulus = Modulus(x, y);
  for (int k = 1; k <= n; ++k) {
    const double nextSlopeRe = slopeRe * x - slopeIm * y + valueRe;
    slopeIm = slopeRe * y + slopeIm * x + valueIm;
    slopeRe = nextSlopeRe;

    double e1 = 0.0, e2 = 0.0, e3 = 0.0, e4 = 0.0, f1 = 0.0, f2 = 0.0, f3 = 0.0;
    const double reX = TwoProduct<kFused>(valueRe, x, e1);
    const double imY = TwoProduct<kFused>(valueIm, y, e2);
    const double reY = TwoProduct<kFused>(valueRe, y, e3);
    const double imX = TwoProduct<kFused>(valueIm, x, e4);
    const double difference = TwoSum(reX, -imY, f1);
    const double nextRe = TwoSum(difference, a[k], f2);
    const double nextIm = TwoSum(reY, imX, f3);
    const double nextCorrectionRe = correctionRe * x - correctionIm * y + (e1 - e2 + f1 + f2);
    correctionIm = correctionRe * y + correctionIm * x + (e3 + e4 + f3);
    correctionRe = nextCorrectionRe;
    valueRe = nextRe;
    valueIm = nextIm;
    size = size * modulus + std::fabs(a[k]);
  }
  return {valueRe + correctionRe, valueIm + correctionIm, slopeRe, slopeIm, size};
}

#ifdef VIREO_ROOT_POLISH_FMA_CLONE
__attribute__((target("fma"))) Evaluation EvaluateFused(const double* a, int n, double x, double y,
                                                        bool complex) {
  return complex ? EvaluateComplex<true>(a, n, x, y) : EvaluateReal<true>(a, n, x);
}

bool ProcessorHasFma() {
  static const bool has = __builtin_cpu_supports("fma");
  return has;
}
#endif

// p at x (real) or x + i·y (complex), in the fastest form this processor runs.
Evaluation EvaluateFastest(const double* a, int n, double x, double y, bool complex) {
#ifdef VIREO_ROOT_POLISH_FMA_CLONE
  if (ProcessorHasFma()) return EvaluateFused(a, n, x, y, complex);
#endif
  return complex ? EvaluateComplex<kFusedBuild>(a, n, x, y) : EvaluateReal<kFusedBuild>(a, n, x);
}

// (ar + i·ai) / (br + i·bi) by Smith's rule, which forms no product larger than the
// result needs: near a root of modulus 1e8 of a polynomial of degree 20 the plain formula
// overflows. False when the divisor is 0 or the quotient is not finite.
bool Divide(double ar, double ai, double br, double bi, double& qr, double& qi) {
  if (std::fabs(br) >= std::fabs(bi)) {
    if (br == 0.0) return false;
    const double r = bi / br;
    const double d = br + bi * r;
    qr = (ar + ai * r) / d;
    qi = (ai - ar * r) / d;
  } else {
    const double r = br / bi;
    const double d = bi + br * r;
    qr = (ar * r + ai) / d;
    qi = (ai * r - ar) / d;
  }
  return std::isfinite(qr) && std::isfinite(qi);
}

// --- The root set ------------------------------------------------------------------------

// A real root, or the first member of a conjugate pair (the second follows it).
struct Head {
  int slot;
  bool pair;
};

// Calls f(head) for each real root and each conjugate pair of the set in re, im. A complex
// root without its conjugate beside it is skipped: it is left as it is.
template <typename F>
void ForEachHead(const double* re, const double* im, int count, F f) {
  for (int i = 0; i < count; ++i) {
    const bool pair = im[i] != 0.0 && i + 1 < count && re[i + 1] == re[i] && im[i + 1] == -im[i];
    if (im[i] == 0.0 || pair) f(Head{i, pair});
    if (pair) ++i;
  }
}

class RootSet {
 public:
  RootSet(const double* a, int n, double* re, double* im, int count)
      : a_(a), n_(n), count_(count), re_(re), im_(im) {}

  // The heads as they are now (moves keep pairs conjugate and real roots real).
  template <typename F>
  void ForEachHead(F f) const {
    vireo::ForEachHead(re_, im_, count_, f);
  }

  std::vector<Head> Heads() const {
    std::vector<Head> heads;
    ForEachHead([&heads](const Head& h) { heads.push_back(h); });
    return heads;
  }

  Evaluation Evaluate(const Head& h, double x, double y) const {
    return EvaluateFastest(a_, n_, x, y, h.pair);
  }

  // Newton step p(z)/p'(z) from an evaluation at a root of this head; false when there is
  // none (zero slope, or a step that is not finite).
  static bool NewtonStep(const Head& h, const Evaluation& e, double& dx, double& dy) {
    if (!Divide(e.valueRe, e.valueIm, e.slopeRe, e.slopeIm, dx, dy)) return false;
    if (!h.pair) dy = 0.0;
    return true;
  }

  void Move(const Head& h, double x, double y) {
    re_[h.slot] = x;
    if (h.pair) {
      im_[h.slot] = y;
      re_[h.slot + 1] = x;
      im_[h.slot + 1] = -y;
    }
  }

  // Distance from the root in slot i to the nearest other root (its conjugate included).
  double NearestDistance(int slot) const {
    double nearest = HUGE_VAL;
    for (int j = 0; j < count_; ++j) {
      if (j != slot) nearest = std::min(nearest, Distance(re_[j], im_[j], re_[slot], im_[slot]));
    }
    return nearest;
  }

 private:
  const double* a_;
  int n_;      // degree of a
  int count_;  // roots in the set
  double* re_;
  double* im_;
};

// Each root on its own, in slot order, each seeing the others where they are by then. A
// step is taken only while it lowers |p| and stays within half the distance to the
// nearest other root, so that a root does not jump to a neighbour.
struct EachRootOutcome {
  // Every root had a residual at the rounding level before it was polished.
  bool deliveredAtRoundingLevel = true;
  // Every root behaved as a simple root: it moved, and would have moved on, by only a small
  // part of the distance to its nearest neighbour, so it ended close to its own exact
  // position.
  bool allSimple = true;
};

EachRootOutcome PolishEachRoot(RootSet& roots, const double* re, const double* im) {
  EachRootOutcome outcome;
  roots.ForEachHead([&](const Head& h) {
    const double nearest = roots.NearestDistance(h.slot);
    const double startX = re[h.slot];
    const double startY = h.pair ? im[h.slot] : 0.0;
    double x = startX;
    double y = startY;
    Evaluation e = roots.Evaluate(h, x, y);
    if (!(e.Residual() <= kResidualAtRoundingLevel * e.size)) {
      outcome.deliveredAtRoundingLevel = false;
    }
    bool simple = false;
    for (int step = 0; step < kPolishSteps; ++step) {
      double dx = 0.0;
      double dy = 0.0;
      if (e.Residual() == 0.0) {
        simple = true;
        break;
      }
      if (!RootSet::NewtonStep(h, e, dx, dy)) break;
      const double length = Distance(dx, dy, 0.0, 0.0);
      if (!(length < nearest / 2.0)) break;
      const double nextX = x - dx;
      const double nextY = y - dy;
      if (length <= kLastStep * Distance(x, y, 0.0, 0.0)) {
        // A step of a few units in the last place, from a value known to twice the
        // precision, cannot overshoot: take it and stop.
        x = nextX;
        y = nextY;
        simple = true;
        break;
      }
      const Evaluation next = roots.Evaluate(h, nextX, nextY);
      if (!(next.Residual() < e.Residual())) {
        // At the limit of what the evaluation resolves.
        simple = length <= kSimpleRootMove * nearest;
        break;
      }
      x = nextX;
      y = nextY;
      e = next;
    }
    if (!simple || !(Distance(x, y, startX, startY) <= kSimpleRootMove * nearest)) {
      outcome.allSimple = false;
    }
    roots.Move(h, x, y);
  });
  return outcome;
}

// Clusters as groups: roots whose Newton steps reach each other move together, all by one
// step at a time, with the group's centre of mass held where it was (the mean of a
// cluster's roots is well determined even where the single roots are not), and stop
// together as soon as one of them would get worse. Near a multiple root the Newton steps
// of all members point to the same centre, so the group shrinks around it and keeps its
// shape, where single steps would pull some members together and leave the others out.
// A root whose step is longer than half the distance to its nearest neighbour is at the
// limit of what the evaluation resolves and stays where it is.
void PolishClusters(RootSet& roots, const double* re, const double* im) {
  const std::vector<Head> heads = roots.Heads();
  const int count = static_cast<int>(heads.size());
  struct Member {
    double x = 0.0;
    double y = 0.0;
    Evaluation e;
    double dx = 0.0;  // the Newton step from (x, y)
    double dy = 0.0;
    double maxStep = 0.0;
    bool movable = false;
    int group = 0;
  };
  std::vector<Member> m(count);
  for (int k = 0; k < count; ++k) {
    const Head& h = heads[k];
    Member& r = m[k];
    r.x = re[h.slot];
    r.y = h.pair ? im[h.slot] : 0.0;
    r.e = roots.Evaluate(h, r.x, r.y);
    r.maxStep = roots.NearestDistance(h.slot) / 2.0;
    r.movable = r.e.Residual() != 0.0 && RootSet::NewtonStep(h, r.e, r.dx, r.dy) &&
                Distance(r.dx, r.dy, 0.0, 0.0) < r.maxStep;
    r.group = k;
  }

  // Groups: the transitive closure of "a step reaches the other root or its conjugate".
  const auto find = [&m](int k) {
    while (m[k].group != k) k = m[k].group = m[m[k].group].group;
    return k;
  };
  for (int k = 0; k < count; ++k) {
    for (int l = k + 1; l < count && m[k].movable; ++l) {
      if (!m[l].movable) continue;
      const double distance = std::min(Distance(m[l].x, m[l].y, m[k].x, m[k].y),
                                       Distance(m[l].x, -m[l].y, m[k].x, m[k].y));
      const double reach = kClusterReach * std::max(Distance(m[k].dx, m[k].dy, 0.0, 0.0),
                                                    Distance(m[l].dx, m[l].dy, 0.0, 0.0));
      if (distance < reach) m[find(k)].group = find(l);
    }
  }
  for (int k = 0; k < count; ++k) m[k].group = find(k);

  std::vector<char> active(count, 0);
  for (int k = 0; k < count; ++k) active[m[k].group] = active[m[k].group] || m[k].movable;
  std::vector<int> members;
  std::vector<Evaluation> trial;
  for (int round = 0; round < kPolishSteps; ++round) {
    bool moved = false;
    for (int g = 0; g < count; ++g) {
      if (!active[g]) continue;
      members.clear();
      for (int k = 0; k < count; ++k) {
        if (m[k].group == g) members.push_back(k);
      }

      // The shift that keeps the centre of mass: the mean step. A group that reaches the
      // real axis is closed under conjugation with its mirror image, and its centre is
      // real: there a pair counts twice and only the real parts of the steps count.
      double shiftX = 0.0;
      double shiftY = 0.0;
      if (members.size() > 1) {
        bool onAxis = false;
        double lowest = HUGE_VAL;
        double spread = 0.0;
        for (int k : members) {
          if (!heads[k].pair) onAxis = true;
          lowest = std::min(lowest, m[k].y);
          for (int l : members) spread = std::max(spread, Distance(m[k].x, m[k].y, m[l].x, m[l].y));
        }
        onAxis = onAxis || lowest < spread;
        double weight = 0.0;
        for (int k : members) {
          const double w = onAxis && heads[k].pair ? 2.0 : 1.0;
          weight += w;
          shiftX += w * m[k].dx;
          shiftY += onAxis ? 0.0 : m[k].dy;
        }
        shiftX /= weight;
        shiftY = onAxis ? 0.0 : shiftY / weight;
      }

      bool better = true;
      trial.clear();
      for (int k : members) {
        const Head& h = heads[k];
        const double dx = m[k].dx - shiftX;
        const double dy = h.pair ? m[k].dy - shiftY : 0.0;
        if (!m[k].movable || !(Distance(dx, dy, 0.0, 0.0) < m[k].maxStep)) {
          better = false;
          break;
        }
        trial.push_back(roots.Evaluate(h, m[k].x - dx, m[k].y - dy));
        if (!(trial.back().Residual() < m[k].e.Residual())) {
          better = false;
          break;
        }
      }
      if (!better) {
        active[g] = 0;
        continue;
      }
      for (std::size_t i = 0; i < members.size(); ++i) {
        Member& r = m[members[i]];
        const Head& h = heads[members[i]];
        r.x -= r.dx - shiftX;
        if (h.pair) r.y -= r.dy - shiftY;
        r.e = trial[i];
        roots.Move(h, r.x, r.y);
        r.movable = r.e.Residual() != 0.0 && RootSet::NewtonStep(h, r.e, r.dx, r.dy);
      }
      moved = true;
    }
    if (!moved) break;
  }
}

// How far the polynomial rebuilt from a root set is from a: the largest coefficient
// difference relative to the largest coefficient of a, and a bound on the rounding of the
// rebuild itself (differences below it cannot be told apart).
struct Fit {
  double error;
  double rounding;
};

Fit FitOfRoots(const double* a, int n, const std::vector<Head>& heads, const double* re,
               const double* im, std::vector<double>& work) {
  work.assign(2 * static_cast<std::size_t>(n + 1), 0.0);
  double* q = work.data();      // the monic product of the root factors
  double* bound = q + (n + 1);  // the same product with all signs positive
  q[0] = 1.0;
  bound[0] = 1.0;
  int degree = 0;
  for (const Head& h : heads) {
    const double x = re[h.slot];
    if (h.pair) {
      // s^2 + u·s + v for x ± i·y
      const double u = -2.0 * x;
      const double v = x * x + im[h.slot] * im[h.slot];
      for (int k = degree + 2; k >= 1; --k) {
        const double before = k >= 2 ? q[k - 2] : 0.0;
        const double boundBefore = k >= 2 ? bound[k - 2] : 0.0;
        q[k] += u * q[k - 1] + v * before;
        bound[k] += std::fabs(u) * bound[k - 1] + v * boundBefore;
      }
      degree += 2;
    } else {
      for (int k = degree + 1; k >= 1; --k) {
        q[k] -= x * q[k - 1];
        bound[k] += std::fabs(x) * bound[k - 1];
      }
      degree += 1;
    }
  }
  double largest = 0.0;
  double error = 0.0;
  double rebuilt = 0.0;
  for (int k = 0; k <= n; ++k) {
    largest = std::max(largest, std::fabs(a[k]));
    error = std::max(error, std::fabs(a[0] * q[k] - a[k]));
    rebuilt = std::max(rebuilt, std::fabs(a[0]) * bound[k]);
  }
  return {error / largest, 2.0 * (n + 1) * DBL_EPSILON * rebuilt / largest};
}

bool NoWorse(const Fit& candidate, const Fit& reference) {
  return candidate.error <= reference.error + std::max(candidate.rounding, reference.rounding);
}

}  // namespace

void PolishRootSet(const double* a, int n, double* re, double* im, int count, double* saved) {
  if (count < 1) return;
  RootSet roots(a, n, re, im, count);
  if (count < n) {
    // Some roots were not found: there is no set to rebuild, only roots to polish.
    PolishEachRoot(roots, re, im);
    return;
  }
  double* deliveredRe = saved;
  double* deliveredIm = saved + n;
  std::copy(re, re + n, deliveredRe);
  std::copy(im, im + n, deliveredIm);
  const EachRootOutcome each = PolishEachRoot(roots, re, im);
  // Simple roots, each now where its own Newton steps converged: the set is as good as the
  // single roots are.
  if (each.allSimple) return;
  const std::vector<Head> heads = roots.Heads();
  // A complex root without its conjugate cannot be rebuilt into a real polynomial.
  int headSlots = 0;
  for (const Head& h : heads) headSlots += h.pair ? 2 : 1;
  if (headSlots != n) return;

  std::vector<double> work;
  const Fit delivered = FitOfRoots(a, n, heads, deliveredRe, deliveredIm, work);
  const Fit eachPolished = FitOfRoots(a, n, heads, re, im, work);
  if (!std::isfinite(delivered.error) || !std::isfinite(eachPolished.error) ||
      NoWorse(eachPolished, delivered)) {
    return;
  }

  // Single steps made the set worse: a cluster. Polish the clusters as groups instead.
  const std::vector<double> eachRe(re, re + n);
  const std::vector<double> eachIm(im, im + n);
  std::copy(deliveredRe, deliveredRe + n, re);
  std::copy(deliveredIm, deliveredIm + n, im);
  PolishClusters(roots, deliveredRe, deliveredIm);
  const Fit grouped = FitOfRoots(a, n, heads, re, im, work);
  if (NoWorse(grouped, delivered)) return;

  // Neither helps the set. The delivered roots stand where their residuals are at the
  // rounding level already; otherwise a polished set is needed for the residuals, and the
  // one that fits better is kept.
  if (each.deliveredAtRoundingLevel) {
    std::copy(deliveredRe, deliveredRe + n, re);
    std::copy(deliveredIm, deliveredIm + n, im);
  } else if (!(grouped.error <= eachPolished.error)) {
    std::copy(eachRe.begin(), eachRe.end(), re);
    std::copy(eachIm.begin(), eachIm.end(), im);
  }
}

}  // namespace vireo
