#pragma once

#include <complex>
#include <optional>
#include <vector>

namespace vireo {

// The fast half of the certified root questions: discs around approximate roots, computed in
// double with a proven bound on every rounding, each holding exactly one root.
//
// For any z, the disc about z of radius n·|p(z)/p'(z)| holds a root of p (p'/p is the sum of
// 1/(z - r_i), so some |z - r_i| is at most n|p/p'|). Where the n discs about n approximate
// roots are pairwise disjoint, each holds exactly one root. A disc about a real centre is
// symmetric about the real axis, and so is the set of roots of a real polynomial: its one
// root is real. A disc about a complex centre that stays off the real axis holds a complex
// root.
struct InclusionDisc {
  std::complex<double> centre;
  double radius = 0.0;
};

// The discs about `approximate` (as many as the degree) for the polynomial whose exact
// coefficients lie within half a unit of the doubles `rounded` (highest power first), or
// none where the bounds do not prove them disjoint, real or off the axis: a multiple root,
// a cluster, a complex centre within its radius of the real axis, a value outside the
// normal doubles' range.
std::optional<std::vector<InclusionDisc>> IsolatingDiscs(
    const std::vector<double>& rounded, const std::vector<std::complex<double>>& approximate);

// The roots of the root finder's iteration (its first try) for `rounded`; none where it
// does not find them all.
std::optional<std::vector<std::complex<double>>> RootFinderGuesses(
    const std::vector<double>& rounded);

// IsolatingDiscs about RootFinderGuesses.
std::optional<std::vector<InclusionDisc>> IsolatingDiscsOfTheRootFinder(
    const std::vector<double>& rounded);

// Discs that still say something where roots cluster. With the Weierstrass corrections
// W_i = p(z_i) / (a0·Π_{j≠i}(z_i − z_j)) about distinct approximations z_i, the roots of p
// are the eigenvalues of diag(z) − W·1ᵀ, whose Gerschgorin discs lie in the discs about
// z_i of radius n·|W_i| returned here (bounded above over every rounding, for the
// polynomial within half a unit of `rounded`). Every root lies in their union, and a part
// of the union made of k discs and clear of all the others holds exactly k roots. None
// where two approximations coincide or a bound is not finite.
std::optional<std::vector<InclusionDisc>> WeierstrassDiscs(
    const std::vector<double>& rounded, const std::vector<std::complex<double>>& approximate);

}  // namespace vireo
