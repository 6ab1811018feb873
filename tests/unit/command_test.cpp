// What a command line asks for, and the data one start hands another.
#include "reminder/Command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using reminder::Asked;
using reminder::Command;
using reminder::CommandKind;

struct CommandLineCase {
    std::vector<std::string> arguments;
    Asked asked;
};

Asked Commanded(CommandKind kind, std::int32_t minutes = 0) {
    return {Asked::What::Command, {kind, minutes}};
}

const Asked Unknown{Asked::What::Unknown, {}};

class ReadCommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(ReadCommandLineTest, TellsWhatTheCommandLineAsks) {
    EXPECT_EQ(reminder::ReadCommandLine(GetParam().arguments), GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ReadCommandLineTest,
    testing::Values(
        CommandLineCase{{}, {}}, CommandLineCase{{"/suspend"}, Commanded(CommandKind::Suspend)},
        CommandLineCase{{"-SUSPEND"}, Commanded(CommandKind::Suspend)},
        CommandLineCase{{"/Suspend:30"}, Commanded(CommandKind::SuspendFor, 30)},
        CommandLineCase{{"-suspend:1"}, Commanded(CommandKind::SuspendFor, 1)},
        CommandLineCase{{"/suspend:1440"}, Commanded(CommandKind::SuspendFor, 1440)},
        CommandLineCase{{"/suspend:0030"}, Commanded(CommandKind::SuspendFor, 30)},
        CommandLineCase{{"/resume"}, Commanded(CommandKind::Resume)},
        CommandLineCase{{"/SeTTings"}, Commanded(CommandKind::Settings)},
        CommandLineCase{{"-quit"}, Commanded(CommandKind::Quit)},
        CommandLineCase{{"/show"}, Commanded(CommandKind::Show)},
        CommandLineCase{{"/?"}, {Asked::What::Options, {}}},
        CommandLineCase{{"-?"}, {Asked::What::Options, {}}},
        // Not an option of the program's.
        CommandLineCase{{"/suspend:0"}, Unknown}, CommandLineCase{{"/suspend:1441"}, Unknown},
        CommandLineCase{{"/suspend:99999999999999999999"}, Unknown},
        CommandLineCase{{"/suspend:"}, Unknown}, CommandLineCase{{"/suspend:-5"}, Unknown},
        CommandLineCase{{"/suspend:+5"}, Unknown}, CommandLineCase{{"/suspend:5m"}, Unknown},
        CommandLineCase{{"/suspend: 5"}, Unknown}, CommandLineCase{{"/suspend30"}, Unknown},
        CommandLineCase{{"/quit:5"}, Unknown}, CommandLineCase{{"suspend"}, Unknown},
        CommandLineCase{{"//quit"}, Unknown}, CommandLineCase{{"/"}, Unknown},
        CommandLineCase{{""}, Unknown}, CommandLineCase{{"/help"}, Unknown},
        CommandLineCase{{"/quit "}, Unknown}, CommandLineCase{{"/suspend", "/quit"}, Unknown},
        CommandLineCase{{"/quit", ""}, Unknown}));

TEST(CommandDataTest, EachBuildLaysACommandOutAlike) {
    // Either build may hand the other its command: the bytes say the same.
    EXPECT_EQ(reminder::CommandData({CommandKind::SuspendFor, 300}),
              (std::array<std::uint8_t, 8>{2, 0, 0, 0, 0x2C, 0x01, 0, 0}));
    for (const Command command :
         {Command{CommandKind::Suspend}, Command{CommandKind::SuspendFor, 1},
          Command{CommandKind::SuspendFor, reminder::LongestSuspension},
          Command{CommandKind::Resume}, Command{CommandKind::Settings}, Command{CommandKind::Quit},
          Command{CommandKind::Show}})
        EXPECT_EQ(
            reminder::CommandFromData(reminder::CommandDataTag, reminder::CommandData(command)),
            command);
}

} // namespace
