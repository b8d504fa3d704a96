#pragma once

#include <string>

namespace vireo {

// A message the window shows in a box for a response command: an error (error icon) or a
// question (OK and Cancel); the command decides the icon and buttons.
struct ResponseMessage {
  std::string text;
  std::string caption;
  friend bool operator==(const ResponseMessage&, const ResponseMessage&) = default;
};

}  // namespace vireo
