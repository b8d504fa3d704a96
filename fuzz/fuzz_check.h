#pragma once

#include <cstdio>
#include <cstdlib>

// An invariant of a fuzz target. A broken one prints where and what, then aborts, which
// libFuzzer records as a finding (and a replay of the input in the test suite as a crash).
#define VIREO_FUZZ_CHECK(condition)                                                          \
  do {                                                                                       \
    if (!(condition)) {                                                                      \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                          \
    }                                                                                        \
  } while (false)
