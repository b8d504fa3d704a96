#include "locus/sweep_steps.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cstddef>
#include <system_error>
#include <thread>

#include "locus/closed_loop.h"
#include "locus/root_finder_rescale.h"

namespace vireo {

namespace {

// Below this many closed-loop roots for each thread, starting a thread costs more than it
// saves (measured with bench/gain_sweep_bench: SweepBySize).
constexpr long MinRootsPerThread = 1000;

using WorkArray = std::array<double, PolynomialCapacity>;

// The roots of D + K·N at one gain, the loop as built. Where a term of the loop underflowed,
// its rounding to double is no longer the loop, so its roots are checked (and found again
// where need be) on the loop formed exactly.
int FindClosedLoopRoots(const ClosedLoop& loop, const Polynomial& numerator,
                        const Polynomial& denominator, WorkArray& re, WorkArray& im) {
  if (!LostToUnderflow(loop)) {
    return FindAllPolynomialRoots(loop.a.data(), loop.order, re.data(), im.data());
  }
  const ExactClosedLoopCoefficients exact = ExactClosedLoop(numerator, denominator, loop.gain);
  return FindAllPolynomialRootsOfExactForm(loop.a.data(), exact.data(), loop.order, re.data(),
                                           im.data());
}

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
      const int found = FindClosedLoopRoots(loop, numerator, denominator, re, im);
      // -1 for a leading coefficient of 0 (as rounded to double, where the first try runs)
      // writes nothing; -1 for a·s^m writes its roots at the origin; anything else below the
      // degree means roots are missing.
      if (!NoRootMissing(found, perStep)) {
        run.missingRoots = true;
        return run;
      }
      const bool wroteRoots = found >= 0 || loop.a[0] != 0.0;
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
  const int runs = std::clamp(threads, 1, std::max(steps, 1));
  const auto runStart = [steps, runs](int r) {
    return static_cast<int>(static_cast<long long>(steps) * r / runs);
  };

  // The first run writes straight into the store, as a sweep on one thread does; the
  // others into buffers of their own, copied in below only as far as the steps before the
  // first failure reach, so that the slots from there on keep what they held.
  std::vector<StepRun> results(runs);
  std::vector<std::vector<Complex>> buffers(runs);
  for (int r = 1; r < runs; ++r) {
    buffers[r].resize(static_cast<std::size_t>(runStart(r + 1) - runStart(r)) * perStep);
  }
  const auto solve = [&](int r) {
    Complex* out = r == 0 ? store.roots.data() : buffers[r].data();
    results[r] = SolveRun(numerator, denominator, gains, runStart(r), runStart(r + 1), out);
  };
  {
    // The other threads compute in the caller's floating-point environment (rounding,
    // denormal handling), whatever a new thread would start with.
    std::fenv_t environment;
    std::fegetenv(&environment);
    std::vector<std::jthread> workers;
    for (int r = 1; r < runs; ++r) {
      try {
        workers.emplace_back([&solve, &environment, r] {
          std::fesetenv(&environment);
          solve(r);
        });
      } catch (const std::system_error&) {
        solve(r);  // no thread to be had: this run on the calling thread
      }
    }
    solve(0);
  }  // joins the workers

  // In step order: the runs up to the first failure, each run's leading steps that wrote
  // no roots given what the step before them stored, as one thread would have left it.
  SweepStepsOutcome outcome;
  for (int r = 0; r < runs; ++r) {
    const StepRun& run = results[r];
    const int first = runStart(r);
    if (r > 0) {
      std::copy(buffers[r].begin(),
                buffers[r].begin() + static_cast<std::ptrdiff_t>(run.end - first) * perStep,
                store.roots.begin() + static_cast<std::ptrdiff_t>(first) * perStep);
      for (int t = first; t < std::min(run.firstWriting, run.end); ++t) {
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
  const long cores = std::max(1u, std::thread::hardware_concurrency());
  const long worth = static_cast<long>(steps) * polesPerStep / MinRootsPerThread;
  return static_cast<int>(std::clamp(worth, 1L, cores));
}

}  // namespace vireo
