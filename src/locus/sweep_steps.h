#pragma once

#include <exception>
#include <vector>

#include "locus/locus_store.h"
#include "types/polynomial.h"

namespace vireo {

// How the steps of one sweep ended: the steps stored, in order from step 0, and what
// stopped them before the last gain, if anything did (then at step storedSteps).
struct SweepStepsOutcome {
  int storedSteps = 0;
  // The root finder could not find every closed-loop pole of that step.
  bool missingRoots = false;
  // What that step's root finder threw (a RootFinderFault on a floating-point fault).
  std::exception_ptr fault;
};

// Finds the closed-loop poles, the roots of D + K·N, at each gain of `gains` and stores
// them: the roots of step t at store.roots[(nD - 1)·t + j], each with its gain, widening
// store.extents with every stored root in step order. store.rootCount is left to the
// caller. Stops at the first step whose roots cannot all be found or whose root finder
// throws; the steps before it are stored, the slots from it on keep what they held.
//
// A step whose leading coefficient is exactly 0 stores its finite poles and then
// PoleAtInfinity (closed_loop.h). A step where the root finder writes no roots (D + K·N is
// 0 itself) stores what the step before it found; the first step, zeros.
//
// The steps are solved on `threads` threads, the calling thread among them (at most one a
// step), each taking short runs of consecutive steps in turn; 1 solves them all in order on
// the calling thread. The store is the same, bit for bit, whatever the count.
SweepStepsOutcome SolveSweepSteps(const Polynomial& numerator, const Polynomial& denominator,
                                  const std::vector<double>& gains, int threads, LocusStore& store);

// The number of threads worth starting for a sweep of that many steps: 1 on one core or
// for a sweep too small to gain from more (a few tenths of a millisecond of root finding),
// else up to one a core (AvailableThreads).
int SweepThreadCount(int steps, int polesPerStep);

}  // namespace vireo
