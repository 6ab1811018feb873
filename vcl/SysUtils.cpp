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

} // namespace vcl
