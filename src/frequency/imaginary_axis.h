#pragma once

#include <complex>
#include <span>

// Polynomials and their ratios at s = jω: the one evaluation behind the closed-loop
// frequency response, the Bode magnitude, the stability margins and the crossings of the
// root locus with the imaginary axis.

namespace vireo {

// p(jω) for real coefficients, highest power first, by Horner's rule in the complex plane:
// multiplying by jω takes (re, im) to (-im·ω, re·ω), one rounding per part.
std::complex<double> ValueOnImaginaryAxis(std::span<const double> coefficients, double omega);

// N(s)/D(s) on the imaginary axis, both real polynomials, highest power first.
class RatioOnImaginaryAxis {
 public:
  RatioOnImaginaryAxis(std::span<const double> numerator, std::span<const double> denominator)
      : numerator_(numerator), denominator_(denominator) {}

  std::complex<double> Numerator(double omega) const {
    return ValueOnImaginaryAxis(numerator_, omega);
  }
  std::complex<double> Denominator(double omega) const {
    return ValueOnImaginaryAxis(denominator_, omega);
  }
  // gain·N(jω)/D(jω).
  std::complex<double> Value(double gain, double omega) const {
    return gain * Numerator(omega) / Denominator(omega);
  }
  // 20·log10 |gain·N(jω)/D(jω)| within the ceiling of CappedDecibels: where ω meets a root
  // of D on the axis the magnitude is capped, not infinite.
  double Decibels(double gain, double omega) const;

 private:
  std::span<const double> numerator_;
  std::span<const double> denominator_;
};

}  // namespace vireo
