#pragma once

namespace vireo {

// Refines the roots (re[i], im[i]), i = 0 .. count - 1, of the real polynomial
//   a[0]·s^n + a[1]·s^(n-1) + … + a[n]
// as the root finder delivered them (count is n, or fewer when not all were found): a real root has
// im[i] == 0, a conjugate pair takes two neighbouring slots, the member with the positive imaginary
// part first. Pairs stay exact conjugates and real roots stay real.
//
// A root the iteration found on a deflated polynomial carries the rounding of the
// deflations before it; Newton steps on a itself, with the value of a evaluated in twice
// the working precision, remove it. Near multiple roots and tight clusters the steps
// cannot tell the roots of the cluster apart and pull some of them together, which makes
// the root set as a whole worse even where every single residual gets smaller. So the
// polished set is kept only when the polynomial rebuilt from it is no further from a than
// the one rebuilt from the roots as delivered; otherwise the clusters are polished as
// groups that move and stop together, and the delivered roots stand when that does not
// help either and their own residuals are already at the rounding level.
//
// saved is working storage for 2·count doubles.
void PolishRootSet(const double* a, int n, double* re, double* im, int count, double* saved);

}  // namespace vireo
