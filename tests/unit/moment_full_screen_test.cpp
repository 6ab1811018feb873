// A reminder held while another program fills the screen or the shell asks
// not to disturb, and shown as soon as that ends.
#include "moment_fixture.h"

#include "reminder/Moment.h"

#include <optional>

namespace {

using plat::Foreground;
using plat::NotificationState;

TEST(QuietMoment, TheShellsBusyStatesAndFullScreenWindowsOfOthersAskForQuiet) {
    const Foreground small{0x9000, false, false, {10, 10, 300, 200}, Screen};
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

TEST_F(MomentTest, AReminderHeldWhileAnotherProgramFillsTheScreenShowsWhenItGoes) {
    options(true, false);
    run({{30000, [&] { user.bringToFront(FullScreen()); }},
         {62000,
          [&] {
              EXPECT_FALSE(popupVisible());
              EXPECT_FALSE(MainForm->Showing());
              EXPECT_FALSE(MainForm->Timer1->Enabled()); // no tick while held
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
    EXPECT_EQ(shows(), (Times{0, 75000, 137000}));
}

TEST_F(MomentTest, WithBothOffNothingIsWatchedAndEveryReminderShows) {
    options(false, false);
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

} // namespace
