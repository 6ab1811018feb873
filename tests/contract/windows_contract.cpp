// What the component library relies on from the windows, the message queue
// and the timers; passes on the simulation and on the real system alike.
#include "backend.h"

#include "platform/controls.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using plat::Message;
using plat::WindowId;

struct Recorder final : plat::WindowHandler {
    std::vector<Message> received;
    std::intptr_t answer = 0;
    std::intptr_t handleMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                std::intptr_t lParam) noexcept override {
        if (msg >= plat::msg::User || msg == plat::msg::Timer) {
            received.push_back({window, msg, wParam, lParam});
            return answer;
        }
        return plat::windows().defWindowProc(window, msg, wParam, lParam);
    }
    int count(std::uint32_t msg) const {
        int n = 0;
        for (const Message& m : received)
            n += m.msg == msg;
        return n;
    }
};

class WindowsContract : public testing::Test {
  protected:
    std::unique_ptr<plat::Platform> platform = contract::MakePlatform();
    plat::Windows& win = platform->windows();
    Recorder handler;

    WindowId make(plat::WindowKind kind, bool disabled = false, bool topmost = false,
                  WindowId owner = 0) {
        plat::WindowParams params;
        params.kind = kind;
        params.className = "TContractWindow";
        params.owner = owner;
        params.bounds = {100, 50, 260, 91};
        params.disabled = disabled;
        params.topmost = topmost;
        WindowId window = win.createWindow(params, handler);
        created.push_back(window);
        return window;
    }

    void TearDown() override {
        for (WindowId window : created)
            win.destroyWindow(window);
    }

    std::vector<WindowId> created;
};

TEST_F(WindowsContract, WindowsAreCreatedHiddenWithTheirStateAndDestroyed) {
    const WindowId owner = make(plat::WindowKind::Hidden);
    const WindowId popup = make(plat::WindowKind::Popup, true, true, owner);
    ASSERT_NE(popup, 0u);
    EXPECT_TRUE(win.windowExists(popup));
    EXPECT_FALSE(contract::Inspect().isWindowVisible(popup));
    EXPECT_FALSE(win.isWindowEnabled(popup));
    EXPECT_TRUE(contract::Inspect().isTopmost(popup));
    EXPECT_FALSE(contract::Inspect().isTopmost(owner));
    EXPECT_EQ(contract::Inspect().windowOwner(popup), owner);
    EXPECT_EQ(win.windowBounds(popup), (plat::Rect{100, 50, 260, 91}));

    win.destroyWindow(popup);
    EXPECT_FALSE(win.windowExists(popup));
}

TEST_F(WindowsContract, ShowHideBoundsAndEnable) {
    const WindowId popup = make(plat::WindowKind::Popup, true, true);
    win.showWindow(popup, plat::ShowMode::ShowNoActivate);
    EXPECT_TRUE(contract::Inspect().isWindowVisible(popup));
    EXPECT_NE(win.activeWindow(), popup) << "a disabled pop-up never takes the focus";
    win.setWindowBounds(popup, {382, 338, 261, 91});
    EXPECT_EQ(win.windowBounds(popup), (plat::Rect{382, 338, 261, 91}));
    win.enableWindow(popup, true);
    EXPECT_TRUE(win.isWindowEnabled(popup));
    win.showWindow(popup, plat::ShowMode::Hide);
    EXPECT_FALSE(contract::Inspect().isWindowVisible(popup));
}

TEST_F(WindowsContract, AWindowKeptOutOfCapturesIsOtherwiseAsBefore) {
    // Kept out or not (before Windows 10 version 2004, and under Wine, it is
    // not), the window is made, shown and hidden as any other.
    const WindowId owner = make(plat::WindowKind::Hidden);
    const WindowId popup = make(plat::WindowKind::Popup, true, true, owner);
    win.keepOutOfCaptures(popup);
    ASSERT_TRUE(win.windowExists(popup));
    EXPECT_FALSE(contract::Inspect().isWindowVisible(popup));
    win.showWindow(popup, plat::ShowMode::ShowNoActivate);
    contract::Pump(0);
    EXPECT_TRUE(contract::Inspect().isWindowVisible(popup));
    EXPECT_TRUE(contract::Inspect().isTopmost(popup));
    EXPECT_EQ(contract::Inspect().windowOwner(popup), owner);
    EXPECT_EQ(win.windowBounds(popup), (plat::Rect{100, 50, 260, 91}));
    EXPECT_EQ(win.clientSize(popup), (plat::Size{260, 91}));
    EXPECT_FALSE(win.isWindowEnabled(popup));
    win.showWindow(popup, plat::ShowMode::Hide);
    EXPECT_FALSE(contract::Inspect().isWindowVisible(popup));
    // Asked twice, it stays as it is.
    win.keepOutOfCaptures(popup);
    EXPECT_TRUE(win.windowExists(popup));
}

