/*
 * Checks that a guard object turns the processor's sticky floating-point flags into exceptions,
 * and that a fault's description maps to the right user message. Arithmetic only sets a flag, so
 * nothing is thrown until Check is called. The parameterised cases raise one fault each and follow
 * it from the flag through the exception to the report. The last two tests cover how the guard
 * isolates its scope from the caller's flags.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>

#include "response/floating_point_fault.h"

namespace vireo {
namespace {

// Operands through volatile variables, so that the compiler neither folds the arithmetic
// nor moves it past the flag tests.
volatile double huge = 1e308;
volatile double zero = 0.0;
volatile double one = 1.0;
volatile double sink = 0.0;

struct FaultCase {
  const char* name;
  void (*raise)();
  const char* description;
  const char* text;
  const char* caption;
};

class FloatingPointFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FloatingPointFaults, AreFoundAfterTheArithmeticAndReportedByTheirDescription) {
  FloatingPointGuard guard;
  // Passing here first shows that the throw below comes from the raised operation and not from an
  // earlier flag.
  EXPECT_NO_THROW(guard.Check());
  GetParam().raise();
  try {
    guard.Check();
    FAIL() << "no fault";
  } catch (const FloatingPointFault& fault) {
    EXPECT_STREQ(fault.what(), GetParam().description);
    const UserError report = ReportFloatingPointFault(fault.what());
    EXPECT_EQ(report.text, GetParam().text);
    EXPECT_EQ(report.caption, GetParam().caption);
  }
}

void Overflow() {
  // 1e309 exceeds the largest double, about 1.8e308.
  sink = huge * 10.0;
}
void DivisionByZero() {
  sink = one / zero;
}
void InvalidOperation() {
  // Zero over zero raises the invalid flag, not the division-by-zero flag.
  sink = zero / zero;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatingPointFaults,
    ::testing::Values(FaultCase{"Overflow", Overflow, "Floating point overflow",
                                "Floating Point Overflow", "ERROR 9501"},
                      FaultCase{"DivisionByZero", DivisionByZero, "Floating point division by zero",
                                "Unidentified Error", "ERROR 9503"},
                      FaultCase{"InvalidOperation", InvalidOperation,
                                "Invalid floating point operation", "Unidentified Error",
                                "ERROR 9503"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(FloatingPointFaults, UnderflowAndInexactResultsAreNoFault) {
  FloatingPointGuard guard;
  // The result, about 1e-318, is below the smallest normal double, about 2.2e-308, so it is
  // subnormal.
  sink = 1e-308 * (one / 1e10);
  sink = one / 3.0;
  EXPECT_NO_THROW(guard.Check());
}

TEST(ReportFloatingPointFault, MatchesWordsInAnyLetterCase) {
  EXPECT_EQ(ReportFloatingPointFault("Floating point underflow"),
            (UserError::Coded(9502, "Floating Point Underflow")));
  EXPECT_EQ(ReportFloatingPointFault("STACK OVERFLOW in the drawing").caption, "ERROR 9501");
  // Text that names neither overflow nor underflow gets the general code.
  EXPECT_EQ(ReportFloatingPointFault("Access violation").caption, "ERROR 9503");
}

TEST(FloatingPointGuard, NeitherSeesTheCallersFlagsNorLeavesItsOwn) {
  std::feclearexcept(FloatingPointFaultFlags);
  sink = one / zero;  // the caller's own division by zero, from before the guard
  {
    FloatingPointGuard guard;
    EXPECT_NO_THROW(guard.Check());
    sink = huge * 10.0;  // raised inside, say by a toolkit call, and never checked
  }
  // The guard's scope has ended, so the caller's flag must be back and the inner overflow gone.
  EXPECT_NE(std::fetestexcept(FE_DIVBYZERO), 0);
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW), 0);
  std::feclearexcept(FloatingPointFaultFlags);
}

TEST(FloatingPointGuard, RestoresTheCallersFlagsWhenLeftByAFault) {
  std::feclearexcept(FloatingPointFaultFlags);
  try {
    FloatingPointGuard guard;
    sink = zero / zero;
    guard.Check();
  } catch (const FloatingPointFault&) {
  }
  // Unwinding destroyed the guard before the handler ran, restoring the flags cleared at the
  // start.
  EXPECT_EQ(std::fetestexcept(FloatingPointFaultFlags), 0);
}

}  // namespace
}  // namespace vireo
