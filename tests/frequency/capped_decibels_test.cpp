#include "frequency/capped_decibels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vireo {
namespace {

TEST(CappedDecibels, CapsAtTheCeilingWhateverTheSizeOfTheNumerator) {
  struct Case {
    double n;
    double d;
    double decibels;
  };
  for (const Case& c : {
           Case{10.0, 1.0, 20.0}, Case{-10.0, 1.0, 20.0},  // the sign of the gain does not count
           Case{1e-300, 1e-100, -4000.0},                  // no floor below
           Case{1.0, 0.0, 4000.0},                         // ω on a pole
           Case{-2.0, 0.0, 4000.0}, Case{1e100, 1e-150, 4000.0},  // a ratio beyond double's range
           Case{7e-124, 5e-324, 4000.0},    // |n|/1e200 would round to the smallest denormal
           Case{1e-120, 1.0e-320, 4000.0},  // and here to a denormal of four digits
       }) {
    EXPECT_NEAR(CappedDecibels(c.n, c.d), c.decibels, 1e-9) << c.n << " over " << c.d;
  }
  EXPECT_EQ(CappedDecibels(0.0, 1.0), -INFINITY);
}

}  // namespace
}  // namespace vireo
