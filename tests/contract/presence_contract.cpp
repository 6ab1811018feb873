// What the reminders rely on from the window in front, the last input and
// the foreground hook; passes on the simulation and on the real system alike.
#include "backend.h"

#include "platform/presence.h"

#include <gtest/gtest.h>

namespace {

using plat::WindowId;

class PresenceContract : public testing::Test {
  protected:
    std::unique_ptr<plat::Platform> platform = contract::MakePlatform();
    plat::Windows& win = platform->windows();
    plat::Presence& presence = platform->presence();
    contract::Quiet handler;

    WindowId frontWindow(const plat::Rect& bounds) {
        plat::WindowParams params;
        params.kind = plat::WindowKind::Popup;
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
    const plat::Size screen = win.screenSize();
    const WindowId small = frontWindow({100, 50, 260, 91});
    plat::Foreground front = presence.foreground();
    EXPECT_EQ(front.window, small);
    EXPECT_TRUE(front.ownProcess);
    EXPECT_FALSE(front.shell);
    EXPECT_EQ(front.bounds, (plat::Rect{100, 50, 260, 91}));
    EXPECT_EQ(front.monitor, (plat::Rect{0, 0, screen.width, screen.height}));

    const WindowId whole = frontWindow({0, 0, screen.width, screen.height});
    front = presence.foreground();
    EXPECT_EQ(front.window, whole);
    EXPECT_EQ(front.bounds, front.monitor);
}

TEST_F(PresenceContract, TheLastInputIsNoLaterThanNowAndTheTickCountMoves) {
    const std::uint32_t before = presence.tickCount();
    EXPECT_LE(before - presence.lastInputTick(), before);
    contract::Pump(100);
    const std::uint32_t after = presence.tickCount();
    EXPECT_GE(after - before, 50u);
    EXPECT_LT(after - before, 60000u);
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

} // namespace
