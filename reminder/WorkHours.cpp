#include "reminder/WorkHours.h"

namespace reminder {

namespace {

constexpr std::int64_t MinuteSeconds = 60;
constexpr std::int64_t DaySeconds = MinuteSeconds * 60 * 24;
constexpr std::int64_t WeekSeconds = DaySeconds * 7;

std::int64_t SecondOfWeek(const plat::ClockTime& time) {
    return time.weekday * DaySeconds + (time.hour * 60LL + time.minute) * MinuteSeconds +
           time.second;
}

bool WorksOn(const WorkHours& hours, std::int64_t day) {
    return (hours.Days >> ((day % 7 + 7) % 7) & 1) != 0;
}

// At a second of the week, counted from any Monday's midnight.
bool InWorkHoursAt(const WorkHours& hours, std::int64_t second) {
    const std::int64_t day = second / DaySeconds;
    const std::int64_t minute = second % DaySeconds / MinuteSeconds;
    if (hours.Start < hours.End)
        return WorksOn(hours, day) && minute >= hours.Start && minute < hours.End;
    // Past midnight, the hours are the previous day's.
    return (WorksOn(hours, day) && minute >= hours.Start) ||
           (WorksOn(hours, day - 1) && minute < hours.End);
}

} // namespace

std::optional<WorkHours> WorkHoursOf(std::optional<std::int32_t> start,
                                     std::optional<std::int32_t> end, std::int32_t days) {
    if (!start || !end || *start == *end)
        return std::nullopt;
    return WorkHours{*start, *end, days == 0 ? EveryDay : days};
}

bool InWorkHours(const WorkHours& hours, const plat::ClockTime& now) {
    return InWorkHoursAt(hours, SecondOfWeek(now));
}

Milliseconds UntilBoundary(const WorkHours& hours, const plat::ClockTime& now) {
    const std::int64_t second = SecondOfWeek(now);
    const bool within = InWorkHoursAt(hours, second);
    // The hours change only at a start or an end, and repeat every week:
    // the first change is at one of the next eight days' starts and ends.
    const std::int64_t today = second / DaySeconds * DaySeconds;
    std::int64_t next = second + WeekSeconds;
    for (std::int64_t day = 0; day <= 7; ++day)
        for (const std::int32_t minute : {hours.Start, hours.End}) {
            const std::int64_t at = today + day * DaySeconds + minute * MinuteSeconds;
            if (at > second && at < next && InWorkHoursAt(hours, at) != within)
                next = at;
        }
    return Milliseconds{static_cast<std::uint32_t>((next - second) * 1000)};
}

Milliseconds Between(const plat::ClockTime& from, const plat::ClockTime& to) {
    const std::int64_t seconds =
        ((SecondOfWeek(to) - SecondOfWeek(from)) % WeekSeconds + WeekSeconds) % WeekSeconds;
    return Milliseconds{static_cast<std::uint32_t>(seconds * 1000)};
}

} // namespace reminder
