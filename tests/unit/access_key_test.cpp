// Access keys as captions mark them, for menus and buttons alike.
#include "vcl/AccessKey.h"

#include <gtest/gtest.h>

namespace {

TEST(AccessKey, TheLetterAfterASingleAmpersandUpperCased) {
    const struct {
        const char* caption;
        char key;
    } cases[] = {
        {"&Settings", 'S'}, {"S&uspend", 'U'}, {"&OK", 'O'},      {"Tom && Jerry", 0},
        {"a&&b&c", 'C'},    {"&x&y", 'X'},     {"ends with&", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vcl::AccessKey(c.caption), c.key) << c.caption;
}

TEST(AccessKey, MatchesTheKeyInEitherCase) {
    EXPECT_TRUE(vcl::IsAccel('s', "&Settings"));
    EXPECT_TRUE(vcl::IsAccel('S', "&settings"));
    EXPECT_FALSE(vcl::IsAccel('e', "&Settings"));
    EXPECT_FALSE(vcl::IsAccel('&', "Tom && Jerry"));
}

} // namespace
