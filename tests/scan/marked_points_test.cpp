#include "scan/marked_points.h"

#include <gtest/gtest.h>

namespace vireo {
namespace {

TEST(MarkedPointsListingTest, GainPolesAndDampingInTheirFormats) {
  const std::vector<Complex> poles = {{-0.05, 2.2355}, {-20, 0}};
  EXPECT_EQ(MarkedPointsListing(1.0, poles, std::nullopt),
            (std::vector<std::string>{"", "    MARKED LOCUS POINTS", "", "    GAIN = +1.0000E+00",
                                      "", "    REAL        IMAG", " -5.0000E-02 +2.2355E+00",
                                      " -2.0000E+01 +0.0000E+00"}));
  const auto withDamping = MarkedPointsListing(-0.021, poles, 0.7071067);
  EXPECT_EQ(withDamping[3], "    GAIN = -2.1000E-02");
  EXPECT_EQ(withDamping[8], "");
  EXPECT_EQ(withDamping[9], " DAMPING FACTOR = 0.70711");
}

TEST(SelectedPoleButtonsTest, FreshCalculationDisablesOnceAtStepZero) {
  bool fresh = true;
  EXPECT_TRUE(SelectedPoleButtonsEnabled(3, 0.0, fresh));
  EXPECT_TRUE(fresh);  // only step 0 consumes it
  EXPECT_FALSE(SelectedPoleButtonsEnabled(0, 5.0, fresh));
  EXPECT_FALSE(fresh);
  EXPECT_TRUE(SelectedPoleButtonsEnabled(0, 5.0, fresh));
  EXPECT_FALSE(SelectedPoleButtonsEnabled(0, 0.0, fresh));
  EXPECT_TRUE(SelectedPoleButtonsEnabled(0, -1.0, fresh));
}

}  // namespace
}  // namespace vireo
