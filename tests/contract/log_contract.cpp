// What the log relies on from the system: its file kept byte for byte,
// added to and replaced; the system's words for an error, on one line; the
// running Windows' version. Passes on the simulation and on the real system
// alike.
#include "backend.h"

#include "platform/log.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace reg = plat::reg;

class LogContract : public testing::Test {
  protected:
    std::unique_ptr<plat::Platform> platform = contract::MakePlatform();
    plat::LogSystem& system = platform->log().system();
};

TEST_F(LogContract, TheFileKeepsItsBytesAddedToAndReplaced) {
    ASSERT_TRUE(system.makeFolder());
    ASSERT_TRUE(system.makeFolder()) << "once it is there";
    // UTF-8 in four scripts, one character beyond 16 bits among them.
    const std::string first = "Rest \xCE\xA9 \xD0\x9E\xD1\x82 \xE4\xBC\x91 \xF0\x9F\x91\x80\r\n";
    ASSERT_TRUE(system.replaceFile(first));
    ASSERT_TRUE(system.appendToFile("second\r\n"));
    EXPECT_EQ(system.readFile(), first + "second\r\n");
    ASSERT_TRUE(system.replaceFile("third\r\n"));
    EXPECT_EQ(system.readFile(), "third\r\n");
    ASSERT_TRUE(system.replaceFile(""));
    EXPECT_EQ(system.readFile(), "");
}

TEST_F(LogContract, TheSystemsWordsForAnErrorAreOneLineOfItsOwn) {
    for (const long code :
         {reg::FileNotFound, reg::AccessDenied, reg::InvalidHandle, reg::MoreData}) {
        const std::string words = system.errorText(code);
        SCOPED_TRACE(code);
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words.find_first_of("\r\n"), std::string::npos) << words;
        EXPECT_NE(words.back(), ' ') << words;
    }
    EXPECT_NE(system.errorText(reg::FileNotFound), system.errorText(reg::AccessDenied));
}

} // namespace
