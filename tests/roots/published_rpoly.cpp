#include "published_rpoly.h"

#include <cmath>
#include <vector>

// Line by line after the published listing, so that the two can be read side by side: the
// variables of its common block, its routine names and its jump labels (written as goto,
// as there). Arrays are 0-based: p[0] is the leading coefficient. Only the iteration is
// transcribed; what the program adds around it (polishing, fault reports, the fallback of
// stage 2) is not.

namespace vireo::test_support {
namespace {

class Rpoly {
 public:
  int Run(const double* op, int degree, double* zeror, double* zeroi);

 private:
  void Fxshfr(int l2, int& nz);
  void Quadit(double uu, double vv, int& nz);
  void Realit(double& sss, int& nz, int& iflag);
  void Calcsc(int& type);
  void Nextk(int type);
  void Newest(int type, double& uu, double& vv);
  static void Quadsd(int nn, double u, double v, const double* p, double* q, double& a, double& b);
  static void Quad(double a, double b1, double c, double& sr, double& si, double& lr, double& li);

  // The common block.
  std::vector<double> p, qp, k, qk, svk;
  double sr = 0, si = 0, u = 0, v = 0, a = 0, b = 0, c = 0, d = 0, a1 = 0, a3 = 0, a7 = 0;
  double e = 0, f = 0, g = 0, h = 0, szr = 0, szi = 0, lzr = 0, lzi = 0;
  double eta = 0, are = 0, mre = 0;
  int n = 0, nn = 0;
};

int Rpoly::Run(const double* op, int degree, double* zeror, double* zeroi) {
  const double base = 2.0;
  eta = 2.22e-16;
  const double infin = 3.4e38;
  const double smalno = 1.2e-38;
  are = eta;
  mre = eta;
  const double lo = smalno / eta;
  double xx = std::sqrt(0.5);
  double yy = -xx;
  const double rot = 94.0 * 0.017453293;
  const double cosr = std::cos(rot);
  const double sinr = std::sin(rot);
  n = degree;
  if (op[0] == 0.0) return -1;
  // Remove the zeros at the origin if any.
  while (op[n] == 0.0) {
    zeror[degree - n] = 0.0;
    zeroi[degree - n] = 0.0;
    n = n - 1;
  }
  if (n < 1) return -1;
  nn = n + 1;
  p.assign(nn, 0.0);
  qp.assign(nn, 0.0);
  k.assign(nn, 0.0);
  qk.assign(nn, 0.0);
  svk.assign(nn, 0.0);
  std::vector<double> temp(nn), pt(nn);
  for (int i = 0; i < nn; ++i) p[i] = op[i];

L40:
  // Start the algorithm for one zero.
  if (n > 2) goto L60;
  if (n < 1) return degree;
  // Calculate the final zero or pair of zeros.
  if (n != 2) {
    zeror[degree - 1] = -p[1] / p[0];
    zeroi[degree - 1] = 0.0;
    return degree;
  }
  Quad(p[0], p[1], p[2], zeror[degree - 2], zeroi[degree - 2], zeror[degree - 1],
       zeroi[degree - 1]);
  return degree;

L60 : {
  // Find largest and smallest moduli of coefficients.
  double max = 0.0;
  double min = infin;
  for (int i = 0; i < nn; ++i) {
    const double x = std::fabs(p[i]);
    if (x > max) max = x;
    if (x != 0.0 && x < min) min = x;
  }
  // Scale if there are large or very small coefficients.
  double sc = lo / min;
  if (sc > 1.0) goto L80;
  if (max < 10.0) goto L110;
  if (sc == 0.0) sc = smalno;
  goto L90;
L80:
  if (infin / sc < max) goto L110;
L90 : {
  const int l = static_cast<int>(std::log(sc) / std::log(base) + 0.5);
  const double factor = std::pow(base, l);
  if (factor == 1.0) goto L110;
  for (int i = 0; i < nn; ++i) p[i] = factor * p[i];
}
}
L110 : {
  // Compute lower bound on moduli of zeros.
  for (int i = 0; i < nn; ++i) pt[i] = std::fabs(p[i]);
  pt[n] = -pt[n];
  // Compute upper estimate of bound.
  double x = std::exp((std::log(-pt[n]) - std::log(pt[0])) / n);
  if (pt[n - 1] != 0.0) {
    // If Newton step at the origin is better, use it.
    const double xm = -pt[n] / pt[n - 1];
    if (xm < x) x = xm;
  }
  // Chop the interval (0, x) until ff <= 0.
  for (;;) {
    const double xm = x * 0.1;
    double ff = pt[0];
    for (int i = 1; i < nn; ++i) ff = ff * xm + pt[i];
    if (ff <= 0.0) break;
    x = xm;
  }
  double dx = x;
  // Do Newton iteration until x converges to two decimal places.
  while (std::fabs(dx / x) > 0.005) {
    double ff = pt[0];
    double df = ff;
    for (int i = 1; i < n; ++i) {
      ff = ff * x + pt[i];
      df = df * x + ff;
    }
    ff = ff * x + pt[n];
    dx = ff / df;
    x = x - dx;
  }
  const double bnd = x;

  // Compute the derivative as the initial k polynomial and do 5 steps with no shift.
  const int nm1 = n - 1;
  for (int i = 1; i < n; ++i) k[i] = (n - i) * p[i] / n;
  k[0] = p[0];
  const double aa = p[n];
  const double bb = p[n - 1];
  bool zerok = k[n - 1] == 0.0;
  for (int jj = 1; jj <= 5; ++jj) {
    const double cc = k[n - 1];
    if (!zerok) {
      // Use scaled form of recurrence if value of k at 0 is nonzero.
      const double t = -aa / cc;
      for (int i = 1; i <= nm1; ++i) {
        const int j = n - i;
        k[j] = t * k[j - 1] + p[j];
      }
      k[0] = p[0];
      zerok = std::fabs(k[n - 1]) <= std::fabs(bb) * eta * 10.0;
    } else {
      // Use unscaled form of recurrence.
      for (int i = 1; i <= nm1; ++i) {
        const int j = n - i;
        k[j] = k[j - 1];
      }
      k[0] = 0.0;
      zerok = k[n - 1] == 0.0;
    }
  }
  // Save k for restarts with new shifts.
  for (int i = 0; i < n; ++i) temp[i] = k[i];

  // Loop to select the quadratic corresponding to each new shift.
  for (int cnt = 1; cnt <= 20; ++cnt) {
    // Quadratic corresponds to a double shift to a non-real point and its complex
    // conjugate. The point has modulus bnd and amplitude rotated by 94 degrees from the
    // previous shift.
    const double xxx = cosr * xx - sinr * yy;
    yy = sinr * xx + cosr * yy;
    xx = xxx;
    sr = bnd * xx;
    si = bnd * yy;
    u = -2.0 * sr;
    v = bnd;
    // Second stage calculation, fixed quadratic.
    int nz = 0;
    Fxshfr(20 * cnt, nz);
    if (nz != 0) {
      // The second stage jumps directly to one of the third stage iterations and returns
      // here if successful. Deflate the polynomial, store the zero or zeros and return to
      // the main algorithm.
      const int j = degree - n;
      zeror[j] = szr;
      zeroi[j] = szi;
      nn = nn - nz;
      n = nn - 1;
      for (int i = 0; i < nn; ++i) p[i] = qp[i];
      if (nz != 1) {
        zeror[j + 1] = lzr;
        zeroi[j + 1] = lzi;
      }
      goto L40;
    }
    // If the iteration is unsuccessful another quadratic is chosen after restoring k.
    for (int i = 0; i < n; ++i) k[i] = temp[i];
  }
}
  // Return with failure if no convergence with 20 shifts.
  return degree - n;
}

// Computes up to l2 fixed shift k-polynomials, testing for convergence in the linear or
// quadratic case. Initiates one of the variable shift iterations and returns with the
// number of zeros found.
void Rpoly::Fxshfr(int l2, int& nz) {
  nz = 0;
  double betav = 0.25;
  double betas = 0.25;
  double oss = sr;
  double ovv = v;
  double otv = 0.0;
  double ots = 0.0;
  double ui = 0.0;
  double vi = 0.0;
  double s = 0.0;
  double svu = 0.0;
  double svv = 0.0;
  double tvv = 0.0;
  double tss = 0.0;
  bool vpass = false;
  bool spass = false;
  bool vtry = false;
  bool stry = false;
  int type = 0;
  int iflag = 0;
  // Evaluate polynomial by synthetic division.
  Quadsd(nn, u, v, p.data(), qp.data(), a, b);
  Calcsc(type);
  for (int j = 1; j <= l2; ++j) {
    // Calculate next k polynomial and estimate v.
    Nextk(type);
    Calcsc(type);
    Newest(type, ui, vi);
    const double vv = vi;
    // Estimate s.
    double ss = 0.0;
    if (k[n - 1] != 0.0) ss = -p[n] / k[n - 1];
    double tv = 1.0;
    double ts = 1.0;
    if (j == 1 || type == 3) goto L70;
    // Compute relative measures of convergence of s and v sequences.
    if (vv != 0.0) tv = std::fabs((vv - ovv) / vv);
    if (ss != 0.0) ts = std::fabs((ss - oss) / ss);
    // If decreasing, multiply two most recent convergence measures.
    tvv = 1.0;
    if (tv < otv) tvv = tv * otv;
    tss = 1.0;
    if (ts < ots) tss = ts * ots;
    // Compare with convergence criteria.
    vpass = tvv < betav;
    spass = tss < betas;
    if (!(spass || vpass)) goto L70;
    // At least one sequence has passed the convergence test. Store variables before
    // iterating.
    svu = u;
    svv = v;
    for (int i = 0; i < n; ++i) svk[i] = k[i];
    s = ss;
    // Choose iteration according to the fastest converging sequence.
    vtry = false;
    stry = false;
    if (spass && (!vpass || tss < tvv)) goto L40;
  L20:
    Quadit(ui, vi, nz);
    if (nz > 0) return;
    // Quadratic iteration has failed. Flag that it has been tried and decrease the
    // convergence criterion.
    vtry = true;
    betav = betav * 0.25;
    // Try linear iteration if it has not been tried and the s sequence is converging.
    if (stry || !spass) goto L50;
    for (int i = 0; i < n; ++i) k[i] = svk[i];
  L40:
    Realit(s, nz, iflag);
    if (nz > 0) return;
    // Linear iteration has failed. Flag that it has been tried and decrease the
    // convergence criterion.
    stry = true;
    betas = betas * 0.25;
    if (iflag == 0) goto L50;
    // If linear iteration signals an almost double real zero attempt quadratic iteration.
    ui = -(s + s);
    vi = s * s;
    goto L20;
  L50:
    // Restore variables.
    u = svu;
    v = svv;
    for (int i = 0; i < n; ++i) k[i] = svk[i];
    // Try quadratic iteration if it has not been tried and the v sequence is converging.
    if (vpass && !vtry) goto L20;
    // Recompute qp and scalar values to continue the second stage.
    Quadsd(nn, u, v, p.data(), qp.data(), a, b);
    Calcsc(type);
  L70:
    ovv = vv;
    oss = ss;
    otv = tv;
    ots = ts;
  }
}

// Variable-shift k-polynomial iteration for a quadratic factor; converges only if the
// zeros are equimodular or nearly so.
void Rpoly::Quadit(double uu, double vv, int& nz) {
  nz = 0;
  bool tried = false;
  u = uu;
  v = vv;
  int j = 0;
  double relstp = 0.0;
  double omp = 0.0;
  int type = 0;
  double ui = 0.0;
  double vi = 0.0;
L10:
  Quad(1.0, u, v, szr, szi, lzr, lzi);
  // Return if roots of the quadratic are real and not close to multiple or nearly equal
  // and of opposite sign.
  if (std::fabs(std::fabs(szr) - std::fabs(lzr)) > 0.01 * std::fabs(lzr)) return;
  {
    // Evaluate polynomial by quadratic synthetic division.
    Quadsd(nn, u, v, p.data(), qp.data(), a, b);
    const double mp = std::fabs(a - szr * b) + std::fabs(szi * b);
    // Compute a rigorous bound on the rounding error in evaluating p.
    const double zm = std::sqrt(std::fabs(v));
    double ee = 2.0 * std::fabs(qp[0]);
    const double t = -szr * b;
    for (int i = 1; i < n; ++i) ee = ee * zm + std::fabs(qp[i]);
    ee = ee * zm + std::fabs(a + t);
    ee = (5.0 * mre + 4.0 * are) * ee -
         (5.0 * mre + 2.0 * are) * (std::fabs(a + t) + std::fabs(b) * zm) +
         2.0 * are * std::fabs(t);
    // Iteration has converged sufficiently if the polynomial value is less than 20 times
    // this bound.
    if (mp <= 20.0 * ee) {
      nz = 2;
      return;
    }
    j = j + 1;
    // Stop iteration after 20 steps.
    if (j > 20) return;
    if (j < 2) goto L50;
    if (relstp > 0.01 || mp < omp || tried) goto L50;
    // A cluster appears to be stalling the convergence. Five fixed shift steps are taken
    // with a u, v close to the cluster.
    if (relstp < eta) relstp = eta;
    relstp = std::sqrt(relstp);
    u = u - u * relstp;
    v = v + v * relstp;
    Quadsd(nn, u, v, p.data(), qp.data(), a, b);
    for (int i = 1; i <= 5; ++i) {
      Calcsc(type);
      Nextk(type);
    }
    tried = true;
    j = 0;
  L50:
    omp = mp;
  }
  // Calculate next k polynomial and new u and v.
  Calcsc(type);
  Nextk(type);
  Calcsc(type);
  Newest(type, ui, vi);
  // If vi is zero the iteration is not converging.
  if (vi == 0.0) return;
  relstp = std::fabs((vi - v) / vi);
  u = ui;
  v = vi;
  goto L10;
}

// Variable-shift h polynomial iteration for a real zero.
void Rpoly::Realit(double& sss, int& nz, int& iflag) {
  nz = 0;
  double s = sss;
  iflag = 0;
  int j = 0;
  double t = 0.0;
  double omp = 0.0;
L10 : {
  double pv = p[0];
  // Evaluate p at s.
  qp[0] = pv;
  for (int i = 1; i < nn; ++i) {
    pv = pv * s + p[i];
    qp[i] = pv;
  }
  const double mp = std::fabs(pv);
  // Compute a rigorous bound on the error in evaluating p.
  const double ms = std::fabs(s);
  double ee = (mre / (are + mre)) * std::fabs(qp[0]);
  for (int i = 1; i < nn; ++i) ee = ee * ms + std::fabs(qp[i]);
  // Iteration has converged sufficiently if the polynomial value is less than 20 times
  // this bound.
  if (mp <= 20.0 * ((are + mre) * ee - mre * mp)) {
    nz = 1;
    szr = s;
    szi = 0.0;
    return;
  }
  j = j + 1;
  // Stop iteration after 10 steps.
  if (j > 10) return;
  if (j < 2) goto L50;
  if (std::fabs(t) > 0.001 * std::fabs(s - t) || mp < omp) goto L50;
  // A cluster of zeros near the real axis has been encountered. Return with iflag set to
  // initiate a quadratic iteration.
  iflag = 1;
  sss = s;
  return;
L50:
  omp = mp;
  // Compute t, the next polynomial, and the new iterate.
  double kv = k[0];
  qk[0] = kv;
  for (int i = 1; i < n; ++i) {
    kv = kv * s + k[i];
    qk[i] = kv;
  }
  if (std::fabs(kv) <= std::fabs(k[n - 1]) * 10.0 * eta) {
    // Use unscaled form.
    k[0] = 0.0;
    for (int i = 1; i < n; ++i) k[i] = qk[i - 1];
  } else {
    // Use the scaled form of the recurrence if the value of k at s is nonzero.
    const double tt = -pv / kv;
    k[0] = qp[0];
    for (int i = 1; i < n; ++i) k[i] = tt * qk[i - 1] + qp[i];
  }
  kv = k[0];
  for (int i = 1; i < n; ++i) kv = kv * s + k[i];
  t = 0.0;
  if (std::fabs(kv) > std::fabs(k[n - 1]) * 10.0 * eta) t = -pv / kv;
  s = s + t;
}
  goto L10;
}

// This routine calculates scalar quantities used to compute the next k polynomial and new
// estimates of the quadratic coefficients. type: integer variable set here indicating how
// the calculations are normalized to avoid overflow.
void Rpoly::Calcsc(int& type) {
  // Synthetic division of k by the quadratic 1, u, v.
  Quadsd(n, u, v, k.data(), qk.data(), c, d);
  if (std::fabs(c) > std::fabs(k[n - 1]) * 100.0 * eta) goto L10;
  if (std::fabs(d) > std::fabs(k[n - 2]) * 100.0 * eta) goto L10;
  type = 3;
  // type = 3 indicates the quadratic is almost a factor of k.
  return;
L10:
  if (std::fabs(d) < std::fabs(c)) goto L20;
  type = 2;
  // type = 2 indicates that all formulas are divided by d.
  e = a / d;
  f = c / d;
  g = u * b;
  h = v * b;
  a3 = (a + g) * e + h * (b / d);
  a1 = b * f - a;
  a7 = (f + u) * a + h;
  return;
L20:
  type = 1;
  // type = 1 indicates that all formulas are divided by c.
  e = a / c;
  f = d / c;
  g = u * e;
  h = v * b;
  a3 = a * e + (h / c + g) * b;
  a1 = b - a * (d / c);
  a7 = a + g * d + h * f;
}

// Computes the next k polynomials using scalars computed in Calcsc.
void Rpoly::Nextk(int type) {
  if (type == 3) goto L40;
  {
    double temp = a;
    if (type == 1) temp = b;
    if (std::fabs(a1) <= std::fabs(temp) * eta * 10.0) goto L20;
    // Use scaled form of the recurrence.
    a7 = a7 / a1;
    a3 = a3 / a1;
    k[0] = qp[0];
    k[1] = qp[1] - a7 * qp[0];
    for (int i = 2; i < n; ++i) k[i] = a3 * qk[i - 2] - a7 * qp[i - 1] + qp[i];
    return;
  }
L20:
  // If a1 is nearly zero then use a special form of the recurrence.
  k[0] = 0.0;
  k[1] = -a7 * qp[0];
  for (int i = 2; i < n; ++i) k[i] = a3 * qk[i - 2] - a7 * qp[i - 1];
  return;
L40:
  // Use unscaled form of the recurrence if type is 3.
  k[0] = 0.0;
  k[1] = 0.0;
  for (int i = 2; i < n; ++i) k[i] = qk[i - 2];
}

// Compute new estimates of the quadratic coefficients using the scalars computed in
// Calcsc.
void Rpoly::Newest(int type, double& uu, double& vv) {
  // Use formulas appropriate to setting of type.
  if (type == 3) {
    // If type = 3 the quadratic is zeroed.
    uu = 0.0;
    vv = 0.0;
    return;
  }
  double a4 = 0.0;
  double a5 = 0.0;
  if (type == 2) {
    a4 = (a + g) * f + h;
    a5 = (f + u) * c + v * d;
  } else {
    a4 = a + u * b + h * f;
    a5 = c + (u + v * f) * d;
  }
  // Evaluate new quadratic coefficients.
  const double b1 = -k[n - 1] / p[n];
  const double b2 = -(k[n - 2] + b1 * p[n - 1]) / p[n];
  const double c1 = v * b2 * a1;
  const double c2 = b1 * a7;
  const double c3 = b1 * b1 * a3;
  const double c4 = c1 - c2 - c3;
  const double temp = a5 + b1 * a4 - c4;
  if (temp == 0.0) {
    uu = 0.0;
    vv = 0.0;
    return;
  }
  uu = u - (u * (c3 + c2) + v * (b1 * a1 + b2 * a7)) / temp;
  vv = v * (1.0 + c4 / temp);
}

// Divides p by the quadratic 1, u, v placing the quotient in q and the remainder in a, b.
void Rpoly::Quadsd(int nn, double u, double v, const double* p, double* q, double& a, double& b) {
  b = p[0];
  q[0] = b;
  a = p[1] - u * b;
  q[1] = a;
  for (int i = 2; i < nn; ++i) {
    const double c = p[i] - u * a - v * b;
    q[i] = c;
    b = a;
    a = c;
  }
}

// Calculate the zeros of the quadratic a·z² + b1·z + c. The quadratic formula, modified to
// avoid overflow, is used to find the larger zero if the zeros are real and both zeros are
// complex. The smaller real zero is found directly from the product of the zeros c/a.
void Rpoly::Quad(double a, double b1, double c, double& sr, double& si, double& lr, double& li) {
  if (a == 0.0) {
    sr = 0.0;
    if (b1 != 0.0) sr = -c / b1;
    lr = 0.0;
    si = 0.0;
    li = 0.0;
    return;
  }
  if (c == 0.0) {
    sr = 0.0;
    lr = -b1 / a;
    si = 0.0;
    li = 0.0;
    return;
  }
  // Compute discriminant avoiding overflow.
  const double b = b1 / 2.0;
  double e = 0.0;
  double d = 0.0;
  if (std::fabs(b) < std::fabs(c)) {
    e = a;
    if (c < 0.0) e = -a;
    e = b * (b / std::fabs(c)) - e;
    d = std::sqrt(std::fabs(e)) * std::sqrt(std::fabs(c));
  } else {
    e = 1.0 - (a / b) * (c / b);
    d = std::sqrt(std::fabs(e)) * std::fabs(b);
  }
  if (e < 0.0) {
    // Complex conjugate zeros.
    sr = -b / a;
    lr = sr;
    si = std::fabs(d / a);
    li = -si;
    return;
  }
  // Real zeros.
  if (b >= 0.0) d = -d;
  lr = (-b + d) / a;
  sr = 0.0;
  if (lr != 0.0) sr = (c / lr) / a;
  si = 0.0;
  li = 0.0;
}

}  // namespace

int PublishedRpoly(const double* op, int degree, double* zeror, double* zeroi) {
  Rpoly rpoly;
  return rpoly.Run(op, degree, zeror, zeroi);
}

}  // namespace vireo::test_support
