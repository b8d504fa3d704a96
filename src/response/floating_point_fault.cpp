/*
 * Connects the IEEE sticky flags to exceptions and user messages. A guard saves and lowers the
 * caller's flags, the work in its scope raises its own, a check turns those into a throw, and the
 * destructor restores what was saved. Checking does not lower the flags, so a second check throws
 * again until they are cleared.
 */
#include "response/floating_point_fault.h"

#include <algorithm>
#include <cctype>

namespace vireo {

void CheckFloatingPointFaults() {
  const int raised = std::fetestexcept(FloatingPointFaultFlags);
  if (raised == 0) return;
  if ((raised & FE_OVERFLOW) != 0) throw FloatingPointFault("Floating point overflow");
  if ((raised & FE_DIVBYZERO) != 0) throw FloatingPointFault("Floating point division by zero");
  throw FloatingPointFault("Invalid floating point operation");
}

void ClearFloatingPointFaults() {
  std::feclearexcept(FloatingPointFaultFlags);
}

FloatingPointGuard::FloatingPointGuard() {
  std::fegetexceptflag(&callerFlags_, FloatingPointFaultFlags);
  std::feclearexcept(FloatingPointFaultFlags);
}

FloatingPointGuard::~FloatingPointGuard() {
  std::feclearexcept(FloatingPointFaultFlags);
  std::fesetexceptflag(&callerFlags_, FloatingPointFaultFlags);
}

UserError ReportFloatingPointFault(std::string_view description) {
  std::string lower(description);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // "underflow" does not contain "overflow", so the order of these tests is free; a division by
  // zero matches neither and becomes 9503.
  if (lower.find("overflow") != std::string::npos) {
    return UserError::Coded(9501, "Floating Point Overflow");
  }
  if (lower.find("underflow") != std::string::npos) {
    return UserError::Coded(9502, "Floating Point Underflow");
  }
  return UserError::Coded(9503, "Unidentified Error");
}

}  // namespace vireo
