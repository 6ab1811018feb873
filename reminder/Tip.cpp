#include "reminder/Tip.h"

#include <algorithm>
#include <cstdint>

namespace reminder {

namespace {

constexpr std::uint32_t MinuteMs = 60000;

std::string TwoDigits(int number) {
    return {static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10)};
}

std::string Clock(const plat::ClockTime& time) {
    return TwoDigits(time.hour) + ":" + TwoDigits(time.minute);
}

const char* WaitingFor(Waiting wait) {
    switch (wait) {
    case Waiting::FullScreen:
        return "full screen";
    case Waiting::Call:
        return "call";
    case Waiting::Away:
        return "away";
    case Waiting::None:
        break;
    }
    return "";
}

} // namespace

std::string StateTip(const std::string& name, const TipFacts& facts) {
    if (facts.Suspended)
        return name + " - suspended" +
               (facts.SuspendedUntil ? " until " + Clock(*facts.SuspendedUntil) : "");
    if (facts.RestingUntil)
        return name + " - resting until " + Clock(*facts.RestingUntil);
    if (facts.Wait != Waiting::None)
        return name + " - waiting: " + WaitingFor(facts.Wait);
    if (!facts.NextIn)
        return name;
    // Whole minutes, rounded up: "in 1 min" until it comes.
    const std::uint32_t minutes = std::max<std::uint32_t>(
        1, facts.NextIn->count() / MinuteMs + (facts.NextIn->count() % MinuteMs != 0));
    return name + " - next in " + std::to_string(minutes) + " min";
}

plat::ClockTime After(const plat::ClockTime& now, Milliseconds span) {
    const std::uint64_t seconds =
        ((static_cast<std::uint64_t>(now.weekday) * 24 + now.hour) * 60 + now.minute) * 60 +
        now.second + span.count() / 1000;
    return plat::clockTimeOf(seconds);
}

} // namespace reminder
