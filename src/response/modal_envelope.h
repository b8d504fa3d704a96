#pragma once

#include <optional>
#include <span>
#include <vector>

#include "types/complex.h"

namespace vireo {

// How large the free response of a stable closed loop can still be, read off its modes:
// from a moment whose state deviations (from the steady state) are known, the deviation
// e(τ) = Σ c_i·e^(p_i·τ) with c_i = q(p_i)/a'(p_i) (q as in LargestDeviationAhead), so
// |e(τ)| ≤ Σ |c_i|·e^(Re p_i·τ). Close to the largest swing for a lightly damped loop, where
// the integral bound is several times too large, but only as good as the poles found in
// floating point: the step metrics use it to choose where the exact response need not be
// followed point by point, never for a figure or for the proof that the response has
// settled.
class ModalEnvelope {
 public:
  // Σ |c_i|·e^(Re p_i·τ), τ >= 0: never increasing.
  double At(double tau) const;
  // The first τ >= 0 at which At(τ) <= level.
  double FallsTo(double level) const;

 private:
  friend class ModalForm;
  struct Mode {
    double size;   // |c_i|
    double decay;  // -Re p_i > 0
  };
  std::vector<Mode> modes_;
};

// The loop's modes, once for every moment: the poles and 1/a'(p_i).
class ModalForm {
 public:
  // None when a pole is not left of the axis, their count is not a's degree, or a' vanishes
  // at one. `a`: n + 1 coefficients, a[0] = 1.
  static std::optional<ModalForm> Of(std::span<const double> a, std::span<const Complex> poles);

  // The envelope from a moment with these n state deviations; none when the residues are
  // not to be trusted (far larger than the deviations themselves: they cancel, as about a
  // cluster or a multiple pole, and the poles found in floating point then say little).
  std::optional<ModalEnvelope> EnvelopeOf(std::span<const long double> deviation) const;

 private:
  struct Pole {
    long double re, im;                // p_i
    long double inverseRe, inverseIm;  // 1/a'(p_i)
  };
  std::vector<Pole> poles_;
};

}  // namespace vireo
