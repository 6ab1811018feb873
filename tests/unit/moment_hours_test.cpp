// Working hours: outside them no reminder falls due, and the first inside
// comes a full interval after they begin; also when the clock is set, and
// when the machine sleeps past a boundary.
#include "moment_fixture.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace {

using plat::sim::Dword;
using Machine = plat::sim::SimPlatform;

enum Day { Mon, Tue, Wed, Thu, Fri, Sat, Sun };

constexpr std::uint64_t Minute = 60000;
constexpr std::uint64_t Hour = 60 * Minute;

// Milliseconds after Monday's midnight.
constexpr std::uint64_t Time(Day day, int hour, int minute, int second = 0) {
    return ((day * 24ULL + hour) * 60 + minute) * Minute + second * 1000ULL;
}

struct Hours {
    std::int32_t start, end, days;
};
constexpr std::int32_t Weekdays = 31;
constexpr Hours Office{8 * 60, 18 * 60, Weekdays};

using Steps = std::vector<std::pair<std::uint64_t, std::function<void(Machine&)>>>;

struct Plan {
    std::uint64_t start; // the time of the week the program starts at
    Hours hours;
    Steps steps; // at these times after the start, the user at work
    std::uint64_t until;
    bool restWhenAway = false;
};

void Put(Machine& m, const char* name, std::int32_t value) {
    m.reg.put(plat::reg::CurrentUser, store::SettingsKey, name,
              Dword(static_cast<std::uint32_t>(value)));
}

// When the pop-up showed, with a one-minute interval and two seconds a show.
Times ShowsOf(const Plan& run) {
    Machine machine;
    vcl::TApplication program;
    Put(machine, "Interval", 1);
    Put(machine, "WorkHoursStart", run.hours.start);
    Put(machine, "WorkHoursEnd", run.hours.end);
    if (run.hours.days != 0)
        Put(machine, "WorkDays", run.hours.days);
    if (run.restWhenAway)
        Put(machine, "RestWhenAway", 1);
    machine.user.midnightOffset = run.start;
    std::uint64_t last = 0;
    for (const auto& [time, step] : run.steps) {
        machine.win.thenWait(time - std::exchange(last, time));
        machine.win.then([&machine, action = step] {
            machine.user.input();
            action(machine);
        });
    }
    machine.win.thenWait(run.until - last);
    Blinkora();
    Times times;
    for (const auto& alert : machine.user.alerts)
        times.push_back(alert.time);
    program.Shutdown();
    return times;
}

