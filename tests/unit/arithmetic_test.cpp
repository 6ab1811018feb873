#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The message of the error that f raises; empty when it raises none.
template <class F> std::string MessageOf(F f) {
    try {
        f();
    } catch (const vcl::Exception& e) {
        return e.Message();
    }
    return "";
}

TEST(GuardedArithmetic, ProductsThatFitAndThoseThatDoNot) {
    EXPECT_EQ(vcl::CheckedMul(32767, 60000), 1966020000);
    EXPECT_EQ(vcl::CheckedMul(35791, 60000), 2147460000);
    EXPECT_THROW(vcl::CheckedMul(35792, 60000), vcl::EIntOverflow);
    EXPECT_THROW(vcl::CheckedMul(INT_MIN, -1), vcl::EIntOverflow);
    EXPECT_EQ(vcl::CheckedMul(-1, 60000), -60000);
    EXPECT_THROW(vcl::CheckedAdd(INT_MAX - 31, 32), vcl::EIntOverflow);
    EXPECT_EQ(vcl::CheckedAdd(228, 32), 260);
}

TEST(GuardedArithmetic, NegativeValuesDoNotFitUnsigned) {
    EXPECT_EQ(vcl::CheckedUnsigned(0), 0u);
    EXPECT_EQ(vcl::CheckedUnsigned(INT_MAX), 2147483647u);
    EXPECT_THROW(vcl::CheckedUnsigned(-1), vcl::ERangeError);
    EXPECT_EQ(MessageOf([] { vcl::CheckedMul(35792, 60000); }), "Integer overflow");
    EXPECT_EQ(MessageOf([] { vcl::CheckedUnsigned(-60000); }), "Range check error");
}

} // namespace
