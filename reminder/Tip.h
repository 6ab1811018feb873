// What the tray icon's tip says when it tells the state: when the next
// reminder comes, or why none comes.
#pragma once

#include "platform/presence.h"
#include "reminder/Reminder.h"

#include <optional>
#include <string>

namespace reminder {

enum class Waiting { None, FullScreen, Call, Away };

struct TipFacts {
    bool Suspended = false;
    // When a suspension of a set length ends, local time.
    std::optional<plat::ClockTime> SuspendedUntil;
    // When the working hours begin, while outside them.
    std::optional<plat::ClockTime> RestingUntil;
    Waiting Wait = Waiting::None;
    // Until the next reminder; none while nothing counts towards one.
    std::optional<Milliseconds> NextIn;
};

// "Blinkora - next in 2 min", "Blinkora - suspended until 14:30",
// "Blinkora - resting until 08:00", "Blinkora - waiting: call"; the name
// alone when there is nothing to tell.
std::string StateTip(const std::string& name, const TipFacts& facts);

// The time of day after a span, to the minute.
plat::ClockTime After(const plat::ClockTime& now, Milliseconds span);

} // namespace reminder