TEST_F(WindowsContract, AFramedWindowSizedForItsDpiHasTheClientAreaAsked) {
    const WindowId dialog = make(plat::WindowKind::Dialog);
    const int dpi = win.windowDpi(dialog);
    EXPECT_EQ(dpi, win.windowDpi(0)) << "on the monitor the system's DPI is for";
    const plat::Size outer = win.frameSize(plat::WindowKind::Dialog, {169, 250}, dpi);
    EXPECT_GT(outer.width, 169);
    EXPECT_GT(outer.height, 250);
    win.setWindowBounds(dialog, {100, 50, outer.width, outer.height});
    EXPECT_EQ(win.clientSize(dialog), (plat::Size{169, 250}));

    const WindowId popup = make(plat::WindowKind::Popup);
    EXPECT_EQ(win.frameSize(plat::WindowKind::Popup, {260, 91}, dpi), (plat::Size{260, 91}));
    EXPECT_EQ(win.clientSize(popup), (plat::Size{260, 91}));
    EXPECT_EQ(win.systemMetric(plat::sm::SmallIconWidth, 96), 16);
    EXPECT_EQ(win.systemMetric(plat::sm::SmallIconWidth, 144), 24);
    EXPECT_EQ(win.systemMetric(plat::sm::SmallIconWidth, 192), 32);
}

TEST_F(WindowsContract, PostedMessagesArriveInOrderThenTheQuitMessage) {
    const WindowId window = make(plat::WindowKind::Hidden);
    ASSERT_TRUE(win.postMessage(window, plat::msg::User + 1, 7, -3));
    ASSERT_TRUE(win.postMessage(window, plat::msg::User + 2, 0, 0));
    win.postQuitMessage(0);

    Message msg;
    ASSERT_TRUE(win.getMessage(msg));
    EXPECT_EQ(msg.window, window);
    EXPECT_EQ(msg.msg, plat::msg::User + 1);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(msg.lParam, -3);
    win.dispatchMessage(msg);
    ASSERT_TRUE(win.getMessage(msg));
    win.dispatchMessage(msg);
    EXPECT_FALSE(win.getMessage(msg)) << "the quit message ends the loop";
    EXPECT_EQ(msg.msg, plat::msg::Quit);

    ASSERT_EQ(handler.received.size(), 2u);
    EXPECT_EQ(handler.received[1].msg, plat::msg::User + 2);
    EXPECT_FALSE(win.peekMessage(msg));
}

TEST_F(WindowsContract, SentMessagesAreHandledAtOnceWithTheirResult) {
    const WindowId window = make(plat::WindowKind::Hidden);
    handler.answer = 42;
    EXPECT_EQ(win.sendMessage(window, plat::msg::User + 5, 1, 2), 42);
    ASSERT_EQ(handler.received.size(), 1u);
    EXPECT_NE(win.defWindowProc(window, plat::msg::QueryEndSession, 0, 0), 0)
        << "a window agrees to end the session by default";
}

TEST_F(WindowsContract, TimersRepeatUntilKilled) {
    const WindowId window = make(plat::WindowKind::Hidden);
    ASSERT_TRUE(win.setTimer(window, 1, 100));
    contract::Pump(50);
    EXPECT_EQ(handler.count(plat::msg::Timer), 0);
    contract::Pump(400);
    EXPECT_GE(handler.count(plat::msg::Timer), 2);
    EXPECT_EQ(handler.received.front().wParam, 1u);

    win.killTimer(window, 1);
    contract::Pump(10);
    const int ticks = handler.count(plat::msg::Timer);
    contract::Pump(300);
    EXPECT_EQ(handler.count(plat::msg::Timer), ticks);
}

