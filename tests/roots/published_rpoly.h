#pragma once

namespace vireo::test_support {

// A plain transcription of the published real-polynomial routine (ACM TOMS Algorithm 493,
// RPOLY) with its constants, kept for the tests as a reference that shares no code with
// the root finder: the same labels and jumps as the published listing, stage 2 with
// v = bnd, no polishing, no fault checks. Returns the number of roots written (fewer than
// degree when all twenty shifts failed) or -1, with the same slots as FindPolynomialRoots.
int PublishedRpoly(const double* op, int degree, double* zeror, double* zeroi);

}  // namespace vireo::test_support
