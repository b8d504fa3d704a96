/*
 * Checks a compensator C(s), a gain times zeros over poles, from the text that describes it to the
 * loop it forms with a plant. Expected polynomials are typed out as expressions and expanded by
 * ReadTransferFunction, so coefficients are compared for equality, without a tolerance. Parsed and
 * Preset supply the compensators, and the results go through CompensatedLoop, PolynomialsOf,
 * CompensatorText or FactoredCompensatorText. Refusals come back as a UserError in place of the
 * result, so a test asks which of the two it holds before taking it out.
 */
#include "design/compensator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "input/transfer_function.h"

namespace vireo {
namespace {

// The exact decimal a double is (glibc writes every digit), so that the expression reader,
// which reads decimals exactly, multiplies the very value the compensator holds.
std::string Exact(double x) {
  // The doubles written here, 0.01 to 0.3, end within 59 decimals, so neither the 700 digits asked
  // for nor the buffer cuts them short.
  char buffer[800];
  // %g drops trailing zeros and keeps plain notation down to 0.0001, so the text can stand inside
  // an expression such as (s+0.1...)^2 without an exponent.
  std::snprintf(buffer, sizeof buffer, "%.700g", x);
  return buffer;
}

// Reads a plant or an expected result. A refusal is recorded as a failure but does not stop the
// test, since a function that returns a value cannot use the ASSERT macros.
TransferFunction Read(const std::string& numerator, const std::string& denominator) {
  const TransferFunctionRead read = ReadTransferFunction(numerator, denominator);
  // The message is evaluated only when the expectation fails, so the error is dereferenced only
  // when there is one.
  EXPECT_FALSE(read.error) << numerator << " / " << denominator << ": " << read.error->text;
  return read.function;
}

// Reads a compensator that the test takes to be valid. On a refusal it records the reader's
// message and returns the default compensator, so the caller carries on with a usable value and
// later expectations may fail as well.
Compensator Parsed(const std::string& text) {
  const auto parsed = ParseCompensator(text);
  if (const auto* error = std::get_if<UserError>(&parsed)) {
    ADD_FAILURE() << text << ": " << error->text;
    return {};
  }
  return std::get<Compensator>(parsed);
}

Compensator Preset(CompensatorPreset preset) {
  return PresetOf(preset).element;
}

// The loop C·N/D against the same loop written out as a polynomial in s and expanded by the
// expression reader, exactly and rounded once per coefficient: each compensator value as the
// exact decimal of its double, each pair as (s - σ)² + ω².
struct LoopCase {
  const char* name;
  std::string numerator;  // the plant as typed
  std::string denominator;
  Compensator compensator;
  // The compensator's gain is multiplied in here, never into the denominator.
  std::string expectedNumerator;  // C·N typed out
  std::string expectedDenominator;
};

// Factors common to both sides stay in the expected texts: in the lead case (s+1) is the
// compensator's zero and also a pole of the plant, and it is typed above and below the line.
TEST(Compensator, CompensatedLoopIsTheLoopTypedOut) {
  // Typing 0.1 would give the reader the decimal 0.1, which is not the value of the double 0.1; a
  // coefficient built from it could then round to a neighbouring double and break the equality
  // below.
  const std::string tenth = Exact(0.1);
  const std::string hundredth = Exact(0.01);
  const std::vector<LoopCase> cases = {
      {"lead", "1", "s(s+1)(s+5)", Preset(CompensatorPreset::Lead), "(s+1)", "s(s+1)(s+5)(s+10)"},
      {"lag", "2 3", "1 4 7 2", Preset(CompensatorPreset::Lag), "(2s+3)(s+" + tenth + ")",
       "(s^3+4s^2+7s+2)(s+" + hundredth + ")"},
      {"PI", "4", "1 2 0", Preset(CompensatorPreset::PI), "4(s+1)", "(s^2+2s)s"},
      {"PD with a gain", "1", "1 3 2", Combined(Preset(CompensatorPreset::PD), Parsed("; ; 2.5")),
       "2.5(s+1)", "s^2+3s+2"},
      {"PID", "1 0.5", "s(s+4)(s+8)", Preset(CompensatorPreset::PID), "(s+0.5)(s+1)(s+2)",
       "s(s+4)(s+8)s"},
      {"notch", "25", "1 0.25 25", Preset(CompensatorPreset::Notch), "25((s+" + tenth + ")^2+25)",
       "(s^2+0.25s+25)(s+5)^2"},
      {"zero pair, poles at 0 and -20", "1", "s+3", Parsed("-1+2j -1-2j; 0 -20; 1"), "s^2+2s+5",
       "(s+3)s(s+20)"},
      {"pole pair with a gain", "3 1", "1 0.75 0.125 0", Parsed("-3; -0.5+1.5j -0.5-1.5j; 0.5"),
       "0.5(3s+1)(s+3)", "(s^3+0.75s^2+0.125s)((s+0.5)^2+2.25)"},
      // σ² + ω² rounded from the doubles' squares is one double off the nearest of its sum.
      {"pole pair whose sigma^2 + omega^2 is no double", "1", "1 1",
       Parsed("; -0.1+0.3j -0.1-0.3j"), "1", "(s+1)((s+" + tenth + ")^2+" + Exact(0.3) + "^2)"},
      // Three non-dyadic zeros: their products round differently one multiplication at a time.
      {"three decimal zeros", "1", "s^4+1", Parsed("-0.1 -0.2 -0.3; ; 3"),
       "3(s+" + tenth + ")(s+" + Exact(0.2) + ")(s+" + Exact(0.3) + ")", "s^4+1"},
      {"lead and PI combined", "1", "s^2+s",
       Combined(Preset(CompensatorPreset::Lead), Preset(CompensatorPreset::PI)), "(s+1)(s+1)",
       "(s^2+s)(s+10)s"},
      {"empty", "1 2", "1 3 5", Compensator{}, "s+2", "s^2+3s+5"},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto loop = CompensatedLoop(Read(c.numerator, c.denominator), c.compensator);
    // Stops the test here on a refusal, because std::get below would throw. The error's text is
    // fetched only in that case.
    ASSERT_TRUE(std::holds_alternative<TransferFunction>(loop)) << std::get<UserError>(loop).text;
    const TransferFunction expected = Read(c.expectedNumerator, c.expectedDenominator);
    // Equality is fair because both sides should be the exact product rounded once. Multiplying in
    // doubles factor by factor would round several times and could miss in the last bit.
    EXPECT_EQ(std::get<TransferFunction>(loop).numerator, expected.numerator);
    EXPECT_EQ(std::get<TransferFunction>(loop).denominator, expected.denominator);
  }
}

TEST(Compensator, PolynomialsOfTheCompensatorAlone) {
  const CompensatorPolynomials notch = PolynomialsOf(Preset(CompensatorPreset::Notch));
  EXPECT_EQ(notch.numerator, Read("(s+" + Exact(0.1) + ")^2+25", "s").numerator);
  // The notch's double pole at -5: (s+5)^2 = s^2 + 10s + 25.
  EXPECT_EQ(notch.denominator, Read("1", "s^2+10s+25").denominator);
  // The gain goes into the numerator and the denominator keeps a leading 1: 4(s+1)(s+2) = 4s^2 +
  // 12s + 8 over s.
  const CompensatorPolynomials pid = PolynomialsOf(Parsed("-1 -2; 0; 4"));
  EXPECT_EQ(pid.numerator, Read("4 12 8", "s").numerator);
  EXPECT_EQ(pid.denominator, Read("1", "1 0").denominator);
  // With no zeros and no poles both polynomials are constants of one coefficient, the gain over 1,
  // rather than empty.
  const CompensatorPolynomials gain = PolynomialsOf(Parsed("; ; 7"));
  EXPECT_EQ(gain.numerator.count, 1);
  EXPECT_EQ(gain.numerator.c[0], 7.0);
  EXPECT_EQ(gain.denominator.count, 1);
  EXPECT_EQ(gain.denominator.c[0], 1.0);
}

// The loop's orders and coefficients are checked as the typed lines are, with their codes.
TEST(Compensator, LoopsOutsideTheLimitsAreRefused) {
  // A plant and a compensator that are each readable alone, and the code their product is refused
  // with.
  struct Case {
    const char* name;
    std::string numerator, denominator, compensator;
    int code;
  };
  // Orders add up: (s+1)/(s+2) with one more zero is order 2 over 1, and s^19 with two zeros is
  // order 21. In that second case the denominator reaches 21 too, yet the numerator's code is the
  // one expected. In the last case 1e300 times 1e10 is 1e310, above the largest double of about
  // 1.8e308.
  const std::vector<Case> cases = {
      {"a zero too many for equal orders", "1 1", "1 2", "-1; ; 1", 3001},
      {"numerator above order 20", "s^19", "s^20+1", "-1 -2; -3; 1", 3002},
      {"denominator above order 20", "1", "s^19+1", "; -1 -2; 1", 3003},
      {"coefficient beyond the doubles", "1e300", "1 1", "-1e10; -1; 1", 2001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto loop = CompensatedLoop(Read(c.numerator, c.denominator), Parsed(c.compensator));
    ASSERT_TRUE(std::holds_alternative<UserError>(loop));
    EXPECT_EQ(std::get<UserError>(loop).code, c.code) << std::get<UserError>(loop).text;
  }
  // Order 20 itself is allowed.
  EXPECT_TRUE(std::holds_alternative<TransferFunction>(
      CompensatedLoop(Read("1", "s^18+1"), Parsed("-1 -2; -1 -2; 1"))));

  // Values the dialog could hold but the text refuses.
  const TransferFunction plant = Read("1", "1 1");
  // Starts as C(s) = 1, without zeros or poles. The fields are set directly because
  // ParseCompensator would turn these values down before CompensatedLoop saw them.
  Compensator c;
  c.gain = -2.0;
  // The whole error is compared, not just its code: -2/(s + 1) has leading coefficients of
  // opposite sign.
  EXPECT_EQ(std::get<UserError>(CompensatedLoop(plant, c)), OppositeLeadingSigns());
  c.gain = 0.0;
  EXPECT_EQ(std::get<UserError>(CompensatedLoop(plant, c)).code, 2001);
  // Back to a valid gain, so that the pole that is not a number is the one fault left.
  c.gain = 1.0;
  c.realPoles = {std::numeric_limits<double>::quiet_NaN()};
  // The code is 2001 although the fault lies in a pole; the text reader's 2002 for poles does not
  // apply here.
  EXPECT_EQ(std::get<UserError>(CompensatedLoop(plant, c)).code, 2001);
}

TEST(Compensator, TextsAreRead) {
  struct Case {
    std::string text;
    Compensator expected;
  };
  Compensator lead;
  lead.realZeros = {-2.0};
  lead.realPoles = {-10.0};
  lead.gain = 5.0;
  Compensator pairs;
  // One entry stands for both conjugates, as real part and positive imaginary part, whichever of
  // the two the text gives first.
  pairs.zeroPairs = {{-1.0, 2.0}};
  pairs.realPoles = {0.0, -20.0};
  Compensator imaginary;
  // Pairs keep the order in which their first members appear, and conjugates need not be
  // neighbours: in 5j -1+j -5j -1-j the pair of 5j comes first. A bare j counts as 1.
  imaginary.zeroPairs = {{0.0, 5.0}, {-1.0, 1.0}};
  imaginary.polePairs = {{0.0, 1.0}};
  // The text puts this real pole between the two halves of a pair, and the minus in its exponent
  // must not split the number.
  imaginary.realPoles = {3e-5};
  Compensator zeroOnly;
  zeroOnly.realZeros = {-3.0, 1.5};
  zeroOnly.gain = 2.5;
  // Blanks and tabs around values do not matter, a field may be empty, and an empty or absent gain
  // means 1. At least one semicolon is present in each text, since the one after the zeros is
  // required.
  const std::vector<Case> cases = {
      {"-2; -10; 5", lead},
      {"-1+2j -1-2j; 0 -20; 1", pairs},
      {"-1-2j -1+2j; 0 -20", pairs},  // the conjugate first; the gain left out
      {"5j -1+j -5j -1-j; -j 3e-5 +j;", imaginary},
      {"\t-3  +1.5 ;; 2.5 ", zeroOnly},
      {"; ;", Compensator{}},
      {";", Compensator{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Parsed(c.text), c.expected);
  }
}

// Pole faults carry code 2002; faults of the zeros, the gain or the fields carry 2001. Positions
// count characters from 1 over the whole text, not within a field: in "-1; -10 1,5; 1" the value
// 1,5 starts at 9.
TEST(Compensator, FaultsSayWhatAndWhere) {
  struct Case {
    std::string text;
    int code;
    std::string description;
  };
  // A value repeated is not its own conjugate, so -1+2j twice is refused. 1e-400 is too small for
  // a double and is refused too, since reading it as 0 would move the pole to the origin. A fourth
  // field is reported ahead of values that are not numbers, as the text with two U+2212 signs
  // shows.
  const std::vector<Case> cases = {
      {"-1 x; -10; 1", 2001, "the zero \"x\" at character 4 is not a number"},
      {"-1; -10 1,5; 1", 2002, "the pole \"1,5\" at character 9 is not a number"},
      {"-1; -10; five", 2001, "the gain \"five\" at character 10 is not a number"},
      {"-1+2j; ; 1", 2001,
       "the zero \"-1+2j\" at character 1 has no conjugate -1-2j beside it: a complex value "
       "comes with its conjugate"},
      {"; -1+2j -1+2j", 2002,
       "the pole \"-1+2j\" at character 3 has no conjugate -1-2j beside it: a complex value "
       "comes with its conjugate"},
      {"-1+2j -2-2j; ;", 2001,
       "the zero \"-1+2j\" at character 1 has no conjugate -1-2j beside it: a complex value "
       "comes with its conjugate"},
      {"; -1+0j -1-0j; 1", 2002,
       "the pole \"-1+0j\" at character 3 has no imaginary part: a real value is written as a "
       "number"},
      {"-1; -2+xj -2-xj", 2002, "the pole \"-2+xj\" at character 5 is not a number"},
      {"1e999; ; 1", 2001, "the zero \"1e999\" at character 1 is out of range"},
      {"; 1e-400; 1", 2002, "the pole \"1e-400\" at character 3 is out of range"},
      {"-1; -2; 3; 4", 2001,
       "a compensator has three fields, ZEROS; POLES; GAIN, and the ; at character 10 starts a "
       "fourth"},
      {"-1 -2", 2001,
       "a compensator is written ZEROS; POLES; GAIN, and the ; after the zeros is missing"},
      {"", 2001,
       "a compensator is written ZEROS; POLES; GAIN, and the ; after the zeros is missing"},
      {"-1; -2; 0", 2001, "the gain \"0\" at character 9 makes C(s) = 0"},
      {"-1; -2; -0.0", 2001, "the gain \"-0.0\" at character 9 makes C(s) = 0"},
      {"-1; -2; -3", 2001,
       "the gain \"-3\" at character 9 is negative: the sign of the loop's gain is chosen with "
       "the gain limits"},
      {"-1; -2; 2 3", 2001, "the gain is one number, and \"3\" at character 11 is a second"},
      {"; ; 1+2j", 2001, "the gain \"1+2j\" at character 5 is not a number"},
      // A character of several bytes counts once: "−" (U+2212) is three; it is no minus sign
      // of the command line's numbers.
      {"−1; −2; 3; 4", 2001,
       "a compensator has three fields, ZEROS; POLES; GAIN, and the ; at character 10 starts a "
       "fourth"},
      {"1; −2", 2002, "the pole \"−2\" at character 4 is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseCompensator(c.text);
    ASSERT_TRUE(std::holds_alternative<UserError>(parsed));
    const UserError& error = std::get<UserError>(parsed);
    EXPECT_EQ(error.code, c.code);
    EXPECT_EQ(error.text, "Invalid Compensator: " + c.description);
  }
}

// The text must bring back the same doubles, so that a compensator written out and read again
// gives the same loop.
TEST(Compensator, TextRoundTripsExactly) {
  Compensator awkward;
  // Values that a shortened decimal would change: 0.1 + 0.2 is the double just above 0.3 and needs
  // 17 digits, and the last one is a single step beyond -1.
  awkward.realZeros = {0.1 + 0.2, -1e-300, -0.0, 1e22, -std::nextafter(1.0, 2.0)};
  awkward.realPoles = {-1.0 / 3.0, 0.0};
  awkward.zeroPairs = {{0.0, 1e-7}, {-2.5, 1e300}};
  awkward.polePairs = {{-1e-5, 3.0 / 7.0}};
  awkward.gain = 1.0 / 3.0;
  for (const Compensator& c :
       {awkward, Compensator{}, Preset(CompensatorPreset::Notch), Preset(CompensatorPreset::Lag)}) {
    const std::string text = CompensatorText(c);
    SCOPED_TRACE(text);
    const Compensator back = Parsed(text);
    EXPECT_EQ(back, c);
    // Bit for bit: the sign of a zero too.
    for (std::size_t i = 0; i < c.realZeros.size() && i < back.realZeros.size(); ++i) {
      // 0.0 == -0.0 holds for doubles, so comparing values cannot show a lost sign. The loop
      // checks both sizes because the expectation above does not stop the test.
      EXPECT_EQ(std::signbit(back.realZeros[i]), std::signbit(c.realZeros[i]));
    }
  }
  EXPECT_EQ(CompensatorText(Parsed("-2; -10; 5")), "-2; -10; 5");
  // The writer has one form for a pair, the positive imaginary part first, and it writes out a
  // gain of 1 that the text had left to the default.
  EXPECT_EQ(CompensatorText(Parsed("-1-2j -1+2j; 0 -20")), "-1+2j -1-2j; 0 -20; 1");
  EXPECT_EQ(CompensatorText(Compensator{}), "; ; 1");
}

TEST(Compensator, FactoredTextReadsAsWritten) {
  // A root r is shown as (s - r), a root at 0 as a bare s, and repeated roots as a power. A pair
  // becomes s^2 - 2σs + σ^2 + ω^2, so -0.1 ± 5j gives 0.2s and 0.01 + 25 = 25.01, and σ = 0 drops
  // the middle term. A gain of 1 is shown only where the numerator would otherwise be empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"; ; 1", "1"},
      {"; ; 3", "3"},
      {"-2; -10; 5", "5 (s + 2) / (s + 10)"},
      {"-1+2j -1-2j; 0 -20; 1", "(s^2 + 2s + 5) / (s (s + 20))"},
      {"-1; 0", "(s + 1) / s"},
      {"; -1; 2", "2 / (s + 1)"},
      {"; 0 0", "1 / s^2"},
      {"0 0.5; -1 -1 -1; 0.25", "0.25 s (s - 0.5) / (s + 1)^3"},
      {"-0.1+5j -0.1-5j; -5 -5", "(s^2 + 0.2s + 25.01) / (s + 5)^2"},
      {"2j -2j 1e-9+1j 1e-9-1j; -3e-8", "(s^2 + 4) (s^2 - 2e-09 s + 1) / (s + 3e-08)"},
  };
  for (const auto& [text, factored] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(FactoredCompensatorText(Parsed(text)), factored);
  }
}

// The typical values of each preset do what its explanation says they are for.
TEST(Compensator, PresetsAreTheTypicalElements) {
  for (const CompensatorPreset preset :
       {CompensatorPreset::Lead, CompensatorPreset::Lag, CompensatorPreset::PI,
        CompensatorPreset::PD, CompensatorPreset::PID, CompensatorPreset::Notch}) {
    EXPECT_FALSE(PresetOf(preset).explanation.empty());
    // A preset must pass the rule typed texts are held to, which refuses a gain of zero or below.
    EXPECT_GT(PresetOf(preset).element.gain, 0.0);
  }
  EXPECT_EQ(FactoredCompensatorText(Preset(CompensatorPreset::Lead)), "(s + 1) / (s + 10)");
  // At s = 0 this is 0.1/0.01 = 10 and at high frequency it tends to 1, so it raises the
  // low-frequency gain tenfold.
  EXPECT_EQ(FactoredCompensatorText(Preset(CompensatorPreset::Lag)), "(s + 0.1) / (s + 0.01)");
  EXPECT_EQ(FactoredCompensatorText(Preset(CompensatorPreset::PI)), "(s + 1) / s");
  // One zero and no pole: the plant must have more poles than zeros, or the loop is refused with
  // 3001. The same holds for the PID, with two zeros over one pole.
  EXPECT_EQ(FactoredCompensatorText(Preset(CompensatorPreset::PD)), "(s + 1)");
  EXPECT_EQ(FactoredCompensatorText(Preset(CompensatorPreset::PID)), "(s + 1) (s + 2) / s");
  // At s = 5j the numerator is 0.01 + j and the denominator (5 + 5j)^2 = 50j, so about 0.02 of the
  // signal is left there.
  EXPECT_EQ(FactoredCompensatorText(Preset(CompensatorPreset::Notch)),
            "(s^2 + 0.2s + 25.01) / (s + 5)^2");
  EXPECT_EQ(PresetOf(CompensatorPreset::Lead).explanation,
            "Lead: a zero nearer the origin than its pole adds phase near crossover and pulls "
            "the branches left");
}

TEST(Compensator, CombinedMultipliesBoth) {
  // Zeros and poles are joined, the first operand's ahead of the second's, and the gains multiply:
  // 2 times 1.5 is 3.
  const Compensator both = Combined(Parsed("-1+2j -1-2j; 0; 2"), Parsed("-3; -4+1j -4-1j; 1.5"));
  EXPECT_EQ(both, Parsed("-3 -1+2j -1-2j; 0 -4+1j -4-1j; 3"));
  // The default compensator is C(s) = 1, so combining it with itself must change nothing.
  EXPECT_EQ(Combined(Compensator{}, Compensator{}), Compensator{});
}

}  // namespace
}  // namespace vireo
