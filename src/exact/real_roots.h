#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <arb.h>

#include "exact/exact_polynomial.h"
#include "types/user_error.h"

namespace vireo {

// Raised where a question has an answer that the exact layer failed to reach within its
// precision budget, or one that is no single figure: the caller refuses rather than guess.
// ERROR 3009; `question` says what could not be decided.
class CertificationFailure : public std::exception {
 public:
  explicit CertificationFailure(const std::string& question);
  const UserError& error() const noexcept { return error_; }
  const char* what() const noexcept override { return error_.text.c_str(); }

 private:
  UserError error_;
};

struct RootIsolation;

// One distinct real root of an exact polynomial, certified: an interval with rational ends
// that holds it and no other root of a squarefree polynomial it is a simple root of. Every
// question about it is answered exactly; every figure is the double nearest the exact value.
class RealRoot {
 public:
  RealRoot(std::shared_ptr<RootIsolation> isolation, int multiplicity);

  int Multiplicity() const { return multiplicity_; }
  // The double nearest the root.
  double Nearest() const;
  // The sign of q at the root: -1, 0 or +1, exactly.
  int SignOf(const ExactPolynomial& q) const;
  // The double nearest num/den at the root (den is not 0 there).
  double NearestRatio(const ExactPolynomial& num, const ExactPolynomial& den) const;

  // The double nearest f(root), for a function evaluated in ball arithmetic: `f` sets its
  // first argument to a ball holding f(x) for every x in the second, at the precision given.
  // `isZero`, where given, tells exactly whether f(root) is 0 (a ball about 0 never rounds to
  // one double).
  using BallFunction = std::function<void(arb_ptr out, arb_srcptr x, slong precision)>;
  double NearestOf(const BallFunction& f, const std::function<bool()>& isZero = {}) const;

  // The double nearest root/(2π): the root taken as an angular frequency, in Hz.
  double NearestHertz() const;

  // Whether this root lies below the other (distinct roots only).
  bool Below(const RealRoot& other) const;

 private:
  std::shared_ptr<RootIsolation> isolation_;
  int multiplicity_ = 1;
};

// The distinct real roots of p (not the zero polynomial), ascending, with their
// multiplicities. A fast check in double with proven error bounds decides the common case
// (all roots simple and well apart); where it cannot, p is split into squarefree factors
// exactly and their roots are isolated in ball arithmetic.
std::vector<RealRoot> RealRootsOf(const ExactPolynomial& p);

// The number of distinct real roots of p (not zero).
int CountDistinctRealRoots(const ExactPolynomial& p);

}  // namespace vireo
