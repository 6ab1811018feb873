// The user's working hours: the days of the week and the span of each day in
// which reminders come. Outside them the cycle rests, as when the user is
// away. Only arithmetic on the local time here; the clock that watches it
// is TWorkHoursClock.
#pragma once

#include "platform/presence.h"
#include "reminder/Reminder.h"

#include <cstdint>
#include <optional>

namespace reminder {

// A bit a day, Monday 1 to Sunday 64.
inline constexpr std::int32_t EveryDay = 127;

struct WorkHours {
    // Minutes after midnight; a start after the end spans midnight, and
    // that span belongs to the day it starts on.
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::int32_t Days = EveryDay;
};

// The hours the switches give; none when the start or the end is missing,
// or both are the same. Days 0 (not set): every day.
std::optional<WorkHours> WorkHoursOf(std::optional<std::int32_t> start,
                                     std::optional<std::int32_t> end, std::int32_t days);

bool InWorkHours(const WorkHours& hours, const plat::ClockTime& now);

// Until the hours next begin or end: never 0.
Milliseconds UntilBoundary(const WorkHours& hours, const plat::ClockTime& now);

// How far the clock has gone on from one time of the week to another, less
// than a week.
Milliseconds Between(const plat::ClockTime& from, const plat::ClockTime& to);

} // namespace reminder
