#include "reminder/Command.h"

#include <string_view>

namespace reminder {

namespace {

constexpr std::string_view SuspendForPrefix = "suspend:";

// ASCII only, whatever the locale: the options are ASCII.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

// Whole minutes in digits alone, within 1 to LongestSuspension.
std::optional<std::int32_t> SuspensionMinutes(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::int32_t minutes = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        minutes = minutes * 10 + (c - '0');
        if (minutes > LongestSuspension) // before it could overflow
            return std::nullopt;
    }
    if (minutes < 1)
        return std::nullopt;
    return minutes;
}

std::optional<Command> CommandNamed(std::string_view name) {
    static constexpr struct {
        std::string_view name;
        CommandKind kind;
    } Names[] = {{"suspend", CommandKind::Suspend},
                 {"resume", CommandKind::Resume},
                 {"settings", CommandKind::Settings},
                 {"quit", CommandKind::Quit},
                 {"show", CommandKind::Show}};
    for (const auto& entry : Names)
        if (name == entry.name)
            return Command{entry.kind, 0};
    if (name.starts_with(SuspendForPrefix))
        if (const auto minutes = SuspensionMinutes(name.substr(SuspendForPrefix.size())))
            return Command{CommandKind::SuspendFor, *minutes};
    return std::nullopt;
}

void PutWord(std::uint8_t* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t WordAt(std::span<const std::uint8_t> data, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(data[offset + i]) << (8 * i);
    return value;
}

} // namespace

Asked ReadCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return {};
    const Asked unknown{Asked::What::Unknown, {}};
    if (arguments.size() > 1)
        return unknown;
    const std::string& option = arguments.front();
    if (option.size() < 2 || (option.front() != '/' && option.front() != '-'))
        return unknown;
    const std::string name = Lowered(std::string_view(option).substr(1));
    if (name == "?")
        return {Asked::What::Options, {}};
    if (const auto command = CommandNamed(name))
        return {Asked::What::Command, *command};
    return unknown;
}

std::array<std::uint8_t, CommandDataSize> CommandData(const Command& command) {
    std::array<std::uint8_t, CommandDataSize> data{};
    PutWord(data.data(), static_cast<std::uint32_t>(command.Kind));
    PutWord(data.data() + 4, static_cast<std::uint32_t>(command.Minutes));
    return data;
}

std::optional<Command> CommandFromData(std::uintptr_t tag, std::span<const std::uint8_t> data) {
    if (tag != CommandDataTag || data.size() != CommandDataSize)
        return std::nullopt;
    const std::uint32_t kind = WordAt(data, 0);
    const std::uint32_t minutes = WordAt(data, 4);
    if (kind < static_cast<std::uint32_t>(CommandKind::Suspend) ||
        kind > static_cast<std::uint32_t>(CommandKind::Show))
        return std::nullopt;
    const bool timed = kind == static_cast<std::uint32_t>(CommandKind::SuspendFor);
    if (timed ? minutes < 1 || minutes > LongestSuspension : minutes != 0)
        return std::nullopt;
    return Command{static_cast<CommandKind>(kind), static_cast<std::int32_t>(minutes)};
}

} // namespace reminder
