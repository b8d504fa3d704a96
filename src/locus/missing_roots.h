#pragma once

#include <exception>
#include <string>

#include "types/user_error.h"

namespace vireo {

// The refusal of a computation for which the root finder could not find every root of a
// polynomial, not even in its further tries (root_finder_rescale.h): what stood in the
// missing roots' places would be whatever an earlier call left there, or no roots at all.
// ERROR 3008; `what` names the roots ("Zeros", "Closed-loop Poles at the Gain ...").
UserError MissingRootsError(const std::string& what);

// Thrown by Roots (real_polynomial.h), and so by every analysis built on it, when the root
// finder could not find every root of a polynomial: the analysis stops rather than go on
// with some of its roots.
class MissingRoots : public std::exception {
 public:
  explicit MissingRoots(int degree);

  const UserError& error() const noexcept { return error_; }
  const char* what() const noexcept override { return error_.text.c_str(); }

 private:
  UserError error_;
};

}  // namespace vireo
