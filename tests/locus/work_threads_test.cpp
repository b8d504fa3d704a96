// How many threads work may use, and that nested work stays on its thread.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "locus/work_threads.h"

namespace vireo {
namespace {

int Cores() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

TEST(WorkThreads, VireoThreadsHoldsTheCountToFewerCores) {
  struct Case {
    const char* text;
    int expected;
  };
  const std::vector<Case> cases{
      {"1", 1},
      {"2", std::min(2, Cores())},
      {"100000", Cores()},
      // Not a count from 1 up: the machine's cores.
      {"0", Cores()},
      {"-3", Cores()},
      {"2x", Cores()},
      {"", Cores()},
      {"many", Cores()},
  };
  for (const Case& c : cases) {
    setenv("VIREO_THREADS", c.text, 1);
    EXPECT_EQ(AvailableThreads(), c.expected) << '"' << c.text << '"';
  }
  unsetenv("VIREO_THREADS");
  EXPECT_EQ(AvailableThreads(), Cores());
}

TEST(WorkThreads, EveryIndexRunsOnceAndNestedWorkStaysOnItsThread) {
  if (Cores() < 2) GTEST_SKIP() << "one core: no work is nested";
  std::vector<std::atomic<int>> runs(3);
  std::vector<int> nested(3, 0);
  RunOnThreads(3, [&](int index) {
    ++runs[index];
    nested[index] = AvailableThreads();
  });
  for (int index = 0; index < 3; ++index) {
    EXPECT_EQ(runs[index], 1) << index;
    EXPECT_EQ(nested[index], 1) << index;
  }
  // Alone, the calling thread's work may still spread over the cores; after it, the count
  // is the machine's again.
  int alone = 0;
  RunOnThreads(1, [&](int) { alone = AvailableThreads(); });
  EXPECT_EQ(alone, Cores());
  EXPECT_EQ(AvailableThreads(), Cores());
}

}  // namespace
}  // namespace vireo
