// The commands a start of the program takes on its command line, and the
// data in which one start hands its command to the copy that runs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace reminder {

enum class CommandKind : std::uint32_t {
    Suspend = 1, // as the menu's Suspend, when not suspended yet
    SuspendFor,  // suspended for minutes of its own
    Resume,
    Settings,
    Quit,
    Show // the preview a second start gives
};

// A suspension of its own length lasts a day at most, as the switch's.
inline constexpr std::int32_t LongestSuspension = 1440;

struct Command {
    CommandKind Kind = CommandKind::Show;
    std::int32_t Minutes = 0; // SuspendFor's, 1 to LongestSuspension; 0 for the others
    bool operator==(const Command&) const = default;
};

// What a command line asks for: a start as ever (no option), a command,
// the list of options, or what no option means.
struct Asked {
    enum class What { Start, Command, Options, Unknown };
    What what = What::Start;
    Command command; // for What::Command
    bool operator==(const Asked&) const = default;
};

// One option at most, after '/' or '-', in any case.
Asked ReadCommandLine(const std::vector<std::string>& arguments);

// Names data as a command of the program's, in this one layout: kind, then
// minutes, each four bytes, least significant first, the same from either
// build. Another layout would take another tag.
inline constexpr std::uintptr_t CommandDataTag = 0x426C6B31;
inline constexpr std::size_t CommandDataSize = 8;

std::array<std::uint8_t, CommandDataSize> CommandData(const Command& command);
// The command that data carries; none for data of another tag or size, a
// kind not known or minutes that do not belong to it.
std::optional<Command> CommandFromData(std::uintptr_t tag, std::span<const std::uint8_t> data);

} // namespace reminder
