#pragma once

namespace vireo {

// A zero, a pole or a locus point: real part, then imaginary part.
struct Complex {
  double re = 0.0;
  double im = 0.0;
  friend bool operator==(const Complex&, const Complex&) = default;
};

}  // namespace vireo
