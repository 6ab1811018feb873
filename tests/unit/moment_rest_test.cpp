// Rest while away: a locked session, a sleeping computer or a display turned
// off hold the reminders, and a fresh interval starts when the user is back;
// a reminder due after an interval with no input is skipped.
#include "moment_fixture.h"

#include <functional>
#include <utility>

namespace {

using plat::sim::Dword;
namespace reg = plat::reg;

TEST(RestWhenAway, LockAndSleepAreRestAndAFreshIntervalStartsWhenTheUserIsBack) {
    const struct {
        const char* what;
        std::function<void(plat::sim::SimPresence&)> leave, back;
    } ways[] = {
        {"lock", [](auto& u) { u.sessionChange(plat::wts::SessionLock); },
         [](auto& u) { u.sessionChange(plat::wts::SessionUnlock); }},
        {"sleep, woken by the user", [](auto& u) { u.power(plat::pbt::Suspend); },
         [](auto& u) {
             u.power(plat::pbt::ResumeAutomatic);
             u.power(plat::pbt::ResumeSuspend);
         }},
        {"sleep, woken by a timer", [](auto& u) { u.power(plat::pbt::Suspend); },
         [](auto& u) { u.power(plat::pbt::ResumeAutomatic); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        plat::sim::SimPlatform machine;
        vcl::TApplication program;
        machine.reg.put(reg::CurrentUser, store::SettingsKey, "Interval", Dword(1));
        machine.reg.put(reg::CurrentUser, store::SettingsKey, "RestWhenAway", Dword(1));
        auto& u = machine.user;
        std::uint64_t last = 0;
        const auto at = [&](std::uint64_t time, const std::function<void()>& step) {
            machine.win.thenWait(time - std::exchange(last, time));
            machine.win.then([&u, step] {
                u.input();
                step();
            });
        };
        // Away in the hidden phase, and again while a reminder is shown.
        at(30000, [&] { way.leave(u); });
        at(62000, [&] { EXPECT_FALSE(MainForm->Visible()); });
        at(200000, [&] { way.back(u); });
        at(230000, [] {}); // at work again
        at(261000, [&] {
            EXPECT_TRUE(MainForm->Visible());
            way.leave(u);
            machine.win.pump();
            EXPECT_FALSE(MainForm->Visible()); // goes at once
        });
        at(300000, [&] { way.back(u); });
        at(330000, [] {});
        machine.win.thenWait(361000 - last);
        Blinkora();
        std::vector<std::uint64_t> times;
        for (const auto& alert : u.alerts)
            times.push_back(alert.time);
        EXPECT_EQ(times, (Times{0, 260000, 360000}));
        program.Shutdown();
    }
}

// Runs the program with RestWhenAway on and a one-minute interval, the user
// at work (input at every step), until the given time; returns the times of
// the shows.
Times RunAway(
    const std::vector<std::pair<std::uint64_t, std::function<void(plat::sim::SimPlatform&)>>>&
        steps,
    std::uint64_t until, const std::function<void(plat::sim::SimPlatform&)>& before = nullptr) {
    plat::sim::SimPlatform machine;
    vcl::TApplication program;
    machine.reg.put(reg::CurrentUser, store::SettingsKey, "Interval", Dword(1));
    machine.reg.put(reg::CurrentUser, store::SettingsKey, "RestWhenAway", Dword(1));
    if (before)
        before(machine);
    std::uint64_t last = 0;
    for (const auto& [time, step] : steps) {
        machine.win.thenWait(time - std::exchange(last, time));
        machine.win.then([&machine, action = step] {
            machine.user.input();
            action(machine);
        });
    }
    machine.win.thenWait(until - last);
    Blinkora();
    Times times;
    for (const auto& alert : machine.user.alerts)
        times.push_back(alert.time);
    program.Shutdown();
    // Given back at the end.
    EXPECT_EQ(machine.user.sessionWatchCount(), 0u);
    EXPECT_EQ(machine.user.displayWatchCount(), 0u);
    return times;
}

TEST(RestWhenAway, TheUserIsBackOnlyWhenTheLastReasonToBeAwayHasEnded) {
    using Machine = plat::sim::SimPlatform;
    const auto lock = [](Machine& m) { m.user.sessionChange(plat::wts::SessionLock); };
    const auto unlock = [](Machine& m) { m.user.sessionChange(plat::wts::SessionUnlock); };
    const auto sleep = [](Machine& m) { m.user.power(plat::pbt::Suspend); };
    const auto wake = [](Machine& m) {
        m.user.power(plat::pbt::ResumeAutomatic);
        m.user.power(plat::pbt::ResumeSuspend);
    };
    const auto off = [](Machine& m) { m.user.display(plat::DisplayState::Off); };
    const auto on = [](Machine& m) { m.user.display(plat::DisplayState::On); };
    const auto dim = [](Machine& m) { m.user.display(plat::DisplayState::Dimmed); };
    const auto work = [](Machine&) {};
    const struct {
        const char* what;
        std::vector<std::pair<std::uint64_t, std::function<void(Machine&)>>> steps;
        std::uint64_t until;
        Times shows;
    } cases[] = {
        // Still locked at the wake: a full interval from the unlock.
        {"lock, sleep, wake, unlock",
         {{30000, lock}, {40000, sleep}, {100000, wake}, {200000, unlock}, {230000, work}},
         261000,
         {0, 260000}},
        {"lock, display off, display on at the lock screen, unlock",
         {{30000, lock}, {40000, off}, {100000, on}, {200000, unlock}, {230000, work}},
         261000,
         {0, 260000}},
        // Modern standby: the sleep's notice never came, the wake's did.
        {"display off, a wake without a sleep, display on",
         {{30000, off}, {100000, wake}, {200000, on}, {230000, work}},
         261000,
         {0, 260000}},
        {"display off while a reminder shows, then on",
         {{30000, work}, {63000, off}, {200000, on}, {230000, work}},
         261000,
         {0, 62000, 260000}},
        {"display dimmed, then on again: never away",
         {{30000, dim}, {90000, work}, {100000, on}, {150000, work}},
         190000,
         {0, 62000, 124000, 186000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunAway(c.steps, c.until), c.shows) << c.what;
}

TEST(RestWhenAway, TheDisplayIsTheSessionsOwnWhereWindowsTellsIt) {
    using Machine = plat::sim::SimPlatform;
    const auto off = [](Machine& m) { m.user.display(plat::DisplayState::Off); };
    const auto on = [](Machine& m) { m.user.display(plat::DisplayState::On); };
    // The user works in a Remote Desktop session while the console's own
    // monitor sleeps.
    const auto consoleOff = [](Machine& m) { m.user.consoleDisplay(plat::DisplayState::Off); };
    const auto consoleOn = [](Machine& m) { m.user.consoleDisplay(plat::DisplayState::On); };
    const auto work = [](Machine&) {};
    const Times rested{0, 260000};
    const Times everyInterval{0, 62000, 124000, 186000, 248000};
    const struct {
        const char* what;
        plat::WindowsVersion version;
        std::function<void(Machine&)> leave, back;
        Times shows;
    } cases[] = {
        {"Windows 7, the display off", {6, 1, 7601, ""}, off, on, rested},
        {"Windows 8, the display off", {6, 2, 9200, ""}, off, on, rested},
        {"Windows 10, the display off", {10, 0, 19045, ""}, off, on, rested},
        {"Windows 10, the console's monitor off",
         {10, 0, 19045, ""},
         consoleOff,
         consoleOn,
         everyInterval},
        // All that Windows 7 tells.
        {"Windows 7, the console's monitor off", {6, 1, 7601, ""}, consoleOff, consoleOn, rested},
    };
    for (const auto& c : cases) {
        const auto before = [&c](Machine& m) { m.user.version = c.version; };
        const Times shows = RunAway(
            {{30000, c.leave}, {90000, work}, {150000, work}, {200000, c.back}, {230000, work}},
            261000, before);
        EXPECT_EQ(shows, c.shows) << c.what;
    }
}

TEST(RestWhenAway, ALockIsHeardThoughTheSessionServicesStartLate) {
    const struct {
        const char* what;
        int notReadyFor;
        bool unavailable;
        int requests;
        Times shows;
    } cases[] = {
        // Asked again each second until it can, then never again.
        {"ready after three refusals", 3, false, 4, {0, 260000}},
        {"never sent on this system", 0, true, 1, {0, 62000, 124000, 186000, 248000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int requests = 0;
        const auto look = [&](plat::sim::SimPlatform& m) {
            requests = m.user.sessionRequests;
            // Nothing but the cycle's own timer between reminders.
            EXPECT_EQ(m.win.timerCount(), 1u);
        };
        const Times shows =
            RunAway({{10000, look},
                     {30000, [](auto& m) { m.user.sessionChange(plat::wts::SessionLock); }},
                     {90000, [](auto&) {}},
                     {150000, [](auto&) {}},
                     {200000, [](auto& m) { m.user.sessionChange(plat::wts::SessionUnlock); }},
                     {230000, look}},
                    261000, [&](plat::sim::SimPlatform& m) {
                        m.user.sessionNotReadyFor = c.notReadyFor;
                        m.user.sessionUnavailable = c.unavailable;
                    });
        EXPECT_EQ(shows, c.shows);
        EXPECT_EQ(requests, c.requests);
    }
}

TEST_F(MomentTest, AReminderDueAfterAnIntervalWithNoInputIsSkipped) {
    options(false, true);
    away = true; // no input from the start
    run({{150000, [&] { user.input(); }}, {200000, [&] { user.input(); }}}, 250000);
    // Due at 62000 and 122000 with no input for a whole interval: skipped.
    // Back at 150000: the next due one shows, and the cycle runs on.
    EXPECT_EQ(shows(), (Times{0, 182000, 244000}));
}

} // namespace
