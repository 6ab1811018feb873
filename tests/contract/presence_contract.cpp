// What the reminders rely on from the window in front, the last input, the
// foreground hook and the watches of the session and the display; what
// assistive technology hears of the pop-up; the local time and a sound.
// Passes on the simulation and on the real system alike.
#include "backend.h"

#include "platform/messages.h"
#include "platform/presence.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using plat::WindowId;

class PresenceContract : public testing::Test {
  protected:
    std::unique_ptr<plat::Platform> platform = contract::MakePlatform();
    plat::Windows& win = platform->windows();
    plat::Presence& presence = platform->presence();
    contract::Quiet handler;

    WindowId frontWindow(const plat::Rect& bounds,
                         plat::WindowKind kind = plat::WindowKind::Popup) {
        plat::WindowParams params;
        params.kind = kind;
        params.className = "TContractFront";
        params.bounds = bounds;
        const WindowId window = win.createWindow(params, handler);
        created.push_back(window);
        win.showWindow(window, plat::ShowMode::Show);
        contract::BringToFront(window);
        contract::Pump(50);
        return window;
    }

    void TearDown() override {
        for (WindowId window : created)
            win.destroyWindow(window);
    }

    std::vector<WindowId> created;
};

TEST_F(PresenceContract, TheWindowInFrontWithItsBoundsAndItsMonitor) {
    const plat::Rect screen = win.monitors().front().bounds;
    const WindowId small = frontWindow({100, 50, 260, 91});
    plat::Foreground front = presence.foreground();
    EXPECT_EQ(front.window, small);
    EXPECT_TRUE(front.ownProcess);
    EXPECT_FALSE(front.shell);
    EXPECT_FALSE(front.maximised);
    EXPECT_FALSE(front.captioned);
    EXPECT_EQ(front.bounds, (plat::Rect{100, 50, 260, 91}));
    EXPECT_EQ(front.monitor, screen);

    const WindowId whole = frontWindow(screen);
    front = presence.foreground();
    EXPECT_EQ(front.window, whole);
    EXPECT_EQ(front.bounds, front.monitor);
    EXPECT_FALSE(front.captioned);

    const WindowId titled = frontWindow(screen, plat::WindowKind::Dialog);
    front = presence.foreground();
    EXPECT_EQ(front.window, titled);
    EXPECT_TRUE(front.captioned);
    EXPECT_FALSE(front.maximised);
}

TEST_F(PresenceContract, TheSessionAndTheDisplayCanBeWatchedAndUnwatched) {
    const WindowId listener = frontWindow({100, 50, 260, 91});
    ASSERT_EQ(presence.watchSession(listener), plat::SessionWatch::Watching);
    presence.unwatchSession(listener);

    for (const auto notice :
         {plat::DisplayNotice::SessionDisplay, plat::DisplayNotice::MonitorPower}) {
        const std::uintptr_t watch = presence.watchDisplay(listener, notice);
        EXPECT_NE(watch, 0u);
        contract::Pump(50);
        presence.unwatchDisplay(watch);
    }
    // What is not a display's message says nothing of the display.
    EXPECT_EQ(presence.displayChange(0), std::nullopt);
}

TEST_F(PresenceContract, WindowsIsSevenOrLater) {
    const plat::WindowsVersion version = presence.windowsVersion();
    EXPECT_TRUE(plat::AtLeast(version, {6, 1}));
    EXPECT_FALSE(plat::AtLeast(version, {100, 0}));
    EXPECT_GT(version.build, 0);
}

TEST_F(PresenceContract, TheLastInputIsNoLaterThanNowAndTheTickCountMoves) {
    const std::uint32_t before = presence.tickCount();
    EXPECT_LE(before - presence.lastInputTick(), before);
    contract::Pump(100);
    const std::uint32_t after = presence.tickCount();
    EXPECT_GE(after - before, 50u);
    EXPECT_LT(after - before, 60000u);
}

TEST_F(PresenceContract, TheLocalTimeIsTheCLibrarysWithItsWeekFromMonday) {
    // Read on both sides of the library's, so that a minute that turns
    // meanwhile shows, and then read again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const plat::ClockTime before = presence.localTime();
        const std::time_t now = std::time(nullptr);
        const std::tm local = *std::localtime(&now); // NOLINT(concurrency-mt-unsafe): one thread
        const plat::ClockTime after = presence.localTime();
        if (before.minute != after.minute)
            continue;
        EXPECT_EQ(after.weekday, (local.tm_wday + 6) % 7);
        EXPECT_EQ(after.hour, local.tm_hour);
        EXPECT_EQ(after.minute, local.tm_min);
        return;
    }
    ADD_FAILURE() << "the minute turned at every reading";
}

TEST_F(PresenceContract, ASoundThatCannotBeFoundPlaysNothingAndReturnsAtOnce) {
    // Neither a system sound of that name nor a file: no default sound
    // instead, and no wait for one.
    presence.playSound("C:\\nowhere\\missing.wav");
    presence.playSound("NoSuchSystemSound");
    contract::Pump(50);
}

TEST_F(PresenceContract, TheForegroundHookIsCalledFromTheMessageLoopUntilUnhooked) {
    const WindowId first = frontWindow({100, 50, 260, 91});
    int changes = 0;
    const std::uintptr_t hook = presence.hookForeground([&] { ++changes; });
    ASSERT_NE(hook, 0u);

    frontWindow({200, 150, 260, 91});
    EXPECT_GE(changes, 1);

    presence.unhookForeground(hook);
    const int seen = changes;
    contract::BringToFront(first);
    contract::Pump(50);
    EXPECT_EQ(changes, seen);
}

// The pop-up's alert reaches assistive technology, named by the window's
// text, also where the system adds a UI Automation notification to it (or,
// as Wine 8, lacks one).
TEST_F(PresenceContract, AnAlertIsHeardForTheWindowWithItsText) {
    const WindowId popup = frontWindow({100, 50, 260, 91});
    win.setCaption(popup, "Rest your eyes");
    contract::ListenForAlerts();

    presence.raiseAlert(popup);
    for (int waited = 0; contract::HeardAlerts().empty() && waited < 5000; waited += 50)
        contract::Pump(50);
    const std::vector<contract::HeardAlert> heard = contract::HeardAlerts();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].window, popup);
    EXPECT_EQ(heard[0].text, "Rest your eyes");
}

// As a screen reader says that it runs, and stops.
TEST_F(PresenceContract, TheScreenReaderIsTheSessions) {
    const bool before = presence.screenReaderRunning();
    contract::Inspect().setScreenReader(true);
    EXPECT_TRUE(presence.screenReaderRunning());
    contract::Inspect().setScreenReader(false);
    EXPECT_FALSE(presence.screenReaderRunning());
    contract::Inspect().setScreenReader(before);
}

// An announced window answers UI Automation with a provider of its own,
// which its window procedure does not have otherwise.
TEST_F(PresenceContract, AnAnnouncedWindowAnswersUiAutomation) {
    const WindowId popup = frontWindow({100, 50, 260, 91});
    const WindowId other = frontWindow({200, 150, 260, 91});
    const auto ask = [&](WindowId window) {
        return win.sendMessage(window, plat::msg::GetAccessibleObject, 0, plat::objid::UiaRoot);
    };
    EXPECT_EQ(ask(popup), 0);
    presence.announce(popup);
    presence.announce(popup); // the next show's
    EXPECT_NE(ask(popup), 0);
    EXPECT_NE(ask(popup), 0);
    EXPECT_EQ(ask(other), 0);
}

} // namespace
