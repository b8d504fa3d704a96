#include "locus/sweep_steps.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>

#include "locus/closed_loop.h"
#include "locus/work_threads.h"
#include "roots/root_finder_rescale.h"

namespace vireo {

namespace {

// The work of a sweep, counted as steps × (poles per step)², as the root finder's cost for a
// step grows with the square of its degree; each thread should have at least this much.
// Measured with bench/gain_sweep_bench (SweepBySize, two idle cores): 10,000 is about
// 0.4 ms of root finding on one thread, which a second thread cuts by a quarter at orders 2
// to 20; at 8,000 (order 2, 2,000 steps) it was already slower than one thread.
constexpr long long MinWorkPerThread = 5000;

using WorkArray = std::array<double, PolynomialCapacity>;

// What one run of consecutive steps met.
struct StepRun {
  int end = 0;                // one past the last step stored
  int firstWriting = 0;       // the first step whose root-finder call wrote roots; end if none did
  bool missingRoots = false;  // the step at end: its roots could not all be found
  std::exception_ptr fault;   // the step at end: what its root finder threw
};

// Solves the steps first .. end - 1 in order into roots (the slots of step first onward),
// stopping at the first step that fails. One pair of output arrays serves every call of
// the run, zero at its start: a call that writes no roots leaves the previous call's
// values, which its step stores.
StepRun SolveRun(const Polynomial& numerator, const Polynomial& denominator,
                 const std::vector<double>& gains, int first, int end, Complex* roots) {
  const int perStep = denominator.count - 1;
  WorkArray re{};
  WorkArray im{};
  StepRun run;
  run.end = first;
  run.firstWriting = end;
  try {
    for (int t = first; t < end; ++t) {
      const ClosedLoop loop = BuildClosedLoop(numerator, denominator, gains[t]);
      const FoundRoots found = FindClosedLoopRoots(loop, denominator, re.data(), im.data());
      // A leading coefficient of 0 (as rounded to double, where the first try runs) writes
      // nothing; anything else below the degree means roots are missing.
      if (!NoRootMissing(found, perStep)) {
        run.missingRoots = true;
        return run;
      }
      const bool wroteRoots = !found.zeroLeadingCoefficient;
      if (wroteRoots && run.firstWriting == end) run.firstWriting = t;
      Complex* out = roots + static_cast<std::ptrdiff_t>(t - first) * perStep;
      for (int j = 0; j < perStep; ++j) out[j] = {re[j], im[j]};
      run.end = t + 1;
    }
  } catch (...) {
    // Carried to the calling thread, which throws the first one in step order.
    run.fault = std::current_exception();
  }
  return run;
}

}  // namespace

SweepStepsOutcome SolveSweepSteps(const Polynomial& numerator, const Polynomial& denominator,
                                  const std::vector<double>& gains, int threads,
                                  LocusStore& store) {
  const int perStep = denominator.count - 1;
  const int steps = static_cast<int>(gains.size());
  const int threadCount = std::clamp(threads, 1, std::max(steps, 1));
  // Steps cost more at some gains than at others (where the further tries are needed), so
  // the threads take short runs in turn rather than one long run each.
  const int runs = threadCount == 1 ? 1 : std::min(steps, threadCount * RunsPerThread);
  const auto runStart = [steps, runs](int r) {
    return static_cast<int>(static_cast<long long>(steps) * r / runs);
  };

  // On one thread the roots go straight into the store. Split, they go into a buffer first,
  // copied in below only as far as the steps before the first failure reach, so that the
  // slots from there on keep what they held.
  std::vector<Complex> buffer(runs == 1 ? 0 : static_cast<std::size_t>(steps) * perStep);
  Complex* const roots = runs == 1 ? store.roots.data() : buffer.data();
  std::vector<StepRun> results(runs);
  // The first run that failed: no thread starts a run after it, whose steps would not be
  // stored.
  std::atomic<int> firstFailed{runs};
  ShareRuns(runs, threadCount, [&](int r) {
    if (r > firstFailed) return;
    const int first = runStart(r);
    results[r] = SolveRun(numerator, denominator, gains, first, runStart(r + 1),
                          roots + static_cast<std::ptrdiff_t>(first) * perStep);
    if (!results[r].missingRoots && !results[r].fault) return;
    int failed = firstFailed;
    while (r < failed && !firstFailed.compare_exchange_weak(failed, r)) {
    }
  });

  // In step order: the runs up to the first failure, each run's leading steps that wrote
  // no roots given what the step before them stored, as one thread would have left it.
  SweepStepsOutcome outcome;
  for (int r = 0; r < runs; ++r) {
    const StepRun& run = results[r];
    const int first = runStart(r);
    if (runs > 1) {
      const std::ptrdiff_t begin = static_cast<std::ptrdiff_t>(first) * perStep;
      const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(run.end) * perStep;
      std::copy(buffer.begin() + begin, buffer.begin() + end, store.roots.begin() + begin);
      // (The first run's leading steps keep the zeros its work arrays started with.)
      for (int t = std::max(first, 1); t < std::min(run.firstWriting, run.end); ++t) {
        const auto previous = store.roots.begin() + static_cast<std::ptrdiff_t>(t - 1) * perStep;
        std::copy(previous, previous + perStep, previous + perStep);
      }
    }
    outcome.storedSteps = run.end;
    if (run.missingRoots || run.fault) {
      outcome.missingRoots = run.missingRoots;
      outcome.fault = run.fault;
      break;
    }
  }
  for (int t = 0; t < outcome.storedSteps; ++t) {
    for (int j = 0; j < perStep; ++j) {
      const std::size_t slot = static_cast<std::size_t>(t) * perStep + j;
      store.gains[slot] = gains[t];
      WidenExtents(store.extents, store.roots[slot]);
    }
  }
  return outcome;
}

int SweepThreadCount(int steps, int polesPerStep) {
  const long long cores = AvailableThreads();
  const long long work = static_cast<long long>(steps) * polesPerStep * polesPerStep;
  return static_cast<int>(std::clamp(work / MinWorkPerThread, 1LL, cores));
}

}  // namespace vireo
