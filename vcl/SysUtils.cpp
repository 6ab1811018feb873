#include "vcl/SysUtils.h"

namespace vcl {

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
    std::int32_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw EIntOverflow();
    return sum;
}

std::int32_t CheckedMul(std::int32_t a, std::int32_t b) {
    std::int32_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        throw EIntOverflow();
    return product;
}

std::uint32_t CheckedUnsigned(std::int32_t value) {
    if (value < 0)
        throw ERangeError();
    return static_cast<std::uint32_t>(value);
}

std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator) {
    const std::int64_t product = std::int64_t{number} * numerator;
    const std::int64_t half = denominator / 2;
    return static_cast<std::int32_t>((product < 0 ? product - half : product + half) / denominator);
}

} // namespace vcl