TEST_F(WindowsContract, SettingATimerAgainRestartsItsCount) {
    const WindowId window = make(plat::WindowKind::Hidden);
    ASSERT_TRUE(win.setTimer(window, 1, 300));
    contract::Pump(200);
    ASSERT_TRUE(win.setTimer(window, 1, 300));
    contract::Pump(200);
    EXPECT_EQ(handler.count(plat::msg::Timer), 0);
    contract::Pump(300);
    EXPECT_GE(handler.count(plat::msg::Timer), 1);
}

TEST_F(WindowsContract, RegisteredMessagesAreSharedByName) {
    const std::uint32_t a = win.registerWindowMessage("TaskbarCreated");
    EXPECT_GE(a, plat::msg::FirstRegistered);
    EXPECT_EQ(win.registerWindowMessage("TaskbarCreated"), a);
    EXPECT_NE(win.registerWindowMessage("BlinkoraContractOther"), a);
}

TEST_F(WindowsContract, AWindowKeepsItsCaption) {
    const WindowId window = make(plat::WindowKind::Hidden);
    win.setCaption(window, "Blinkora");
    EXPECT_EQ(win.caption(window), "Blinkora");
    win.setCaption(window, "");
    EXPECT_EQ(win.caption(window), "");
}

// Leaves every message of a control to the control.
struct ToTheControl final : plat::WindowHandler {
    std::intptr_t handleMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                std::intptr_t lParam) noexcept override {
        return plat::controls().callDefault(window, msg, wParam, lParam);
    }
};

// Text in any script comes back from a caption and an edit field as it was
// given; the field's limit counts typed characters in UTF-16 units.
TEST_F(WindowsContract, TextInAnyScriptComesBackFromCaptionsAndEditFields) {
    const std::string text = "Rest Ω Отдохни 休息 👀";
    const WindowId window = make(plat::WindowKind::Popup);
    win.setCaption(window, text);
    EXPECT_EQ(win.caption(window), text);

    ToTheControl control;
    plat::ControlParams params;
    params.kind = plat::ControlKind::Edit;
    params.parent = window;
    params.bounds = {0, 0, 200, 20};
    params.text = text;
    const WindowId edit = plat::controls().createControl(params, control);
    ASSERT_NE(edit, 0u);
    EXPECT_EQ(plat::controls().text(edit), text);

    plat::controls().setText(edit, "");
    plat::controls().setMaxLength(edit, 30);
    constexpr std::uintptr_t Rest = 0x4F11; // 休
    for (int i = 0; i < 31; ++i)
        win.postMessage(edit, plat::msg::Char, Rest, 0);
    contract::Pump(0);
    std::string thirty;
    for (int i = 0; i < 30; ++i)
        thirty += "休";
    EXPECT_EQ(plat::controls().text(edit), thirty);
    win.destroyWindow(edit);
}

TEST_F(WindowsContract, TheEnabledOwnedWindowNearestTheTopIsTheOneThatTakesInput) {
    const WindowId owner = make(plat::WindowKind::Hidden);
    const WindowId popup = make(plat::WindowKind::Popup, true, true, owner);
    const WindowId dialog = make(plat::WindowKind::Dialog, false, false, owner);
    const WindowId picker = make(plat::WindowKind::Dialog, false, false, owner);
    const WindowId stranger = make(plat::WindowKind::Dialog);
    win.showWindow(popup, plat::ShowMode::ShowNoActivate);
    win.showWindow(stranger, plat::ShowMode::Show);
    EXPECT_EQ(win.enabledOwnedWindow(owner), 0u) << "the pop-up is disabled";

    win.showWindow(dialog, plat::ShowMode::Show);
    EXPECT_EQ(win.enabledOwnedWindow(owner), dialog);
    win.enableWindow(dialog, false);
    win.showWindow(picker, plat::ShowMode::Show);
    win.bringToTop(dialog); // still disabled: not the one
    EXPECT_EQ(win.enabledOwnedWindow(owner), picker);
    win.enableWindow(dialog, true);
    EXPECT_EQ(win.enabledOwnedWindow(owner), dialog) << "nearer the top";
}

