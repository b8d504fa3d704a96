#pragma once

#include <complex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "input/transfer_function.h"
#include "types/user_error.h"

namespace vireo {

// A compensator C(s) = gain · Π(s - zᵢ) / Π(s - pⱼ) in series with the plant N(s)/D(s): its
// zeros and poles real, or complex pairs given by the member of positive imaginary part
// (σ + jω, ω > 0; the conjugate is implied). The empty compensator is C(s) = 1.
struct Compensator {
  std::vector<double> realZeros;
  std::vector<double> realPoles;
  std::vector<std::complex<double>> zeroPairs;
  std::vector<std::complex<double>> polePairs;
  double gain = 1.0;

  bool Empty() const {
    return realZeros.empty() && realPoles.empty() && zeroPairs.empty() && polePairs.empty() &&
           gain == 1.0;
  }
  friend bool operator==(const Compensator&, const Compensator&) = default;
};

// C(s)'s numerator gain·Π(s - z) and denominator Π(s - p), highest power first, formed
// exactly and rounded once per coefficient.
struct CompensatorPolynomials {
  Polynomial numerator;
  Polynomial denominator;
};
CompensatorPolynomials PolynomialsOf(const Compensator& compensator);

// The loop C(s)·N(s)/D(s) as one function, its polynomials multiplied exactly and rounded
// once per coefficient: what every computation is given in place of the plant (one that
// passed ReadTransferFunction). Refused with the code and text of the order checks where the
// loop's orders leave the limits (ERROR 3001-3003: N longer than D, or either above the order
// limit), with the ratio checks of the coefficient lines where a coefficient leaves double's
// range (ERROR 2001, 2002), with ERROR 2004 for a negative gain (opposite leading signs, which
// the gain limits choose instead) and with ERROR 2001 for a gain of 0 or a value that is not
// finite.
std::variant<TransferFunction, UserError> CompensatedLoop(const TransferFunction& plant,
                                                          const Compensator& compensator);

// The text form "ZEROS; POLES; GAIN", each list of numbers or σ±ωj pairs separated by blanks
// ("-2; -10; 5", "-1+2j -1-2j; 0 -20; 1"; an empty list is written as nothing, the gain may be
// left out for 1). A pair must come with its conjugate; "ωj" is a pair on the imaginary axis,
// "j" stands for 1j. Numbers follow the grammar of a command-line number (ParseWholeNumber).
// Refused with a message that says what and where (ERROR 2002 for a fault of the poles, ERROR
// 2001 for the others): a word that is no number, one beyond double's range, a complex value
// without its conjugate or with no imaginary part, a fourth field, a gain of 0 (C = 0) or a
// negative one (the gain limits choose the sign).
std::variant<Compensator, UserError> ParseCompensator(std::string_view text);
// The compensator in that form, every number the shortest text that reads back as it, so
// that ParseCompensator gives it back exactly.
std::string CompensatorText(const Compensator& compensator);
// The factored form for a listing or a report: "5 (s + 2) / (s + 10)",
// "(s^2 + 2s + 5) / (s (s + 20))"; "1" for the empty compensator.
std::string FactoredCompensatorText(const Compensator& compensator);

// The typical elements a designer starts from, each with a one-line explanation.
enum class CompensatorPreset { Lead, Lag, PI, PD, PID, Notch };
struct PresetElement {
  Compensator element;
  std::string explanation;
};
PresetElement PresetOf(CompensatorPreset preset);

// a·b: the zeros, poles and gains of both.
Compensator Combined(const Compensator& a, const Compensator& b);

}  // namespace vireo
