// The opt-in manners of the reminder cycle on the virtual clock: a reminder
// held while another program fills the screen or while a call goes on, rest
// while away, the tray tip that tells the state, and the alert that screen
// readers hear at each show.
#include "fixture.h"

#include "app/Blinkora.h"
#include "platform/messages.h"
#include "platform/presence.h"
#include "reminder/Calls.h"
#include "reminder/Moment.h"
#include "reminder/Tip.h"
#include "store/Options.h"
#include "store/SettingsStore.h"
#include "tray/TrayIcon.h"
#include "ui/Splash.h"

#include <functional>
#include <optional>
#include <utility>

namespace {

using plat::Foreground;
using plat::NotificationState;
using plat::sim::Dword;
using plat::sim::SimValue;
namespace reg = plat::reg;

// Plays the reminder cycle on a virtual clock and compares the times of the alerts, one for each
// show, with times worked out by hand. Settings and steps are put in place first; then Blinkora()
// plays the steps, so looks at the running program are taken inside steps and the list of shows is
// read after it returns. With a one-minute interval and a show time of two seconds an undisturbed
// cycle shows at 0, 62000 and 124000, and a held reminder moves the later ones. The rules for
// quiet and for calls are also tested directly, with tables of cases.
constexpr plat::Rect Screen{0, 0, 1024, 768};

const std::string Microphone = reminder::CallRecordKeys[0];
const std::string Camera = reminder::CallRecordKeys[1];
// A desktop program's record lies one key deeper than a packaged app's such as Skype's, under
// NonPackaged, and its path is written with # for the backslash. A search for calls has to look at
// both levels.
const std::string Teams = "NonPackaged\\C:#Program Files#Teams#ms-teams.exe";
const std::string Skype = "Microsoft.SkypeApp_kzf8qxf38zg5c";

SimValue Qword(std::uint64_t bits) {
    SimValue value{reg::Qword, {}};
    // Lowest byte first, as the registry keeps a QWORD: Qword(0x0102) gives the bytes 02 and 01,
    // then six zeros.
    for (int i = 0; i < 8; ++i)
        value.data.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return value;
}

// Another program's window over the whole screen, as a film or a slide show.
Foreground FullScreen() {
    // The two false flags say that the window is neither this program's nor the desktop; the two
    // rectangles are the window and its monitor. The last two fields, maximised and captioned, are
    // left at their defaults.
    return {0x9000, false, false, Screen, Screen};
}

TEST(QuietMoment, TheShellsBusyStatesAndFullScreenWindowsOfOthersAskForQuiet) {
    const Foreground small{0x9000, false, false, {10, 10, 300, 200}, Screen};
    // This table varies only the shell's state, with a window too small to matter; the next one
    // varies only the window, with a state that accepts notifications. So a wrong row points to
    // one of the two inputs. QuietTime expects false in spite of its name.
    const struct {
        NotificationState state;
        bool quiet;
    } states[] = {{NotificationState::NotPresent, false},
                  {NotificationState::Busy, true},
                  {NotificationState::RunningD3DFullScreen, true},
                  {NotificationState::PresentationMode, true},
                  {NotificationState::AcceptsNotifications, false},
                  {NotificationState::QuietTime, false},
                  {NotificationState::App, false}};
    for (const auto& s : states)
        EXPECT_EQ(reminder::WantsQuiet(s.state, small), s.quiet) << static_cast<int>(s.state);

    // A window is measured against its own monitor. This one begins at x 1024, where Screen ends,
    // so a comparison with the first screen would miss it.
    const plat::Rect second{1024, 0, 1280, 1024};
    const struct {
        const char* what;
        Foreground front;
        bool quiet;
    } fronts[] = {
        {"another program, full screen", FullScreen(), true},
        {"larger than the screen", {0x9000, false, false, {-8, -8, 1040, 784}, Screen}, true},
        {"full screen on the second monitor", {0x9000, false, false, second, second}, true},
        {"one pixel short", {0x9000, false, false, {0, 0, 1024, 767}, Screen}, false},
        {"a window of this program", {0x9000, true, false, Screen, Screen}, false},
        {"the desktop", {0x9000, false, true, Screen, Screen}, false},
        {"nothing in front", {}, false},
    };
    for (const auto& f : fronts)
        EXPECT_EQ(reminder::WantsQuiet(NotificationState::AcceptsNotifications, f.front), f.quiet)
            << f.what;
}

TEST(QuietMoment, AMaximisedOrCaptionedWindowIsNotFullScreen) {
    // Maximised, a window's frame reaches past its monitor's edges, which
    // with no task bar (or an auto-hidden one) covers the monitor.
    const plat::Rect past{-8, -8, 1040, 784};
    // All three windows cover their monitor, so only the last two fields can decide. The rectangle
    // in past, without those flags, asks for quiet in the test above.
    const struct {
        const char* what;
        Foreground front;
        bool quiet;
    } fronts[] = {
        {"maximised", {0x9000, false, false, past, Screen, true, true}, false},
        {"borderless, exactly on the monitor", {0x9000, false, false, Screen, Screen}, true},
        {"captioned, sized to the monitor",
         {0x9000, false, false, Screen, Screen, false, true},
         false},
    };
    for (const auto& f : fronts)
        EXPECT_EQ(reminder::WantsQuiet(NotificationState::AcceptsNotifications, f.front), f.quiet)
            << f.what;
}

class MomentTest : public SimTest {
  protected:
    plat::sim::SimPresence& user = sim.user;