TEST_F(WindowsContract, ANameIsClaimedOnceInTheSession) {
    EXPECT_TRUE(win.claimName("Local\\BlinkoraContract.One"));
    EXPECT_FALSE(win.claimName("Local\\BlinkoraContract.One"));
    EXPECT_TRUE(win.claimName("Local\\BlinkoraContract.Two"));
}

TEST_F(WindowsContract, ABroadcastReachesEveryTopLevelWindowOnce) {
    const WindowId first = make(plat::WindowKind::Hidden);
    const WindowId second = make(plat::WindowKind::Popup);
    const std::uint32_t msg = win.registerWindowMessage("BlinkoraContractBroadcast");
    win.broadcastMessage(msg);
    for (int i = 0; i < 500 && handler.count(msg) < 2; ++i)
        contract::Pump(10);
    ASSERT_EQ(handler.count(msg), 2);
    std::vector<WindowId> reached;
    for (const Message& m : handler.received)
        if (m.msg == msg)
            reached.push_back(m.window);
    EXPECT_EQ(reached.size(), 2u);
    EXPECT_NE(std::find(reached.begin(), reached.end(), first), reached.end());
    EXPECT_NE(std::find(reached.begin(), reached.end(), second), reached.end());
}

TEST_F(WindowsContract, ABroadcastPassesOverOwnedWindowsWhileTheyAreHidden) {
    if (contract::UnderWine())
        GTEST_SKIP() << "Wine posts a broadcast to hidden owned windows too; Windows documents "
                        "only top-level windows \"including disabled or invisible unowned "
                        "windows\" (PostMessageA function (winuser.h), HWND_BROADCAST)";
    const WindowId owner = make(plat::WindowKind::Hidden);
    const WindowId hidden = make(plat::WindowKind::Popup, false, false, owner);
    const WindowId shown = make(plat::WindowKind::Popup, false, false, owner);
    win.showWindow(shown, plat::ShowMode::ShowNoActivate);
    const std::uint32_t msg = win.registerWindowMessage("BlinkoraContractOwned");
    win.broadcastMessage(msg);
    for (int i = 0; i < 500 && handler.count(msg) < 2; ++i)
        contract::Pump(10);
    // One post to each window reached, all at once: the queue holds them all by now.
    std::vector<WindowId> reached;
    for (const Message& m : handler.received)
        if (m.msg == msg)
            reached.push_back(m.window);
    std::sort(reached.begin(), reached.end());
    std::vector<WindowId> expected{owner, shown};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(std::count(reached.begin(), reached.end(), hidden), 0);
}

// Takes the data handed to it, as the running copy takes a command.
struct DataTaker final : plat::WindowHandler {
    std::vector<std::pair<std::uintptr_t, std::vector<std::uint8_t>>> taken;
    WindowId sender = 0;
    std::intptr_t handleMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                std::intptr_t lParam) noexcept override {
        if (msg != plat::msg::CopyData)
            return plat::windows().defWindowProc(window, msg, wParam, lParam);
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the message carries it by address
        const auto& data = *reinterpret_cast<const plat::CopyData*>(lParam);
        taken.emplace_back(data.tag, std::vector<std::uint8_t>(data.data.begin(), data.data.end()));
        sender = wParam;
        return 1;
    }
};

TEST_F(WindowsContract, DataHandedToAWindowArrivesWholeWithItsAnswer) {
    DataTaker taker;
    plat::WindowParams params;
    params.className = "TContractTaker";
    const WindowId window = win.createWindow(params, taker);
    const WindowId from = make(plat::WindowKind::Hidden);
    const std::vector<std::uint8_t> bytes{2, 0, 0, 0, 0x2C, 0x01, 0, 0};
    EXPECT_TRUE(win.sendData(window, from, 0x426C6B31, bytes));
    EXPECT_TRUE(win.sendData(window, from, 7, {}));
    ASSERT_EQ(taker.taken.size(), 2u);
    EXPECT_EQ(taker.taken[0].first, 0x426C6B31u);
    EXPECT_EQ(taker.taken[0].second, bytes);
    EXPECT_EQ(taker.taken[1].first, 7u);
    EXPECT_TRUE(taker.taken[1].second.empty());
    EXPECT_EQ(taker.sender, from);
    // A window that leaves it to the system does not take it, nor one gone.
    EXPECT_FALSE(win.sendData(from, window, 7, bytes));
    win.destroyWindow(window);
    EXPECT_FALSE(win.sendData(window, from, 7, bytes));
}

