// Exceptions and guarded integer arithmetic.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vcl {

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

class EIntOverflow : public Exception {
  public:
    EIntOverflow() : Exception("Integer overflow") {}
};

class ERangeError : public Exception {
  public:
    ERangeError() : Exception("Range check error") {}
};

class EOutOfResources : public Exception {
  public:
    using Exception::Exception;
};

// a + b in signed 32 bits; raises EIntOverflow instead of wrapping.
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);
// a * b in signed 32 bits; raises EIntOverflow instead of wrapping.
std::int32_t CheckedMul(std::int32_t a, std::int32_t b);
// A value stored where only non-negative values fit; raises ERangeError.
std::uint32_t CheckedUnsigned(std::int32_t value);
// number * numerator / denominator (positive), rounded to the nearest,
// halves away from zero, as Windows' MulDiv.
std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator);

} // namespace vcl
