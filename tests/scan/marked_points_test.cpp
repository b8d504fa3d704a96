/*
 * Checks the marked-points listing as exact text and the rule that enables the selected-pole
 * buttons. Listing lines are compared by position, so a line added near the top shifts the later
 * expectations. The button rule can clear the caller's fresh flag, so the calls in those tests
 * depend on their order.
 */
#include "scan/marked_points.h"

#include <gtest/gtest.h>

namespace vireo {
namespace {

TEST(MarkedPointsListingTest, GainPolesAndDampingInTheirFormats) {
  const std::vector<Complex> poles = {{-0.05, 2.2355}, {-20, 0}};
  EXPECT_EQ(MarkedPointsListing(1.0, SelectedGainKind::SweepStep, poles, std::nullopt),
            (std::vector<std::string>{"", "    MARKED LOCUS POINTS", "", "    GAIN = +1.0000E+00",
                                      "", "    REAL        IMAG", " -5.0000E-02 +2.2355E+00",
                                      " -2.0000E+01 +0.0000E+00"}));
  // Two poles fill entries 6 and 7, so the damping factor adds a blank at 8 and its own line at 9,
  // rounded to five decimals.
  const auto withDamping =
      MarkedPointsListing(-0.021, SelectedGainKind::SweepStep, poles, 0.7071067);
  EXPECT_EQ(withDamping[3], "    GAIN = -2.1000E-02");
  EXPECT_EQ(withDamping[8], "");
  EXPECT_EQ(withDamping[9], " DAMPING FACTOR = 0.70711");
}

TEST(SelectedPoleButtonsTest, FreshCalculationDisablesOnceAtStepZero) {
  constexpr SelectedGainKind step = SelectedGainKind::SweepStep;
  bool fresh = true;
  EXPECT_TRUE(SelectedPoleButtonsEnabled(3, 0.0, step, fresh));
  EXPECT_TRUE(fresh);  // only step 0 consumes it
  // The gain 5 is not zero: the fresh flag alone disables the buttons here, and the same call
  // passes once it is cleared.
  EXPECT_FALSE(SelectedPoleButtonsEnabled(0, 5.0, step, fresh));
  EXPECT_FALSE(fresh);
  EXPECT_TRUE(SelectedPoleButtonsEnabled(0, 5.0, step, fresh));
  EXPECT_FALSE(SelectedPoleButtonsEnabled(0, 0.0, step, fresh));
  EXPECT_TRUE(SelectedPoleButtonsEnabled(0, -1.0, step, fresh));
}

// An exact gain is a choice of the user's, wherever the thumb rests: only the gain 0, which
// has no response, disables the buttons.
TEST(SelectedPoleButtonsTest, ExactGainEnablesThemUnlessItIsZero) {
  constexpr SelectedGainKind exact = SelectedGainKind::Exact;
  bool fresh = true;
  // Step 0 still clears the flag for an exact gain, but the flag does not disable the buttons.
  EXPECT_TRUE(SelectedPoleButtonsEnabled(0, 6.0, exact, fresh));
  EXPECT_FALSE(fresh);
  EXPECT_FALSE(SelectedPoleButtonsEnabled(4, 0.0, exact, fresh));
  // Zero is compared without a tolerance, so even a tiny negative gain counts.
  EXPECT_TRUE(SelectedPoleButtonsEnabled(0, -1e-300, exact, fresh));
}

TEST(MarkedPointsListingTest, ExactGainIsWrittenInFullBelowItsLine) {
  const std::vector<Complex> poles = {{0.0, 1.4142135623730951}, {-3.0, 0.0}};
  const auto listing = MarkedPointsListing(6.0, SelectedGainKind::Exact, poles, std::nullopt);
  // Entries 3 to 7: the exact gain adds two lines, moving the column heading from 5 to 7.
  EXPECT_EQ(std::vector<std::string>(listing.begin() + 3, listing.begin() + 8),
            (std::vector<std::string>{"    GAIN = +6.0000E+00", " EXACT GAIN:", " 6", "",
                                      "    REAL        IMAG"}));
  const auto refined =
      MarkedPointsListing(-0.38490017945975047, SelectedGainKind::Exact, poles, std::nullopt);
  EXPECT_EQ(refined[4], " EXACT GAIN:");
  EXPECT_EQ(refined[5], " -0.38490017945975047");
}

}  // namespace
}  // namespace vireo