// Every message of the windows it handles, in the order they came.
struct LifeRecorder final : plat::WindowHandler {
    std::vector<std::pair<WindowId, std::uint32_t>> heard;
    bool refuse = false; // to refuse the window at its first message
    std::vector<WindowId> controls;

    std::intptr_t handleMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                std::intptr_t lParam) noexcept override {
        heard.emplace_back(window, msg);
        if (msg == plat::msg::NcCreate && refuse)
            return 0;
        if (std::find(controls.begin(), controls.end(), window) != controls.end())
            return plat::controls().callDefault(window, msg, wParam, lParam);
        return plat::windows().defWindowProc(window, msg, wParam, lParam);
    }

    // The creation and destruction messages, in order.
    std::vector<std::pair<WindowId, std::uint32_t>> life() const {
        std::vector<std::pair<WindowId, std::uint32_t>> life;
        for (const auto& entry : heard)
            if (entry.second == plat::msg::NcCreate || entry.second == plat::msg::Destroy ||
                entry.second == plat::msg::NcDestroy)
                life.push_back(entry);
        return life;
    }

    // Whether window heard anything after its WM_NCDESTROY.
    bool heardAfterItsEnd(WindowId window) const {
        bool ended = false;
        for (const auto& [to, msg] : heard) {
            if (to != window)
                continue;
            if (ended)
                return true;
            ended = msg == plat::msg::NcDestroy;
        }
        return false;
    }
};

TEST_F(WindowsContract, AHandlerHearsItsWindowFromItsFirstMessageToItsLast) {
    LifeRecorder life;
    plat::WindowParams params;
    params.className = "TContractWindow";
    const WindowId window = win.createWindow(params, life);
    ASSERT_NE(window, 0u);
    ASSERT_FALSE(life.heard.empty());
    EXPECT_EQ(life.heard.front(), std::make_pair(window, plat::msg::NcCreate))
        << "the first message, before creation returns";

    ASSERT_TRUE(win.postMessage(window, plat::msg::User + 1, 0, 0));
    ASSERT_TRUE(win.setTimer(window, 1, 10));
    win.destroyWindow(window);
    using Life = std::vector<std::pair<WindowId, std::uint32_t>>;
    EXPECT_EQ(life.life(), (Life{{window, plat::msg::NcCreate},
                                 {window, plat::msg::Destroy},
                                 {window, plat::msg::NcDestroy}}));
    EXPECT_EQ(life.heard.back(), std::make_pair(window, plat::msg::NcDestroy))
        << "the last message, before destruction returns";
    EXPECT_FALSE(win.windowExists(window));

    const std::size_t atEnd = life.heard.size();
    EXPECT_FALSE(win.postMessage(window, plat::msg::User + 2, 0, 0));
    win.sendMessage(window, plat::msg::User + 3, 0, 0);
    contract::Pump(100); // the message posted before and the timer's ticks would come now
    EXPECT_EQ(life.heard.size(), atEnd) << "nothing reaches the handler after msg::NcDestroy";
}

TEST_F(WindowsContract, AWindowRefusedAtItsFirstMessageIsNotMade) {
    LifeRecorder life;
    life.refuse = true;
    plat::WindowParams params;
    params.className = "TContractWindow";
    EXPECT_EQ(win.createWindow(params, life), 0u);
    ASSERT_FALSE(life.heard.empty());
    const WindowId window = life.heard.front().first;
    using Life = std::vector<std::pair<WindowId, std::uint32_t>>;
    EXPECT_EQ(life.life(), (Life{{window, plat::msg::NcCreate}, {window, plat::msg::NcDestroy}}));
    EXPECT_EQ(life.heard.back().second, plat::msg::NcDestroy);
    EXPECT_FALSE(win.windowExists(window));
}

