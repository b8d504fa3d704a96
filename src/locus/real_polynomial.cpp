/*
 * Converts, differentiates, trims and solves coefficient vectors, highest power first; Roots trims
 * its own copy, so the degree it demands roots for is the true one.
 */
#include "locus/real_polynomial.h"

#include <algorithm>
#include <cmath>

#include "locus/exact_roots.h"
#include "locus/missing_roots.h"

namespace vireo {

using Poly = RealPolynomial;
using Cx = std::complex<double>;

Poly ToPoly(const Polynomial& p) {
  return Poly(p.c.begin(), p.c.begin() + p.count);
}

Poly Derivative(const Poly& p) {
  Poly d;
  const std::size_t degree = p.size() - 1;
  // Index i holds the power degree - i, so {1, 3, 2} gives {2, 3}; p must not be empty.
  for (std::size_t i = 0; i < degree; ++i) d.push_back(p[i] * static_cast<double>(degree - i));
  if (d.empty()) d.push_back(0.0);
  return d;
}

// The last coefficient stays even when 0, so a zero polynomial ends as {0}, of degree 0.
void DropLeadingZeros(Poly& p) {
  while (p.size() > 1 && p.front() == 0.0) p.erase(p.begin());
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

}  // namespace vireo
