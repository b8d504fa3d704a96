#include "types/pixel_truncation.h"

#include <gtest/gtest.h>

#include <limits>

namespace vireo {
namespace {

TEST(TruncateToPixel, TruncatesTowardZeroAndKeepsNonFiniteValuesFarOutside) {
  EXPECT_EQ(TruncateToPixel(3.99), 3);
  EXPECT_EQ(TruncateToPixel(-3.99), -3);
  EXPECT_EQ(TruncateToPixel(-0.5), 0);
  EXPECT_EQ(TruncateToPixel(-2.7), -2);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_GT(TruncateToPixel(inf), 100'000'000);
  EXPECT_LT(TruncateToPixel(-inf), -100'000'000);
  EXPECT_LT(TruncateToPixel(nan), -100'000'000);
  EXPECT_GT(TruncateToPixel(1e300), 100'000'000);
  // Room to add picture sizes on either side without leaving int.
  EXPECT_LT(TruncateToPixel(inf), std::numeric_limits<int>::max() - 1'000'000);
  EXPECT_GT(TruncateToPixel(-inf), std::numeric_limits<int>::min() + 1'000'000);
}

// 64-bit rows stay exact far beyond int: a zero row 4.5e9 rows off the picture.
TEST(TruncateToPixel, SixtyFourBitRowsAreExactFarOutsideThePicture) {
  EXPECT_EQ(TruncateToPixel<long long>(-4'500'000'123.9), -4'500'000'123LL);
  EXPECT_EQ(TruncateToPixel<long long>(123'456'789'012.5), 123'456'789'012LL);
  EXPECT_LT(TruncateToPixel<long long>(std::numeric_limits<double>::quiet_NaN()), -1e14);
  EXPECT_GT(TruncateToPixel<long long>(std::numeric_limits<double>::infinity()), 1e14);
}

}  // namespace
}  // namespace vireo