TEST_F(WindowsContract, AWindowGoesAfterTheWindowsItOwnsAndBeforeItsChildrenEnd) {
    LifeRecorder life;
    plat::WindowParams params;
    params.className = "TContractWindow";
    const WindowId parent = win.createWindow(params, life);
    params.kind = plat::WindowKind::Popup;
    params.owner = parent;
    const WindowId owned = win.createWindow(params, life);
    params.kind = plat::WindowKind::Child;
    params.bounds = {0, 0, 100, 40};
    const WindowId child = win.createWindow(params, life);
    plat::ControlParams control;
    control.kind = plat::ControlKind::Edit;
    control.parent = child;
    control.bounds = {0, 0, 80, 20};
    const WindowId edit = plat::controls().createControl(control, life);
    life.controls.push_back(edit);
    ASSERT_NE(owned, 0u);
    ASSERT_NE(child, 0u);
    ASSERT_NE(edit, 0u);

    life.heard.clear();
    win.destroyWindow(parent);
    using Life = std::vector<std::pair<WindowId, std::uint32_t>>;
    EXPECT_EQ(life.life(), (Life{{owned, plat::msg::Destroy},
                                 {owned, plat::msg::NcDestroy},
                                 {parent, plat::msg::Destroy},
                                 {child, plat::msg::Destroy},
                                 {edit, plat::msg::Destroy},
                                 {edit, plat::msg::NcDestroy},
                                 {child, plat::msg::NcDestroy},
                                 {parent, plat::msg::NcDestroy}}));
    for (const WindowId window : {parent, owned, child, edit}) {
        EXPECT_FALSE(win.windowExists(window));
        EXPECT_FALSE(life.heardAfterItsEnd(window));
    }
}

TEST_F(WindowsContract, TextGrowsWithItsCharacters) {
    const WindowId window = make(plat::WindowKind::Popup);
    const plat::Font arial{"Arial", -48, 1};
    EXPECT_EQ(win.textExtent(window, arial, "").width, 0);
    const int one = win.textExtent(window, arial, "Blinkora!").width;
    EXPECT_GT(one, 0);
    EXPECT_GT(win.textExtent(window, arial, "Blinkora!Blinkora!").width, one);
}

// Whatever monitors the machine has: the primary first, at the origin, and
// each window or point on one of them or, off them all, on the nearest.
TEST_F(WindowsContract, MonitorsHoldTheirWindowsAndPoints) {
    const std::vector<plat::Monitor> monitors = win.monitors();
    ASSERT_FALSE(monitors.empty());
    const plat::Monitor& primary = monitors.front();
    EXPECT_TRUE(primary.primary);
    EXPECT_EQ(std::count_if(monitors.begin(), monitors.end(),
                            [](const plat::Monitor& m) { return m.primary; }),
              1);
    EXPECT_EQ(primary.bounds.left, 0);
    EXPECT_EQ(primary.bounds.top, 0);
    for (const plat::Monitor& m : monitors) {
        EXPECT_GT(m.bounds.width, 0);
        EXPECT_GT(m.bounds.height, 0);
        EXPECT_GE(m.workArea.left, m.bounds.left);
        EXPECT_GE(m.workArea.top, m.bounds.top);
        EXPECT_LE(m.workArea.left + m.workArea.width, m.bounds.left + m.bounds.width);
        EXPECT_LE(m.workArea.top + m.workArea.height, m.bounds.top + m.bounds.height);
        EXPECT_GE(m.dpi, plat::DefaultDpi / 2);
    }

    const WindowId window = make(plat::WindowKind::Popup);
    EXPECT_EQ(win.monitorOfWindow(window), primary);
    EXPECT_EQ(win.monitorAt({100, 50}), primary);
    EXPECT_EQ(win.windowDpi(window), primary.dpi);
    // Far off every monitor: the nearest, which is one of them.
    const plat::Monitor nearest = win.monitorAt({-30000, -30000});
    EXPECT_NE(std::find(monitors.begin(), monitors.end(), nearest), monitors.end());
    win.setWindowBounds(window, {-30000, -30000, 260, 91});
    EXPECT_EQ(win.monitorOfWindow(window), nearest);
}

} // namespace
