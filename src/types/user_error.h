#pragma once

#include <string>
#include <utility>

namespace vireo {

// An error as the user sees it: its code, the message text and the caption of the error
// box ("ERROR " and the code). Codes are grouped by area: 2xxx coefficient input, 3xxx
// orders, gain limits and sweep size, and so on.
struct UserError {
  int code = 0;
  std::string text;
  std::string caption;

  static UserError Coded(int code, std::string text) {
    return {code, std::move(text), "ERROR " + std::to_string(code)};
  }
  friend bool operator==(const UserError&, const UserError&) = default;
};

}  // namespace vireo
