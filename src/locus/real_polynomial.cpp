#include "locus/real_polynomial.h"

#include <algorithm>
#include <cmath>

#include "locus/exact_roots.h"
#include "locus/missing_roots.h"

namespace vireo {

namespace {

using Poly = RealPolynomial;
using Cx = std::complex<double>;

// Newton steps on a real root of p, kept only while they lower |p|.
double PolishRealRoot(const Poly& p, double x) {
  const Poly d = Derivative(p);
  for (int step = 0; step < 20; ++step) {
    const double value = Evaluate(p, x);
    const double slope = Evaluate(d, x);
    if (value == 0.0 || slope == 0.0) break;
    const double next = x - value / slope;
    if (!(std::fabs(Evaluate(p, next)) < std::fabs(value))) break;
    x = next;
  }
  return x;
}

}  // namespace

Poly ToPoly(const Polynomial& p) {
  return Poly(p.c.begin(), p.c.begin() + p.count);
}

Poly Multiply(const Poly& a, const Poly& b) {
  Poly product(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) product[i + j] += a[i] * b[j];
  }
  return product;
}

// a - b, aligned at the constant term.
Poly Subtract(const Poly& a, const Poly& b) {
  const std::size_t n = std::max(a.size(), b.size());
  Poly difference(n, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i) difference[n - a.size() + i] += a[i];
  for (std::size_t i = 0; i < b.size(); ++i) difference[n - b.size() + i] -= b[i];
  return difference;
}

Poly Derivative(const Poly& p) {
  Poly d;
  const std::size_t degree = p.size() - 1;
  for (std::size_t i = 0; i < degree; ++i) d.push_back(p[i] * static_cast<double>(degree - i));
  if (d.empty()) d.push_back(0.0);
  return d;
}

void DropLeadingZeros(Poly& p) {
  while (p.size() > 1 && p.front() == 0.0) p.erase(p.begin());
}

void SplitOnImaginaryAxis(const Poly& p, Poly& re, Poly& im) {
  const std::size_t n = p.size();
  re.assign(n, 0.0);
  im.assign(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t power = n - 1 - i;
    switch (power % 4) {
      case 0:
        re[i] = p[i];
        break;
      case 1:
        im[i] = p[i];
        break;
      case 2:
        re[i] = -p[i];
        break;
      default:
        im[i] = -p[i];
        break;
    }
  }
}

std::vector<Cx> Roots(Poly p) {
  DropLeadingZeros(p);
  const int degree = static_cast<int>(p.size()) - 1;
  std::vector<Cx> roots;
  if (degree < 1) return roots;
  std::vector<double> re(degree, 0.0), im(degree, 0.0);
  // The leading zeros are dropped above; anything short of the degree leaves slots without
  // a root.
  if (!FindAllRootsOrExactly(p.data(), degree, re.data(), im.data()).AllOf(degree)) {
    throw MissingRoots(degree);
  }
  for (int i = 0; i < degree; ++i) roots.emplace_back(re[i], im[i]);
  return roots;
}

std::vector<double> RealRoots(const Poly& p) {
  std::vector<double> real;
  for (const Cx& r : Roots(p)) {
    // Relative to the root's own size: a pair of 1e-150j is no real root for being small.
    if (std::fabs(r.imag()) <= 1e-6 * std::abs(r)) {
      real.push_back(PolishRealRoot(p, r.real()));
    }
  }
  std::sort(real.begin(), real.end());
  return real;
}

std::vector<double> RealRatioFrequencies(const RealPolynomial& a, const RealPolynomial& b) {
  RealPolynomial ar, ai, br, bi;
  SplitOnImaginaryAxis(a, ar, ai);
  SplitOnImaginaryAxis(b, br, bi);
  std::vector<double> frequencies{0.0};
  for (double w : RealRoots(Subtract(Multiply(ai, br), Multiply(ar, bi)))) {
    if (w > 0.0) frequencies.push_back(w);
  }
  return frequencies;
}

RealPolynomial SquaredMagnitudeOnImaginaryAxis(const RealPolynomial& p) {
  RealPolynomial re, im;
  SplitOnImaginaryAxis(p, re, im);
  const RealPolynomial imSquared = Multiply(im, im);
  return Subtract(Multiply(re, re), Subtract(RealPolynomial{0.0}, imSquared));
}

}  // namespace vireo
