// Exceptions and guarded integer arithmetic.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace vcl {

// Holds its own text rather than deriving from std::runtime_error, whose text
// type links a second string implementation into the Windows exe.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    std::string Message() const { return message_; }

  private:
    std::string message_;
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
