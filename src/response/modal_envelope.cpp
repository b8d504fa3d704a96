/*
 * Bounds a decaying free response by a sum of exponentials, one for each pole. The part that
 * depends only on the loop, the inverse of a' at each pole, is computed once; each set of state
 * deviations then yields its own envelope, which can be evaluated at a time or searched for the
 * time it reaches a level. Every stage that cannot give usable numbers returns nothing instead of
 * an envelope.
 */
#include "response/modal_envelope.h"

#include <algorithm>
#include <cmath>

namespace vireo {

namespace {

// The residues are trusted when their sizes add up to at most this many times the largest
// state deviation.
constexpr double kLargestTrustedGrowth = 1e3;

}  // namespace

std::optional<ModalForm> ModalForm::Of(std::span<const double> a, std::span<const Complex> poles) {
  const std::size_t n = poles.size();
  if (n == 0 || a.size() != n + 1) return std::nullopt;
  ModalForm form;
  for (const Complex& p : poles) {
    // Written as a negation so that a NaN real part is refused too.
    if (!(p.re < 0.0)) return std::nullopt;
    // a'(p) by Horner, in extended precision.
    const long double re = p.re, im = p.im;
    long double sRe = 0.0L, sIm = 0.0L;
    for (std::size_t i = 0; i < n; ++i) {
      // The derivative's coefficients are a[i]·(n - i). For a = {1, 3, 2} and p = -1 the sum goes
      // 2, then 2·(-1) + 3 = 1, which is 2p + 3.
      const long double nextRe = sRe * re - sIm * im + a[i] * static_cast<long double>(n - i);
      sIm = sRe * im + sIm * re;
      sRe = nextRe;
    }
    const long double norm = sRe * sRe + sIm * sIm;
    if (!(norm > 0.0L) || !std::isfinite(norm)) return std::nullopt;
    form.poles_.push_back({re, im, sRe / norm, -sIm / norm});
  }
  return form;
}

std::optional<ModalEnvelope> ModalForm::EnvelopeOf(std::span<const long double> deviation) const {
  if (deviation.size() != poles_.size()) return std::nullopt;
  long double largest = 0.0L;
  for (long double d : deviation) largest = std::max(largest, std::fabs(d));
  ModalEnvelope envelope;
  double total = 0.0;
  for (const Pole& p : poles_) {
    long double qRe = 0.0L, qIm = 0.0L;  // q(p) by Horner
    for (long double d : deviation) {
      const long double nextRe = qRe * p.re - qIm * p.im + d;
      qIm = qRe * p.im + qIm * p.re;
      qRe = nextRe;
    }
    const long double cRe = qRe * p.inverseRe - qIm * p.inverseIm;
    const long double cIm = qRe * p.inverseIm + qIm * p.inverseRe;
    const double size = static_cast<double>(std::sqrt(cRe * cRe + cIm * cIm));
    if (!std::isfinite(size)) return std::nullopt;
    envelope.modes_.push_back({size, static_cast<double>(-p.re)});
    total += size;
  }
  // All-zero deviations pass as 0 <= 0 and give an envelope that is zero throughout.
  if (!(total <= kLargestTrustedGrowth * static_cast<double>(largest))) return std::nullopt;
  return envelope;
}

double ModalEnvelope::At(double tau) const {
  double sum = 0.0;
  for (const Mode& mode : modes_) sum += mode.size * std::exp(-mode.decay * tau);
  return sum;
}

double ModalEnvelope::FallsTo(double level) const {
  if (At(0.0) <= level) return 0.0;
  // Doubles hi until the envelope is down to the level; a level never reached, such as a negative
  // one, ends in infinity.
  double hi = 1.0;
  while (At(hi) > level) {
    hi *= 2.0;
    if (!std::isfinite(hi)) return hi;
  }
  double lo = 0.0;
  for (int i = 0; i < 100 && hi - lo > 1e-9 * hi; ++i) {
    // At(hi) <= level holds throughout, so returning hi gives a time that meets the level, at most
    // slightly late.
    const double mid = 0.5 * (lo + hi);
    (At(mid) > level ? lo : hi) = mid;
  }
  return hi;
}

}  // namespace vireo
