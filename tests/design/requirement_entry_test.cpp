/*
 * Checks how the texts of the requirements dialog become numeric limits and back. ReadRequirements
 * takes the ticked entries of a RequirementTexts and gives either Requirements or a UserError
 * naming the entry at fault, and TextsOf turns limits into texts again. OvershootRuleNow and
 * SettlingRuleNow show the pole region that the typed values ask for, or an empty text when they
 * give none.
 */
#include "design/requirement_entry.h"

#include <gtest/gtest.h>

namespace vireo {
namespace {

TEST(RequirementEntry, CheckedLimitsAreReadAndUncheckedOnesIgnored) {
  RequirementTexts texts;
  texts.overshoot = true;
  texts.overshootPercent = " 10 ";
  texts.settling = true;
  texts.settlingSeconds = "4";
  texts.settlingBandPercent = "5";
  texts.damping = false;
  // This would be refused if it were read; the cleared tick must keep it from being looked at.
  texts.dampingRatio = "not read";
  texts.frequency = true;
  texts.naturalFrequency = "2.5e0";
  const auto read = ReadRequirements(texts);
  ASSERT_TRUE(std::holds_alternative<Requirements>(read));
  const Requirements& r = std::get<Requirements>(read);
  EXPECT_EQ(r.maxOvershootPercent, 10.0);
  EXPECT_EQ(r.maxSettlingSeconds, 4.0);
  EXPECT_EQ(r.settlingBandPercent, 5.0);
  EXPECT_FALSE(r.minDampingRatio);
  EXPECT_EQ(r.minNaturalFrequency, 2.5);
  // And back to texts, as the dialog shows them again.
  const RequirementTexts shown = TextsOf(r);
  // Written from the number, not kept from the typing, so the blanks around 10 are gone.
  EXPECT_EQ(shown.overshootPercent, "10");
  EXPECT_EQ(shown.settlingBandPercent, "5");
  EXPECT_FALSE(shown.damping);
  EXPECT_EQ(shown.dampingRatio, "");
}

TEST(RequirementEntry, EachLimitOutsideItsRangeIsRefusedByName) {
  struct Case {
    const char* name;
    RequirementTexts texts;
    const char* named;
  };
  RequirementTexts base;
  // Each case starts from a fresh copy of the unticked base, so the entry it sets is the one that
  // can be refused.
  const auto with = [&](auto set) {
    RequirementTexts t = base;
    set(t);
    return t;
  };
  // The ends of the ranges are excluded: 0 and 100 for overshoot, 0 for settling time, 1 for
  // damping. 1e999 overflows a double and counts as infinite.
  const Case cases[] = {
      {"overshoot 100", with([](auto& t) {
         t.overshoot = true;
         t.overshootPercent = "100";
       }),
       "Maximum Overshoot"},
      {"overshoot 0", with([](auto& t) {
         t.overshoot = true;
         t.overshootPercent = "0";
       }),
       "Maximum Overshoot"},
      {"comma", with([](auto& t) {
         t.overshoot = true;
         t.overshootPercent = "2,5";
       }),
       "Maximum Overshoot"},
      {"settling 0", with([](auto& t) {
         t.settling = true;
         t.settlingSeconds = "0";
       }),
       "Maximum Settling Time"},
      {"settling infinite", with([](auto& t) {
         t.settling = true;
         t.settlingSeconds = "1e999";
       }),
       "Maximum Settling Time"},
      {"band 100", with([](auto& t) {
         t.settling = true;
         t.settlingSeconds = "3";
         t.settlingBandPercent = "100";
       }),
       "Settling Band"},
      {"damping 1", with([](auto& t) {
         t.damping = true;
         t.dampingRatio = "1";
       }),
       "Minimum Damping Ratio"},
      {"damping negative", with([](auto& t) {
         t.damping = true;
         // The bytes of U+2212, which is not accepted as a minus sign. The literal is split
         // because a 0 directly after \x92 would be taken as another hex digit.
         t.dampingRatio =
             "\xE2\x88\x92"
             "0.1";
       }),
       "Minimum Damping Ratio"},
      {"frequency empty", with([](auto& t) { t.frequency = true; }), "Minimum Natural Frequency"},
  };
  for (const Case& c : cases) {
    const auto read = ReadRequirements(c.texts);
    ASSERT_TRUE(std::holds_alternative<UserError>(read)) << c.name;
    EXPECT_NE(std::get<UserError>(read).text.find(c.named), std::string::npos) << c.name;
    EXPECT_EQ(std::get<UserError>(read).caption, "INVALID REQUIREMENT") << c.name;
  }
  // Zero damping is a requirement (the right half-plane fails it).
  const auto zero = ReadRequirements(with([](auto& t) {
    t.damping = true;
    t.dampingRatio = "0";
  }));
  ASSERT_TRUE(std::holds_alternative<Requirements>(zero));
  // A limit of 0 is still a limit: an absent one would not compare equal to 0.0.
  EXPECT_EQ(std::get<Requirements>(zero).minDampingRatio, 0.0);
}

TEST(RequirementEntry, TheRulesNowForTheValuesTyped) {
  // For 10 % overshoot ζ = ln 10 / √(π² + ln² 10) = 2.3026/3.8951, about 0.591.
  EXPECT_EQ(OvershootRuleNow("10"), "now \u03B6 \u2265 0.5911550338");
  EXPECT_EQ(OvershootRuleNow("abc"), "");
  EXPECT_EQ(SettlingRuleNow("4", "2"), "now Re s \u2264 -0.9780057514");  // ln 50 / 4
  // A band of 0 % is never reached in finite time, so there is no rule to show.
  EXPECT_EQ(SettlingRuleNow("4", "0"), "");
}

}  // namespace
}  // namespace vireo
