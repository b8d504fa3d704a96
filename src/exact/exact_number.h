#pragma once

#include <flint/fmpq.h>

namespace vireo {

// One exact rational number, for the exact layer's own arithmetic.
class ExactRational {
 public:
  ExactRational() { fmpq_init(value_); }
  ExactRational(const ExactRational&) = delete;
  ExactRational& operator=(const ExactRational&) = delete;
  ~ExactRational() { fmpq_clear(value_); }

  // Exactly the double x (finite): m·2^e.
  void Set(double x);
  // The double nearest the number, ties to even (±infinity beyond the doubles' range).
  double Nearest() const;

  fmpq* Raw() { return value_; }
  const fmpq* Raw() const { return value_; }

 private:
  fmpq_t value_;
};

}  // namespace vireo
