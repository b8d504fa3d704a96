// The root finder on arbitrary coefficients: any bit pattern (infinities, not-a-numbers,
// denormals), degrees 0 to 20, leading zeros.
//
// Invariants:
//  - no crash, no read or write outside the `degree` result slots (they are allocated to
//    exactly that size), no hang (libFuzzer's time limit);
//  - the result is a count from 0 to degree (0 when told the leading coefficient is 0), or a
//    RootFinderFault with its code;
//  - slots from the returned count on keep what they held;
//  - when the polynomial has a monic form in doubles (a non-zero leading coefficient and
//    every coefficient divided by it finite), every root written is finite: such a
//    polynomial has all its roots within 1 + max|a_i/a_0|.

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "roots/root_finder.h"

namespace {

constexpr double kUntouched = -12345.5;

bool HasFiniteMonicForm(const std::vector<double>& a) {
  if (!std::isfinite(a[0]) || a[0] == 0.0) return false;
  for (double c : a) {
    if (!std::isfinite(c / a[0])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vireo::fuzz::FuzzBytes bytes(data, size);
  const int degree = bytes.IntIn(0, 20);
  const int leadingZeros = bytes.IntIn(0, 3) == 3 ? bytes.IntIn(1, 3) : 0;
  const bool anyBits = bytes.Byte() % 2 == 0;
  std::vector<double> a(degree + 1);
  for (int i = 0; i <= degree; ++i) a[i] = anyBits ? bytes.AnyDouble() : bytes.FiniteDouble();
  for (int i = 0; i < leadingZeros && i <= degree; ++i) a[i] = 0.0;

  const auto re = std::make_unique<double[]>(degree);
  const auto im = std::make_unique<double[]>(degree);
  for (int i = 0; i < degree; ++i) re[i] = im[i] = kUntouched;

  std::feclearexcept(FE_ALL_EXCEPT);
  vireo::FoundRoots result;
  try {
    result = vireo::FindPolynomialRoots(a.data(), degree, re.get(), im.get());
  } catch (const vireo::RootFinderFault& fault) {
    VIREO_FUZZ_CHECK(fault.code() == vireo::RootFinderFault::ScalingExponentCode ||
                     fault.code() == vireo::RootFinderFault::BoundEstimateCode);
    return 0;
  }
  const int found = result.count;
  VIREO_FUZZ_CHECK(found >= 0 && found <= degree);
  VIREO_FUZZ_CHECK(!result.zeroLeadingCoefficient || (found == 0 && a[0] == 0.0));
  for (int i = found; i < degree; ++i) {
    VIREO_FUZZ_CHECK(re[i] == kUntouched && im[i] == kUntouched);
  }
  if (found > 0 && HasFiniteMonicForm(a)) {
    for (int i = 0; i < found; ++i) VIREO_FUZZ_CHECK(std::isfinite(re[i]) && std::isfinite(im[i]));
  }
  return 0;
}
