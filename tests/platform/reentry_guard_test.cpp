// The guard that keeps a handler from running inside itself: requests made while it runs
// (as window messages let run inside it would make them) wait for it.

#include "platform/reentry_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace vireo {
namespace {

// A handler that asks for itself (or for another handler) while it runs, as many times
// as it is told, and counts its runs and how deeply they nest.
struct CountedHandler {
  int depth = 0;
  int deepest = 0;
  int runs = 0;
  std::function<void()> whileRunning;
  void operator()() {
    ++runs;
    deepest = std::max(deepest, ++depth);
    if (whileRunning) whileRunning();
    --depth;
  }
};

TEST(ReentryGuard, RequestsWhileRunningGiveOneRunAfterIt) {
  CountedHandler handler;
  ReentryGuard guard([&handler] { handler(); });
  int requests = 0;
  handler.whileRunning = [&] {
    // Only the first run gets the burst; the run after it asks for nothing.
    if (handler.runs == 1) {
      for (; requests < 1000; ++requests) guard.Run();
    }
  };
  guard.Run();
  EXPECT_EQ(handler.runs, 2);
  EXPECT_EQ(handler.deepest, 1);
  guard.Run();
  EXPECT_EQ(handler.runs, 3);  // nothing left over
}

TEST(ReentryGuard, AGuardThatWaitsRunsAfterTheOtherNotInsideIt) {
  CountedHandler scan;
  CountedHandler command;
  ReentryGuard scanGuard([&scan] { scan(); });
  ReentryGuard commandGuard([&command] { command(); }, &scanGuard);
  int scanRunsWhenCommandRan = -1;
  scan.whileRunning = [&] {
    if (scan.runs == 1) commandGuard.Run();
  };
  // The command runs a scan of its own, which is no request made inside a scan.
  command.whileRunning = [&] {
    scanRunsWhenCommandRan = scan.runs;
    EXPECT_EQ(scan.depth, 0);
    scanGuard.Run();
  };
  scanGuard.Run();
  EXPECT_EQ(command.runs, 1);
  EXPECT_EQ(scanRunsWhenCommandRan, 1);
  EXPECT_EQ(scan.runs, 2);
  EXPECT_EQ(scan.deepest, 1);
}

TEST(ReentryGuard, AHandlerThatThrowsLeavesTheGuardFree) {
  int runs = 0;
  ReentryGuard guard([&runs] {
    if (++runs == 1) throw std::runtime_error("fault");
  });
  EXPECT_THROW(guard.Run(), std::runtime_error);
  guard.Run();
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace vireo
