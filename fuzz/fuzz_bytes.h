#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

// Reads the values a fuzz target needs from the fuzzer's bytes, front to back. When the
// bytes run out every read gives zero, so any input, the empty one included, is usable.

namespace vireo::fuzz {

class FuzzBytes {
 public:
  FuzzBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return used_ < size_ ? data_[used_++] : 0; }

  // A value from lo to hi, from one byte.
  int IntIn(int lo, int hi) { return lo + Byte() % (hi - lo + 1); }

  // Eight bytes taken as they are: any double, infinities, not-a-numbers and denormals
  // included.
  double AnyDouble() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t{Byte()} << (8 * i);
    return std::bit_cast<double>(bits);
  }

  // A finite double: either one of the values where arithmetic goes wrong (zero, the
  // extremes of the range, denormals, powers of ten from 1e-300 to 1e300) with a sign, or
  // any finite bit pattern.
  double FiniteDouble() {
    // clang-format off
    static constexpr double kInteresting[] = {
        0.0, 1.0, 2.0, 0.5, 10.0, 1e-300, 1e-200, 1e-100, 1e-20, 1e-10, 1e-5, 1e-3, 0.1, 100.0,
        1e3, 1e5, 1e10, 1e20, 1e100, 1e150, 1e197, 1e200, 1e300, 1.7976931348623157e308,
        4.9e-324, 2.2250738585072014e-308, 0.05, 3.0, 5.0, 20.0, 0.01, 1e-7};
    // clang-format on
    const std::uint8_t selector = Byte();
    if (selector < 128) {
      const double value = kInteresting[selector % std::size(kInteresting)];
      return (selector & 64) != 0 ? -value : value;
    }
    const double value = AnyDouble();
    return std::isfinite(value) ? value : 0.0;
  }

  // Everything not read yet, as text.
  std::string_view Rest() {
    const std::string_view rest(reinterpret_cast<const char*>(data_ + used_), size_ - used_);
    used_ = size_;
    return rest;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

}  // namespace vireo::fuzz
