#include "stability/ray_conditions.h"

namespace vireo {

RayConditions ConditionsOnRay(const ExactPolynomial& n, const ExactPolynomial& d, double cosine) {
  const PartsOnRay np = cosine == 0.0 ? SplitOnImaginaryAxis(n) : SplitOnRay(n, cosine);
  const PartsOnRay dp = cosine == 0.0 ? SplitOnImaginaryAxis(d) : SplitOnRay(d, cosine);
  // q = 1 - c², exact: |u|² = c² + q = 1 (on the imaginary axis q = 1, nothing to multiply).
  const auto timesQ = [cosine](const ExactPolynomial& p) {
    if (cosine == 0.0) return p;
    return p - p.Times(cosine).Times(cosine);
  };
  RayConditions conditions;
  // (A_D + j√q·B_D)(A_N - j√q·B_N) = A_D·A_N + q·B_D·B_N + j√q·(B_D·A_N - A_D·B_N).
  conditions.crossing = dp.imaginary * np.real - dp.real * np.imaginary;
  conditions.real = dp.real * np.real + timesQ(dp.imaginary * np.imaginary);
  conditions.size = np.real * np.real + timesQ(np.imaginary * np.imaginary);
  return conditions;
}

RayConditions ConditionsOnCircle(const ExactPolynomial& n, const ExactPolynomial& d,
                                 double radius) {
  const PartsOnRay np = SplitOnCircle(n, radius);
  const PartsOnRay dp = SplitOnCircle(d, radius);
  // sin²φ = 1 - c², a polynomial in c here.
  const ExactPolynomial sineSquared = ExactPolynomial::Constant(1.0) - ExactPolynomial::Monomial(2);
  RayConditions conditions;
  conditions.crossing = dp.imaginary * np.real - dp.real * np.imaginary;
  conditions.real = dp.real * np.real + sineSquared * dp.imaginary * np.imaginary;
  conditions.size = np.real * np.real + sineSquared * np.imaginary * np.imaginary;
  return conditions;
}

int GainOnRay::CompareWith(double limit) const {
  return -root_.SignOf(conditions_->real + conditions_->size.Times(limit));
}

double GainOnRay::Nearest() const {
  // (+ 0.0 writes a gain of zero as 0, not -0.)
  if (!nearest_) {
    nearest_ = root_.NearestRatio(ExactPolynomial() - conditions_->real, conditions_->size) + 0.0;
  }
  return *nearest_;
}

bool GainOnRay::Within(double min, double max) const {
  return WithinLimits(Nearest(), min, max, [this](double limit) { return CompareWith(limit); });
}

bool WithinLimits(double nearest, double min, double max,
                  const std::function<int(double)>& compareExactly) {
  if (nearest < min || nearest > max) return false;
  if (nearest > min && nearest < max) return true;
  return compareExactly(min) >= 0 && compareExactly(max) <= 0;
}

std::vector<GainOnRay> GainsOnRay(const RayConditions& conditions, bool includeOrigin) {
  std::vector<GainOnRay> gains;
  if (conditions.crossing.IsZero()) return gains;
  const ExactPolynomial r = ExactPolynomial::Monomial(1);
  for (RealRoot& root : RealRootsOf(conditions.crossing)) {
    const int side = root.SignOf(r);
    if (side < 0 || (side == 0 && !includeOrigin)) continue;
    // N vanishes there: a zero of the loop on the ray, or a factor N and D share.
    if (root.SignOf(conditions.size) == 0) continue;
    gains.emplace_back(conditions, std::move(root));
  }
  return gains;
}

}  // namespace vireo
