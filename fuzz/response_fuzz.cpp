// The step, frequency and Bode computations on arbitrary closed loops: monic N and D
// (N never longer than D, D of order 1 to 20) with any finite coefficients, any finite gain,
// the closed-loop poles the root finder gives for them, either summing-junction setting and
// either phase offset. Each computation runs as the window runs it, inside a floating-point
// guard.
//
// Invariants, for each of the three:
//  - no crash, no hang (libFuzzer's time limit);
//  - a refusal or error carries its code (8001, 8002; 9504, 9505);
//  - otherwise there are 2001 samples; the step interval, and the frequencies, are finite
//    and positive, and the frequencies increase;
//  - every sample is finite, or the fault path is taken: a FloatingPointFault, or a fault
//    flag that the window's check after the computation turns into its box;
//  - without a fault, magnitudes never exceed 4000 dB.

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "bode/bode_response.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "locus/gain_sweep.h"
#include "response/floating_point_fault.h"
#include "response/frequency_response.h"
#include "response/step_response.h"
#include "roots/root_finder.h"

namespace {

using vireo::Polynomial;

Polynomial MonicPolynomial(vireo::fuzz::FuzzBytes& bytes, int count) {
  Polynomial p;
  p.count = count;
  p.c[0] = 1.0;
  for (int i = 1; i < count; ++i) p.c[i] = bytes.FiniteDouble();
  return p;
}

bool FaultRaised() {
  return std::fetestexcept(vireo::FloatingPointFaultFlags) != 0;
}

bool AllFinite(const std::vector<double>& values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

bool FinitePositiveIncreasing(const std::vector<double>& values) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (!std::isfinite(values[k]) || values[k] <= 0.0) return false;
    if (k > 0 && values[k] <= values[k - 1]) return false;
  }
  return true;
}

bool NoneAbove(const std::vector<double>& decibels, double ceiling) {
  for (double v : decibels) {
    if (v > ceiling) return false;
  }
  return true;
}

void CheckStep(const Polynomial& n, const Polynomial& d, double gain,
               std::span<const vireo::Complex> poles) {
  const vireo::FloatingPointGuard guard;
  vireo::StepResponseResult result;
  try {
    result = vireo::ComputeStepResponse(n, d, gain, poles);
  } catch (const vireo::FloatingPointFault&) {
    return;
  }
  if (result.error) {
    VIREO_FUZZ_CHECK(result.error->message.code == 8001 || result.error->message.code == 8002);
    return;
  }
  if (FaultRaised()) return;
  const vireo::StepResponse& step = result.response;
  VIREO_FUZZ_CHECK(step.y.size() == vireo::ResponseSampleCount);
  VIREO_FUZZ_CHECK(std::isfinite(step.dt) && step.dt > 0.0);
  VIREO_FUZZ_CHECK(AllFinite(step.y));
}

void CheckFrequency(const Polynomial& n, const Polynomial& d, double gain,
                    std::span<const vireo::Complex> poles) {
  const vireo::FloatingPointGuard guard;
  vireo::FrequencyResponseResult result;
  try {
    result = vireo::ComputeFrequencyResponse(n, d, gain, poles);
  } catch (const vireo::FloatingPointFault&) {
    return;
  }
  if (result.error) {
    VIREO_FUZZ_CHECK(result.error->code == vireo::NoFrequencySpanError().code ||
                     result.error->code == 9505);
    return;
  }
  const vireo::FrequencyResponse& response = result.response;
  VIREO_FUZZ_CHECK(response.hertz.size() == vireo::ResponseSampleCount);
  VIREO_FUZZ_CHECK(response.decibels.size() == vireo::ResponseSampleCount);
  if (FaultRaised()) return;
  VIREO_FUZZ_CHECK(NoneAbove(response.decibels, 4000.0 + 1e-9));
  VIREO_FUZZ_CHECK(FinitePositiveIncreasing(response.hertz));
  VIREO_FUZZ_CHECK(AllFinite(response.decibels));
}

void CheckBode(const vireo::BodeInput& input) {
  const vireo::FloatingPointGuard guard;
  vireo::BodeResult result;
  try {
    result = vireo::ComputeBodeResponse(input);
  } catch (const vireo::FloatingPointFault&) {
    return;
  }
  if (result.refusal) {
    VIREO_FUZZ_CHECK(result.refusal->code == vireo::NoFrequencySpanError().code);
    return;
  }
  const vireo::BodeResponse& response = result.response;
  VIREO_FUZZ_CHECK(response.frequency.size() == vireo::BodeSampleCount);
  VIREO_FUZZ_CHECK(response.magnitude.size() == vireo::BodeSampleCount);
  VIREO_FUZZ_CHECK(response.phase.size() == vireo::BodeSampleCount);
  if (FaultRaised()) return;
  VIREO_FUZZ_CHECK(NoneAbove(response.magnitude, 4000.0 + 1e-9));
  VIREO_FUZZ_CHECK(FinitePositiveIncreasing(response.frequency));
  VIREO_FUZZ_CHECK(AllFinite(response.magnitude));
  VIREO_FUZZ_CHECK(AllFinite(response.phase));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vireo::fuzz::FuzzBytes bytes(data, size);
  const int denominatorCount = bytes.IntIn(2, vireo::MaxOrder + 1);
  const int numeratorCount = bytes.IntIn(1, denominatorCount);
  const bool inversion = bytes.Byte() % 2 == 0;
  const int phaseOffset = bytes.Byte() % 2 == 0 ? 0 : -180;
  const double gain = bytes.FiniteDouble();
  const Polynomial n = MonicPolynomial(bytes, numeratorCount);
  const Polynomial d = MonicPolynomial(bytes, denominatorCount);

  std::vector<vireo::Complex> poles;
  vireo::OpenLoopRoots openLoop;
  try {
    vireo::ClosedLoopPoles closedLoop = vireo::ClosedLoopPolesAt(n, d, gain);
    openLoop = vireo::FindOpenLoopRoots(n, d);
    // Roots the root finder could not find are refused before any response is asked for.
    if (closedLoop.error || openLoop.error) return 0;
    poles = std::move(closedLoop.poles);
  } catch (const vireo::RootFinderFault&) {
    return 0;  // the window reports the fault before any response is asked for
  }

  CheckStep(n, d, gain, poles);
  CheckFrequency(n, d, gain, poles);
  const vireo::BodeInput input{n,
                               d,
                               std::span(openLoop.zeros).first(numeratorCount - 1),
                               std::span(openLoop.poles).first(denominatorCount - 1),
                               gain,
                               poles,
                               inversion,
                               phaseOffset};
  CheckBode(input);
  return 0;
}
