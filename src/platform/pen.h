#pragma once

#include <cstdint>

#include "platform/colors.h"

namespace vireo {

enum class PenStyle { Solid, Dot, DashDotDot };
enum class PenMode { Copy, NotXor };

struct Pen {
  Color color = colors::Black;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  PenMode mode = PenMode::Copy;
};

// Styled 1-pixel pens: whether step i of a line (counted from its start) is a dash pixel;
// the others are painted white.
inline bool StyleOn(PenStyle style, std::int64_t i) {
  switch (style) {
    case PenStyle::Solid:
      return true;
    case PenStyle::Dot:  // 3 on, 3 off
      return i % 6 < 3;
    case PenStyle::DashDotDot: {  // 9 on, 3 off, 3 on, 3 off, 3 on, 3 off
      const std::int64_t k = i % 24;
      return k < 9 || (k >= 12 && k < 15) || (k >= 18 && k < 21);
    }
  }
  return true;
}

}  // namespace vireo