TEST(WorkHoursCycle, OutsideThemNoReminderFallsDueAndTheFirstInsideComesAnIntervalLater) {
    const struct {
        const char* what;
        Plan run;
        Times shows;
    } cases[] = {
        // The first pop-up shows as always; the hours begin at 5 min.
        {"started before them", {Time(Mon, 7, 55), Office, {}, 430000}, {0, 360000, 422000}},
        // They end at 3 min; the show due after it never comes.
        {"they end", {Time(Mon, 17, 57), Office, {}, 10 * Minute}, {0, 62000, 124000}},
        {"a day without them", {Time(Sat, 7, 58), Office, {}, 2 * Hour}, {0}},
        // Midnight as a start: Monday's hours begin after 1 min.
        {"they begin at midnight",
         {Time(Sun, 23, 59), {0, 6 * 60, Weekdays}, {}, 190000},
         {0, 120000, 182000}},
        {"they end at midnight", {Time(Mon, 23, 58), {18 * 60, 0, 0}, {}, 10 * Minute}, {0, 62000}},
        // A night that begins at 2 min and goes on past midnight.
        {"a night begins",
         {Time(Mon, 21, 58), {22 * 60, 6 * 60, Weekdays}, {}, 250000},
         {0, 180000, 242000}},
        {"a night ends in the morning",
         {Time(Tue, 5, 58), {22 * 60, 6 * 60, Weekdays}, {}, 10 * Minute},
         {0, 62000}},
        // Sunday has no night: Monday's small hours are free.
        {"no night before the first day",
         {Time(Mon, 1, 0), {22 * 60, 6 * 60, Weekdays}, {}, 10 * Minute},
         {0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShowsOf(c.run), c.shows) << c.what;
}

TEST(WorkHoursCycle, AClockSetInOrOutOfThemIsHeardAtOnce) {
    const auto set = [](std::int64_t by) { return [by](Machine& m) { m.user.changeClock(by); }; };
    const auto hour = static_cast<std::int64_t>(Hour);
    const struct {
        const char* what;
        Plan run;
        Times shows;
    } cases[] = {
        // Set to 19:00 before a reminder falls due, then back.
        {"set out of them and back",
         {Time(Mon, 12, 0), Office, {{30000, set(7 * hour)}, {200000, set(-7 * hour)}}, 270000},
         {0, 260000}},
        // Summer time begins: 7:00 is 8:00.
        {"moved into them", {Time(Mon, 7, 0), Office, {{30000, set(hour)}}, 100000}, {0, 90000}},
        // A time zone to the west: out of them at once.
        {"moved out of them", {Time(Mon, 8, 30), Office, {{30000, set(-hour)}}, 200000}, {0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShowsOf(c.run), c.shows) << c.what;
}

TEST(WorkHoursCycle, ASleepPastABoundaryIsHeardAtTheWake) {
    // No timer counts while the machine sleeps, the cycle's neither.
    const auto sleep = [](std::uint64_t span) {
        return [span](Machine& m) { m.user.sleep(span); };
    };
    const struct {
        const char* what;
        Plan run;
        Times shows;
    } cases[] = {
        // Woken at 19:50: no reminder, though the cycle's count goes on.
        {"past the end", {Time(Mon, 17, 50), Office, {{30000, sleep(2 * Hour)}}, 200000}, {0}},
        // Into them from before: a full interval from the wake.
        {"into them", {Time(Mon, 7, 50), Office, {{30000, sleep(Hour)}}, 100000}, {0, 90000}},
        // Through the night: the day's first reminder a full interval after
        // the wake, not when the evening's count runs out.
        {"through the night",
         {Time(Mon, 17, 50), Office, {{30000, sleep(15 * Hour)}}, 100000},
         {0, 90000}},
        // Through a whole day off: as through the night.
        {"through the weekend",
         {Time(Fri, 17, 50), Office, {{30000, sleep(63 * Hour)}}, 100000},
         {0, 90000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShowsOf(c.run), c.shows) << c.what;
}

TEST(WorkHoursCycle, ABreakThatEndsAfterThemStillRests) {
    using plat::wts::SessionLock;
    using plat::wts::SessionUnlock;
    const auto suspend = [](Machine&) { MainForm->Suspend1Click(nullptr); };
    const struct {
        const char* what;
        Steps steps;
        Times shows;
    } cases[] = {
        // Locked before the end at 2 min, unlocked after it.
        {"a lock",
         {{10000, [](Machine& m) { m.user.sessionChange(SessionLock); }},
          {200000, [](Machine& m) { m.user.sessionChange(SessionUnlock); }}},
         {0}},
        {"a suspension", {{10000, suspend}, {200000, suspend}}, {0}},
        // Its show runs; then the cycle rests.
        {"a second start's preview",
         {{30000, [](Machine&) {}},
          {200000,
           [](Machine& m) {
               m.win.broadcastMessage(m.win.registerWindowMessage(SecondStartMessage));
           }}},
         {0, 62000, 200000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShowsOf({Time(Mon, 17, 58), Office, c.steps, 10 * Minute, true}), c.shows)
            << c.what;
}

TEST(WorkHoursCycle, TheirEndHidesAReminderShownThenAndLeavesOnlyTheBoundarysTimer) {
    bool shown = true;
    std::size_t timers = 0;
    // The hours end at 125 s.
    const Times shows = ShowsOf({Time(Mon, 17, 57, 55),
                                 Office,
                                 {{125500,
                                   [&](Machine& m) {
                                       shown = MainForm->Visible();
                                       timers = m.win.timerCount();
                                   }}},
                                 3 * Hour});
    EXPECT_EQ(shows, (Times{0, 62000, 124000}));
    EXPECT_FALSE(shown);
    EXPECT_EQ(timers, 1u); // till Monday: nothing else counts
}

TEST(WorkHoursCycle, BetweenRemindersTheyKeepOneTimerMoreAndWithoutThemNone) {
    const struct {
        const char* what;
        std::optional<Hours> hours;
        std::size_t timers;
    } cases[] = {{"with them", Hours{0, 1439, 0}, 2}, {"without", std::nullopt, 1}};
    for (const auto& c : cases) {
        Machine machine;
        vcl::TApplication program;
        Put(machine, "Interval", 1);
        if (c.hours) {
            Put(machine, "WorkHoursStart", c.hours->start);
            Put(machine, "WorkHoursEnd", c.hours->end);
        }
        std::size_t timers = 0;
        machine.win.thenWait(30000);
        machine.win.then([&] { timers = machine.win.timerCount(); });
        Blinkora();
        EXPECT_EQ(timers, c.timers) << c.what;
        program.Shutdown();
    }
}

TEST_F(MomentTest, TheTipTellsUntilWhenTheRemindersRest) {
    seed("Interval", Dword(1));
    seed("WorkHoursStart", Dword(Office.start));
    seed("WorkHoursEnd", Dword(Office.end));
    seed("TipShowsState", Dword(1));
    user.midnightOffset = Time(Fri, 19, 0);
    run({{5000,
          [&] {
              pointToIcon();
              EXPECT_EQ(tip(), "Blinkora - resting until 08:00");
          }}},
        6000);
}

} // namespace
