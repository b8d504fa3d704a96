#pragma once

// The magnitude plots' decibels, with a ceiling for poles on the imaginary axis.

namespace vireo {

// The highest magnitude a response shows: a ratio of 1e200.
inline constexpr double CeilingDecibels = 4000.0;

// 20·log10(|n| / d) for a numerator magnitude |n| (n may carry a sign) over a denominator
// magnitude d ≥ 0, at most CeilingDecibels: where ω meets a pole on the imaginary axis
// (d = 0, or a ratio beyond 1e200) the ceiling is taken. The ratio is compared as
// |n| > d·1e200, so a tiny |n| (whose |n|/1e200 would underflow) is capped as exactly as
// any other. n = 0 gives -infinity dB and raises the division-by-zero flag, n = d = 0 the
// invalid-operation flag, for the caller's fault guard.
double CappedDecibels(double n, double d);

}  // namespace vireo