    void seed(const char* name, SimValue value) {
        sim.reg.put(reg::CurrentUser, store::SettingsKey, name, std::move(value));
    }

    // A one-minute interval and the default show time of two seconds; the
    // user keeps working unless a test says otherwise.
    void options(bool quiet, bool rest) {
        // Has to be stored before run(), which plays the whole program from start to finish. Both
        // switches are written each time, with 0 for off.
        seed("Interval", Dword(1));
        seed("QuietFullScreen", Dword(quiet));
        seed("RestWhenAway", Dword(rest));
    }

    // A device's use as Windows records it for a program: stop is 0 while
    // the program uses it.
    void record(const std::string& device, const std::string& program, std::uint64_t stop) {
        const std::string key = device + "\\" + program;
        sim.reg.put(reg::CurrentUser, key, "LastUsedTimeStart", Qword(134000000000000000));
        sim.reg.put(reg::CurrentUser, key, "LastUsedTimeStop", Qword(stop));
    }

    // The shell's message, handled at once.
    void pointToIcon() {
        // The message is handled before sendMessage() returns, so tip() can be read straight after
        // it. Both take the first icon without a check, so an icon must be in the tray.
        win.sendMessage(sim.tray.icons().begin()->first.first, TRAYMSG_CALLBACK, 0,
                        plat::msg::MouseMove);
    }
    // The tip as the shell shows it.
    std::string tip() const { return sim.tray.icons().begin()->second.tip.data(); }

    bool popupVisible() const {
        return MainForm->Visible() && win.isWindowVisible(MainForm->Handle());
    }

    // Runs the program with steps at the given times (ms from the start)
    // until the given time; the user gives input at every step unless away.
    void run(const std::vector<std::pair<std::uint64_t, std::function<void()>>>& steps,
             std::uint64_t until) {
        // The times must not fall from step to step: thenWait() gets the gap since the step
        // before, and an unsigned gap would wrap to a huge wait. Steps at 30000 and 62000 give
        // waits of 30000 and 32000.
        std::uint64_t at = 0;
        for (const auto& [time, step] : steps) {
            win.thenWait(time - at);
            win.then([this, action = step] {
                // Read when the step is played, not when it is queued. The input comes before the
                // action, so the action already finds the user at work.
                if (!away)
                    user.input();
                action();
            });
            at = time;
        }
        win.thenWait(until - at);
        Blinkora();
    }

    // When the pop-up came up: each show raises one alert.
    std::vector<std::uint64_t> shows() const {
        std::vector<std::uint64_t> times;
        for (const auto& alert : user.alerts)
            times.push_back(alert.time);
        return times;
    }

