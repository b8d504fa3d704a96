#pragma once

#include <cfenv>
#include <exception>
#include <string>
#include <string_view>

#include "types/user_error.h"

// The response commands stop at the first overflow, division by zero or invalid operation
// of their arithmetic. The arithmetic itself runs without traps; the IEEE sticky flags
// record a fault, and the command tests them at the points where it must not go on (after
// a computation, before a file is written, before anything is drawn). Underflow and
// inexact results are ordinary and never count.

namespace vireo {

// A fault found in the sticky flags, described as "Floating point overflow", "Floating
// point division by zero" or "Invalid floating point operation".
class FloatingPointFault : public std::exception {
 public:
  explicit FloatingPointFault(std::string description) : description_(std::move(description)) {}
  const char* what() const noexcept override { return description_.c_str(); }
  const std::string& description() const noexcept { return description_; }

 private:
  std::string description_;
};

// The flags that count as a fault.
inline constexpr int FloatingPointFaultFlags = FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID;

// Throws FloatingPointFault when a fault flag is raised. When several are, overflow is
// named first and division by zero next: an infinity from either makes invalid operations
// later on, so those are the likelier first cause.
void CheckFloatingPointFaults();

// Lowers the fault flags.
void ClearFloatingPointFaults();

// A guarded region. On entry it keeps the caller's flags aside and lowers them, so that
// nothing raised before counts as a fault inside; on exit, however it is left, the
// caller's flags come back, so that flags raised inside (by our arithmetic or by toolkit
// calls) do not leak out either. Regions nest.
class FloatingPointGuard {
 public:
  FloatingPointGuard();
  ~FloatingPointGuard();
  FloatingPointGuard(const FloatingPointGuard&) = delete;
  FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

  // Same as CheckFloatingPointFaults.
  void Check() const { CheckFloatingPointFaults(); }

 private:
  std::fexcept_t callerFlags_{};
};

// What the user is told about a fault, from words in its description, ignoring case:
// "overflow" gives "Floating Point Overflow" (ERROR 9501), "underflow" "Floating Point
// Underflow" (ERROR 9502), anything else "Unidentified Error" (ERROR 9503).
UserError ReportFloatingPointFault(std::string_view description);

}  // namespace vireo
