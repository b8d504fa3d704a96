/*
 * Builds the ERROR 3008 refusal around the caller's name for the roots; the exception keeps one
 * naming the polynomial's degree, which what() points into.
 */
#include "locus/missing_roots.h"

namespace vireo {

UserError MissingRootsError(const std::string& what) {
  return UserError::Coded(3008, "The Root Finder Could Not Find All " + what +
                                    ".\nReduce the Gain Range or Scale the Coefficients.");
}

MissingRoots::MissingRoots(int degree)
    : error_(MissingRootsError("Roots of a Polynomial of Degree " + std::to_string(degree) +
                               " That the Analysis of the Loop Solves")) {}

}  // namespace vireo