    // To be set before run() by a test whose user gives no input. While it is false, steps less
    // than a minute apart keep RestWhenAway from skipping a reminder for want of input.
    bool away = false;
};

using Times = std::vector<std::uint64_t>;

TEST_F(MomentTest, AReminderHeldWhileAnotherProgramFillsTheScreenShowsWhenItGoes) {
    options(true, false);
    // The second reminder is due at 62000: two seconds of show, then a minute. Held until 100000,
    // it hides at 102000, and the next follow at 162000 and 224000. The time spent waiting is not
    // made up.
    run({{30000, [&] { user.bringToFront(FullScreen()); }},
         {62000,
          [&] {
              EXPECT_FALSE(popupVisible());
              EXPECT_FALSE(MainForm->Showing());
              EXPECT_FALSE(MainForm->Timer1->Enabled()); // no tick while held
              // The hook tells of a new window in front, so the screen needs no tick to be
              // watched. It exists only while a reminder is held, as the 0 after the show
              // confirms.
              EXPECT_EQ(user.hookCount(), 1u);
          }},
         {80000, [&] { user.bringToFront(FullScreen()); }}, // another full-screen window
         {90000, [&] { EXPECT_FALSE(popupVisible()); }},
         {100000,
          [&] {
              user.bringToFront(std::nullopt);
              EXPECT_TRUE(popupVisible());
              EXPECT_TRUE(MainForm->Showing());
              EXPECT_EQ(user.hookCount(), 0u);
          }},
         {102000, [&] { EXPECT_FALSE(popupVisible()); }}},
        230000);
    // The cycle runs on in step from the late show.
    EXPECT_EQ(shows(), (Times{0, 100000, 162000, 224000}));
    EXPECT_TRUE(reports().empty());
}

TEST_F(MomentTest, TheShellsQuietIsCheckedOnceAMinuteWhileAReminderIsHeld) {
    options(true, false);
    // Held at 62000, the reminder is looked at again at 122000, when the presentation still runs,
    // and at 182000, when it is over. So it shows 52 seconds after the change at 130000, hides at
    // 184000, and the next comes at 244000.
    run({{30000, [&] { user.state = NotificationState::PresentationMode; }},
         {62000, [&] { EXPECT_FALSE(popupVisible()); }},
         {130000,
          [&] {
              user.state = NotificationState::AcceptsNotifications;
              EXPECT_FALSE(popupVisible()); // nothing tells the program at once
          }}},
        250000);
    EXPECT_EQ(shows(), (Times{0, 182000, 244000}));
}

TEST_F(MomentTest, SuspendAndQuitWhileHeldTreatTheReminderAsHidden) {
    options(true, false);
    run({{30000, [&] { user.bringToFront(FullScreen()); }},
         {70000,
          [&] {
              MainForm->Suspend1Click(nullptr);
              EXPECT_TRUE(MainForm->Suspend1->Checked);
              EXPECT_FALSE(MainForm->Timer1->Enabled());
              EXPECT_EQ(user.hookCount(), 0u);
          }},
         {80000, [&] { user.bringToFront(std::nullopt); }},
         {90000,
          [&] {
              EXPECT_FALSE(popupVisible());
              MainForm->Suspend1Click(nullptr);
          }},
         {200000, [&] { user.bringToFront(FullScreen()); }},
         {215000,
          [&] {
              EXPECT_EQ(user.hookCount(), 1u);
              MainForm->Quit1Click(nullptr);
          }}},
        215000);
    // The second Suspend1Click() resumes at 90000 with a full interval, hence 150000; the held
    // reminder is not made up for. The next is due at 212000 and held by the full screen set at
    // 200000, so Quit1Click() at 215000 meets a waiting reminder.
    EXPECT_EQ(shows(), (Times{0, 150000}));
    app.Shutdown();
    EXPECT_EQ(user.hookCount(), 0u);
}

TEST_F(MomentTest, SettingsWhileHeldDropsTheHeldReminderAndPreviewsAsAlways) {
    options(true, false);
    run({{30000, [&] { user.bringToFront(FullScreen()); }},
         {70000,
          [&] {
              EXPECT_EQ(user.hookCount(), 1u);
              // The user chooses Settings in the tray menu; the dialog's loop
              // plays the steps below.
              sim.tray.onPopupMenu = [](const plat::sim::PopupMenuCall& call) {
                  return plat::sim::AccessKeyCommand(call, 's');
              };
              sim.tray.mouse(sim.tray.icons().begin()->first.first, plat::msg::RButtonUp);
          }},
         {72000,
          [&] {
              EXPECT_EQ(user.hookCount(), 0u);
              user.bringToFront(std::nullopt);
              EXPECT_FALSE(popupVisible()); // the dialog is open
          }},
         {75000, [&] { sim.ctl.press(plat::vk::Escape); }}},
        140000);
    // The show at 75000 is the preview as Escape closes the dialog. The screen was free from 72000
    // on, but the held reminder had been dropped by then. Two seconds and a minute after the
    // preview comes 137000.
    EXPECT_EQ(shows(), (Times{0, 75000, 137000}));
}

TEST_F(MomentTest, WithBothOffNothingIsWatchedAndEveryReminderShows) {
    options(false, false);
    // With RestWhenAway on, the missing input or the lock at 50000 would stop the reminders; with
    // it off they must change nothing.
    away = true;
    run({{30000,
          [&] {
              user.bringToFront(FullScreen());
              user.state = NotificationState::Busy;
          }},
         {50000, [&] { user.sessionChange(plat::wts::SessionLock); }},
         {62000, [&] { EXPECT_EQ(user.hookCount(), 0u); }}},
        130000);
    EXPECT_EQ(shows(), (Times{0, 62000, 124000}));
}

TEST(RestWhenAway, LockAndSleepAreRestAndAFreshIntervalStartsWhenTheUserIsBack) {
    const struct {
        const char* what;
        std::function<void(plat::sim::SimPresence&)> leave, back;
    } ways[] = {
        {"lock", [](auto& u) { u.sessionChange(plat::wts::SessionLock); },
         [](auto& u) { u.sessionChange(plat::wts::SessionUnlock); }},
        {"sleep, woken by the user", [](auto& u) { u.power(plat::pbt::Suspend); },
         [](auto& u) {
             // Windows sends ResumeAutomatic at a wake and adds ResumeSuspend when a user is
             // there. The row below sends only the first and expects the same shows, so the first
             // alone has to end the rest.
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
        // Queues a step at an absolute time: exchange() hands back the previous time while storing
        // the new one. The step is copied into the queue, as the argument is gone by the time it
        // is played.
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
        // This input is needed: without it the last one, at 200000, would be a whole interval old
        // when the reminder falls due at 260000, and the reminder would be skipped. The step at
        // 330000 does the same for 360000.
        at(230000, [] {}); // at work again
        at(261000, [&] {
            EXPECT_TRUE(MainForm->Visible());
            way.leave(u);
            // Lets waiting messages be handled within this step. The pop-up would hide at 262000
            // in any case, so only a look taken now shows that leaving hides it.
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
        // One interval after each return, at 200000 and 300000. The minute begun before leaving
        // does not count, and the reminder due at 62000 is dropped rather than shown late.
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
    // Runs before the program starts, so a case can arrange how the session services answer its
    // very first request.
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
    // Ends the program before its watches are counted; the machine lives on, so the counts can
    // still be read.
    program.Shutdown();
    // Given back at the end.
    EXPECT_EQ(machine.user.sessionWatchCount(), 0u);
    EXPECT_EQ(machine.user.displayWatchCount(), 0u);
    return times;
}

// Lock, sleep and a dark display can overlap, and the end of one must not end another. In the
// first row the wake at 100000 leaves the session locked until 200000, so the show comes at 260000
// and not at 160000.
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
    // The work steps only give input, so that a reminder has some in the minute before it: 230000
    // serves the one at 260000. Where the user was away, until is one second past the last
    // expected show.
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
        // Copied out by look, as the machine is gone when RunAway() returns. The second look, at
        // 230000, leaves the final count, which shows that the asking has stopped. Three refusals
        // one second apart are over before the first look at 10000, so no timer for asking again
        // is left by then.
        int requests = 0;
        const auto look = [&](plat::sim::SimPlatform& m) {
            requests = m.user.sessionRequests;
            // Nothing but the cycle's own timer between reminders.
            EXPECT_EQ(m.win.timerCount(), 1u);
        };
        // In the second row the lock is not heard and the cycle keeps its step of 62000. The empty
        // steps are needed there: without the input at 90000 the last before 124000 would be 94
        // seconds old, and that reminder would be skipped.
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
    // A skipped reminder has no show time, so the next is due 60000 later and not 62000: 62000,
    // 122000, 182000. The input at 200000 keeps the one at 244000 from being skipped as well.
    run({{150000, [&] { user.input(); }}, {200000, [&] { user.input(); }}}, 250000);
    // Due at 62000 and 122000 with no input for a whole interval: skipped.
    // Back at 150000: the next due one shows, and the cycle runs on.
    EXPECT_EQ(shows(), (Times{0, 182000, 244000}));
}

TEST_F(MomentTest, EachShowIsAnAlertNamedByThePopupText) {
    options(false, false);
    // Changed between two shows, so the second alert proves that the text is read at the show and
    // not once at the start. Until 130000 there are three shows, at 0, 62000 and 124000.
    run({{30000, [&] { MainForm->Label1->SetCaption("Look away"); }}}, 130000);
    ASSERT_EQ(user.alerts.size(), 3u);
    EXPECT_EQ(user.alerts[0].caption, "Blinkora!");
    EXPECT_EQ(user.alerts[1].caption, "Look away");
    for (const auto& alert : user.alerts)
        EXPECT_EQ(alert.window, MainForm->Handle());
    // Borderless: no frame shows the window's text.
    EXPECT_EQ(win.find(MainForm->Handle())->params.kind, plat::WindowKind::Popup);
}

// A call needs a stop time that is there, is a QWORD, is 0 and stands in a program's own record. A
// missing stop means never used, a DWORD 0 does not count, and neither does a stop on the
// NonPackaged key itself, which only groups programs.
TEST(Calls, AProgramThatHasBegunAndNotStoppedUsingTheMicrophoneOrCameraIsACall) {
    const struct {
        const char* what;
        std::string key;
        std::optional<SimValue> stop;
        bool inCall;
    } cases[] = {
        {"no records at all", "", std::nullopt, false},
        {"an app on the microphone", Microphone + "\\" + Skype, Qword(0), true},
        {"an app that has stopped", Microphone + "\\" + Skype, Qword(133500000000000000), false},
        {"a desktop program on the microphone", Microphone + "\\" + Teams, Qword(0), true},
        {"a desktop program on the camera", Camera + "\\" + Teams, Qword(0), true},
        {"a program only allowed, never used", Camera + "\\" + Teams, std::nullopt, false},
        {"a stop of another type", Microphone + "\\" + Skype, Dword(0), false},
        {"a record above the programs", Microphone + "\\NonPackaged", Qword(0), false},
    };
    // A stopped record beside: one in use is found among others.
    const std::string stopped = Microphone + "\\Microsoft.WindowsSoundRecorder_8wekyb3d8bbwe";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::sim::SimPlatform machine;
        machine.reg.put(reg::CurrentUser, stopped, "LastUsedTimeStop", Qword(133500000000000000));
        if (!c.key.empty())
            machine.reg.put(reg::CurrentUser, c.key, "Value",
                            {reg::Sz, {'A', 'l', 'l', 'o', 'w', 0}});
        if (c.stop)
            machine.reg.put(reg::CurrentUser, c.key, "LastUsedTimeStop", *c.stop);
        EXPECT_EQ(reminder::InCall(), c.inCall);
        // Whatever the answer, InCall() must have closed the keys it opened.
        EXPECT_EQ(machine.reg.openHandles(), 0u);
    }
}

TEST_F(MomentTest, AReminderHeldWhileAProgramUsesTheMicrophoneOrCameraShowsWhenBothAreFree) {
    options(false, false);
    seed("QuietInCalls", Dword(1));
    record(Camera, Skype, 133500000000000000);
    run({{30000,
          [&] {
              EXPECT_EQ(sim.reg.watchCount(), 0u); // nothing watched until a reminder waits
              record(Microphone, Teams, 0);
          }},
         {62000,
          [&] {
              EXPECT_FALSE(popupVisible());
              EXPECT_FALSE(MainForm->Timer1->Enabled());
              // The registry is watched like the front window, only while a reminder waits: no
              // watches at 30000, two here and none again after the show.
              EXPECT_EQ(sim.reg.watchCount(), 2u);
              EXPECT_EQ(user.hookCount(), 0u); // full screen is not asked for
          }},
         {80000, [&] { record(Camera, Skype, 0); }},
         {90000, [&] { record(Microphone, Teams, 133500000000000001); }},
         {95000, [&] { EXPECT_FALSE(popupVisible()); }}, // the camera is still on
         {100000, [&] { record(Camera, Skype, 133500000000000002); }},
         {101000,
          [&] {
              EXPECT_TRUE(popupVisible());
              EXPECT_EQ(sim.reg.watchCount(), 0u);
          }}},
        170000);
    // Shown as the call ends; the next an interval after it.
    EXPECT_EQ(shows(), (Times{0, 100000, 162000}));
    EXPECT_TRUE(reports().empty());
}

TEST_F(MomentTest, ACallDuringFullScreenHoldsTheReminderUntilBothHaveEnded) {
    options(true, false);
    seed("QuietInCalls", Dword(1));
    // The end of full screen at 80000 must not release the reminder, as the call begun at 30000
    // goes on. It shows when the call ends at 90000; two seconds and a minute later comes 152000.
    run({{30000,
          [&] {
              user.bringToFront(FullScreen());
              record(Microphone, Skype, 0);
          }},
         {80000, [&] { user.bringToFront(std::nullopt); }},
         {85000, [&] { EXPECT_FALSE(popupVisible()); }},
         {90000, [&] { record(Microphone, Skype, 133500000000000000); }},
         {91000, [&] { EXPECT_EQ(user.hookCount(), 0u); }}},
        160000);
    EXPECT_EQ(shows(), (Times{0, 90000, 152000}));
}

TEST_F(MomentTest, SuspendDuringACallDropsTheHeldReminderAndItsWatches) {
    options(false, false);
    seed("QuietInCalls", Dword(1));
    run({{30000, [&] { record(Microphone, Skype, 0); }},
         {70000,
          [&] {
              MainForm->Suspend1Click(nullptr);
              EXPECT_EQ(sim.reg.watchCount(), 0u);
          }},
         {80000, [&] { record(Microphone, Skype, 133500000000000000); }},
         {90000,
          [&] {
              EXPECT_FALSE(popupVisible());
              MainForm->Suspend1Click(nullptr);
          }}},
        160000);
    // The call ends at 80000, while the program is suspended, and must bring nothing up. Resuming
    // at 90000 starts a full interval, hence 150000.
    EXPECT_EQ(shows(), (Times{0, 150000}));
}

TEST_F(MomentTest, TheTipTellsTheStateWhenThePointerRestsOnTheIcon) {
    options(true, true);
    seed("QuietInCalls", Dword(1));
    seed("TipShowsState", Dword(1));
    seed("SuspendMinutes", Dword(30));
    // Gives the virtual clock a time of day for the last tip: suspended at 14:01:30 for 30 minutes
    // ends at 14:31:30, shown without the seconds.
    user.midnightOffset = 14ULL * 3600 * 1000; // the program starts at 14:00
    const auto tipAt = [&](const char* expected) {
        return [this, expected] {
            pointToIcon();
            EXPECT_EQ(tip(), expected);
        };
    };
    // Minutes are rounded up. At 1000 the show at 62000 is 61 seconds off and reads 2 min; at 2500
    // it is 59.5 seconds off and reads 1 min. The unlock at 72000 moves the next show to 132000,
    // 59 seconds after the look at 73000.
    run({{1000, tipAt("Blinkora - next in 2 min")}, // the first show, then the interval
         {2500, tipAt("Blinkora - next in 1 min")},
         {30000, [&] { user.bringToFront(FullScreen()); }},
         {63000, tipAt("Blinkora - waiting: full screen")},
         {64000,
          [&] {
              // The call has to be recorded before the window goes: in the other order no reason
              // to wait would be left for a moment, and the reminder would show at once.
              record(Microphone, Skype, 0);
              user.bringToFront(std::nullopt);
          }},
         {65000, tipAt("Blinkora - waiting: call")},
         {66000, [&] { record(Microphone, Skype, 133500000000000000); }},
         {70000, [&] { user.sessionChange(plat::wts::SessionLock); }},
         {71000, tipAt("Blinkora - waiting: away")},
         {72000, [&] { user.sessionChange(plat::wts::SessionUnlock); }},
         {73000, tipAt("Blinkora - next in 1 min")},
         {90000, [&] { MainForm->Suspend1Click(nullptr); }},   // at 14:01:30
         {100000, tipAt("Blinkora - suspended until 14:31")}}, // for 30 minutes
        110000);
}

TEST_F(MomentTest, WithoutTheSwitchTheTipIsTheNameAndThePointerChangesNothing) {
    options(false, false);
    std::size_t modifies = 0;
    run({{30000,
          [&] {
              // Counts the tray calls of every kind so far. The run ends at 31000, before the next
              // show, so an equal total afterwards means that the pointer caused none.
              modifies = sim.tray.calls.size();
              pointToIcon();
          }}},
        31000);
    EXPECT_EQ(tip(), "Blinkora");
    EXPECT_EQ(sim.tray.calls.size(), modifies);
}

TEST(StoredSwitches, TheTwoSwitchesAreReadAtStartAndLeftAsTheyAreByTheSave) {
    const SimValue text{reg::Sz, {'o', 'n', 0}};
    // A number other than 0 counts as on, as the 7 shows. An empty optional means that the value
    // is not stored, and it must still be absent after the save, not written as 0.
    const struct {
        std::optional<SimValue> quiet, rest;
        bool quietOn, restOn;
    } cases[] = {
        {std::nullopt, std::nullopt, false, false},
        {Dword(1), Dword(0), true, false},
        {Dword(0), Dword(7), false, true},
        {text, Dword(1), false, true}, // unreadable: off, and no report
    };
    for (const auto& c : cases) {
        plat::sim::SimPlatform machine;
        // An optional, so that reset() can end the program while the machine lives on and its
        // registry can be read.
        std::optional<vcl::TApplication> program(std::in_place);
        const auto put = [&](const char* name, const std::optional<SimValue>& value) {
            if (value)
                machine.reg.put(reg::CurrentUser, store::SettingsKey, name, *value);
        };
        put("QuietFullScreen", c.quiet);
        put("RestWhenAway", c.rest);
        program->CreateForm(MainForm);
        EXPECT_EQ(store::LoadOptions().QuietFullScreen, c.quietOn);
        EXPECT_EQ(store::LoadOptions().RestWhenAway, c.restOn);
        EXPECT_TRUE(machine.win.messageBoxes.empty());

        program.reset(); // the exit saves the six values
        EXPECT_EQ(machine.reg.get(reg::CurrentUser, store::SettingsKey, "QuietFullScreen"),
                  c.quiet);
        EXPECT_EQ(machine.reg.get(reg::CurrentUser, store::SettingsKey, "RestWhenAway"), c.rest);
        // Proves that the save took place: Interval was not stored before, and without it the
        // unchanged switches would show nothing.
        EXPECT_TRUE(machine.reg.get(reg::CurrentUser, store::SettingsKey, "Interval"));
    }
}

} // namespace
