// The arithmetic of the working hours: whether a time of the week is in
// them, how long until they next begin or end, and what the switches give.
#include "reminder/WorkHours.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using reminder::Milliseconds;
using reminder::WorkHours;

enum Day { Mon, Tue, Wed, Thu, Fri, Sat, Sun };

plat::ClockTime At(Day day, int hour, int minute, int second = 0) {
    return {hour, minute, second, day};
}

constexpr std::int32_t Weekdays = 31;
constexpr WorkHours Office{8 * 60, 18 * 60, Weekdays};
// A night shift: the span past midnight is the day's it begins on.
constexpr WorkHours Nights{22 * 60, 6 * 60, Weekdays};

TEST(WorkHours, ATimeIsInThemFromTheStartToJustBeforeTheEndOnTheirDays) {
    const struct {
        const char* what;
        WorkHours hours;
        plat::ClockTime now;
        bool within;
    } cases[] = {
        {"a second before the start", Office, At(Mon, 7, 59, 59), false},
        {"at the start", Office, At(Mon, 8, 0), true},
        {"a second before the end", Office, At(Fri, 17, 59, 59), true},
        {"at the end", Office, At(Mon, 18, 0), false},
        {"a day without them", Office, At(Sat, 10, 0), false},
        {"the night's start", Nights, At(Mon, 22, 0), true},
        {"the night goes on past midnight", Nights, At(Tue, 5, 59, 59), true},
        {"and ends in the morning", Nights, At(Tue, 6, 0), false},
        {"the evening before the night", Nights, At(Tue, 21, 59), false},
        {"Friday's night reaches into Saturday", Nights, At(Sat, 3, 0), true},
        {"Sunday has no night, so Monday's morning is free", Nights, At(Mon, 3, 0), false},
        {"Saturday has no night", Nights, At(Sat, 23, 0), false},
        {"midnight is a start", {0, 8 * 60, Weekdays}, At(Mon, 0, 0), true},
        {"an end at midnight: up to it", {18 * 60, 0, 1}, At(Mon, 23, 59, 59), true},
        {"an end at midnight: not past it", {18 * 60, 0, 1}, At(Tue, 0, 0), false},
        {"Sunday's bit", {8 * 60, 18 * 60, 64}, At(Sun, 12, 0), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reminder::InWorkHours(c.hours, c.now), c.within) << c.what;
}

TEST(WorkHours, TheNextBoundaryIsTheNextStartOrEndThatChangesWhetherWithin) {
    constexpr std::uint32_t Second = 1000;
    constexpr std::uint32_t Hour = 3600 * Second;
    const struct {
        const char* what;
        WorkHours hours;
        plat::ClockTime now;
        std::uint32_t until;
    } cases[] = {
        {"before the start", Office, At(Mon, 7, 59, 30), 30 * Second},
        {"at the start: until the end", Office, At(Mon, 8, 0), 10 * Hour},
        {"a second before the end", Office, At(Mon, 17, 59, 59), Second},
        {"Friday's end: until Monday", Office, At(Fri, 18, 0), 62 * Hour},
        {"at the weekend", Office, At(Sat, 12, 0), 44 * Hour},
        {"Sunday's last second", Office, At(Sun, 23, 59, 59), 8 * Hour + Second},
        {"in the night: until the morning", Nights, At(Mon, 23, 0), 7 * Hour},
        {"in the day: until the night", Nights, At(Tue, 6, 0), 16 * Hour},
        {"Friday's night ends on Saturday", Nights, At(Sat, 5, 0), Hour},
        {"after it, Monday's night", Nights, At(Sat, 6, 0), 64 * Hour},
        {"one day a week", {8 * 60, 18 * 60, 4}, At(Thu, 9, 0), 143 * Hour},
        {"every day, past the end", {8 * 60, 18 * 60, 127}, At(Sun, 19, 0), 13 * Hour},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reminder::UntilBoundary(c.hours, c.now), Milliseconds{c.until}) << c.what;
}

TEST(WorkHours, TheSwitchesGiveHoursOnlyWithTwoTimesThatDiffer) {
    const std::optional<std::int32_t> none;
    const struct {
        const char* what;
        std::optional<std::int32_t> start, end;
        std::int32_t days;
        std::optional<WorkHours> hours;
    } cases[] = {
        {"both times", 480, 1080, 31, WorkHours{480, 1080, 31}},
        {"days not set: every day", 480, 1080, 0, WorkHours{480, 1080, 127}},
        {"midnight is a time", 0, 480, 0, WorkHours{0, 480, 127}},
        {"no start", none, 1080, 31, std::nullopt},
        {"no end", 480, none, 31, std::nullopt},
        {"the same time twice", 480, 480, 31, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<WorkHours> hours = reminder::WorkHoursOf(c.start, c.end, c.days);
        ASSERT_EQ(hours.has_value(), c.hours.has_value()) << c.what;
        if (hours)
            EXPECT_EQ((std::tuple{hours->Start, hours->End, hours->Days}),
                      (std::tuple{c.hours->Start, c.hours->End, c.hours->Days}))
                << c.what;
    }
}

TEST(WorkHours, TheClockGoesOnRoundTheWeek) {
    constexpr std::uint32_t Hour = 3600 * 1000;
    EXPECT_EQ(reminder::Between(At(Mon, 23, 0), At(Tue, 1, 0)), Milliseconds{2 * Hour});
    EXPECT_EQ(reminder::Between(At(Sun, 23, 0), At(Mon, 1, 0)), Milliseconds{2 * Hour});
    EXPECT_EQ(reminder::Between(At(Tue, 10, 0), At(Mon, 10, 0)), Milliseconds{6 * 24 * Hour});
    EXPECT_EQ(reminder::Between(At(Wed, 10, 0), At(Wed, 10, 0)), Milliseconds{0});
}

} // namespace
