#pragma once

#include <string>
#include <utility>

namespace vireo {

// A message as the user sees it in a box: the text, the caption and, for an error, its
// code, which the caption shows as "ERROR " and the code. Codes are grouped by area: 2xxx
// coefficient input, 3xxx orders, gain limits and sweep size, and so on. A question or
// warning (the save prompt, the unstable-loop warning) has a caption of its own and code 0.
struct UserError {
  std::string text;
  std::string caption;
  int code = 0;

  static UserError Coded(int code, std::string text) {
    return {std::move(text), "ERROR " + std::to_string(code), code};
  }
  friend bool operator==(const UserError&, const UserError&) = default;
};

}  // namespace vireo
