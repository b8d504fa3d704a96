#include "locus/shared_runs.h"

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <system_error>
#include <thread>
#include <vector>

#include "exact/thread_caches.h"

namespace vireo {

void ShareRuns(int runs, int threads, const std::function<void(int run)>& work) {
  std::atomic<int> nextRun{0};
  const auto takeRuns = [&] {
    for (int r = nextRun++; r < runs; r = nextRun++) work(r);
  };
  // Rounding and denormal handling as the caller has them, whatever a new thread starts with.
  std::fenv_t environment;
  std::fegetenv(&environment);
  std::vector<std::jthread> workers;
  try {
    for (int t = 1; t < std::min(threads, runs); ++t) {
      workers.emplace_back([&takeRuns, &environment] {
        std::fesetenv(&environment);
        takeRuns();
        // A root finder's further try may have solved its step exactly.
        ReleaseExactThreadCaches();
      });
    }
  } catch (const std::system_error&) {
    // No more threads to be had.
  }
  takeRuns();
}  // joins the workers

}  // namespace vireo
