#pragma once

namespace vireo {

// Shows the hourglass (wait) cursor for its lifetime and puts back the cursor that was
// there before, on every way out of the scope, exceptions included. Guards nest.
class HourglassCursor {
 public:
  HourglassCursor();
  ~HourglassCursor();
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace vireo
