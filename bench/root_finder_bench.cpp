// FindPolynomialRoots against Eigen's eigenvalues of the companion matrix, on the same
// polynomials: well-conditioned ones (roots spread over the left half-plane, as the
// closed-loop polynomials of a sweep mostly are), ones with random coefficients, and ones
// with random coefficients spread over 24 decades, among which now and then every
// published stage-2 shift fails and the further shifts find the remaining roots.

#include <benchmark/benchmark.h>

#include <Eigen/Eigenvalues>
#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "roots/root_finder.h"

#include "support/polynomials.h"

namespace {

using vireo::test_support::RandomLeftHalfPlanePolynomial;

// Enough polynomials per case that the timing is not one polynomial's luck.
constexpr int kPolynomialsPerCase = 64;

enum class Family { WellConditioned, Random, Spread };

std::vector<std::vector<double>> MakePolynomials(Family family, int degree) {
  std::mt19937_64 random(1234 + degree);
  std::vector<std::vector<double>> set;
  for (int n = 0; n < kPolynomialsPerCase; ++n) {
    if (family == Family::WellConditioned) {
      set.push_back(RandomLeftHalfPlanePolynomial(random, degree));
    } else {
      std::uniform_real_distribution<double> coefficient(-1.0, 1.0);
      std::uniform_real_distribution<double> exponent(-12.0, 12.0);
      std::vector<double> p(degree + 1);
      for (double& a : p) {
        a = coefficient(random);
        if (family == Family::Spread) a *= std::pow(10.0, exponent(random));
      }
      if (p[0] == 0.0) p[0] = 1.0;
      set.push_back(p);
    }
  }
  return set;
}

void FindPolynomialRootsCase(benchmark::State& state, Family family, int degree) {
  const auto polynomials = MakePolynomials(family, degree);
  std::vector<double> re(degree);
  std::vector<double> im(degree);
  std::size_t next = 0;
  for (auto _ : state) {
    const std::vector<double>& p = polynomials[next];
    next = (next + 1) % polynomials.size();
    benchmark::DoNotOptimize(vireo::FindPolynomialRoots(p.data(), degree, re.data(), im.data()));
    benchmark::DoNotOptimize(re.data());
    benchmark::DoNotOptimize(im.data());
  }
}

void EigenCompanionCase(benchmark::State& state, Family family, int degree) {
  const auto polynomials = MakePolynomials(family, degree);
  // The companion matrices are built outside the timed loop; only the eigenvalue solve
  // (Hessenberg reduction and QR iteration, no eigenvectors) is timed.
  std::vector<Eigen::MatrixXd> companions;
  for (const auto& p : polynomials) {
    Eigen::MatrixXd c = Eigen::MatrixXd::Zero(degree, degree);
    for (int j = 0; j < degree; ++j) c(0, j) = -p[j + 1] / p[0];
    for (int i = 1; i < degree; ++i) c(i, i - 1) = 1.0;
    companions.push_back(c);
  }
  Eigen::EigenSolver<Eigen::MatrixXd> solver(degree);
  std::size_t next = 0;
  for (auto _ : state) {
    solver.compute(companions[next], false);
    next = (next + 1) % companions.size();
    benchmark::DoNotOptimize(solver.eigenvalues().data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const struct {
    Family family;
    const char* name;
  } families[] = {{Family::WellConditioned, "well_conditioned"},
                  {Family::Random, "random"},
                  {Family::Spread, "spread"}};
  for (const auto& family : families) {
    for (int degree : {2, 5, 10, 20}) {
      const std::string suffix = std::string("/") + family.name + "/" + std::to_string(degree);
      benchmark::RegisterBenchmark(("FindPolynomialRoots" + suffix).c_str(),
                                   FindPolynomialRootsCase, family.family, degree);
      benchmark::RegisterBenchmark(("EigenCompanion" + suffix).c_str(), EigenCompanionCase,
                                   family.family, degree);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
