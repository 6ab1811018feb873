// One copy per user session: a second start makes the running copy show
// its pop-up and ends at once, loading and writing nothing.
#include "fixture.h"

#include "app/Blinkora.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "platform/sim/registry.h"
#include "store/SettingsStore.h"
#include "ui/Settings.h"
#include "ui/Splash.h"

#include <string>
#include <vector>

namespace {

class SecondStartTest : public SimTest {
  protected:
    std::uint32_t Message() { return win.registerWindowMessage(SecondStartMessage); }
    // Another copy starts and ends.
    void SecondStart() { win.broadcastMessage(Message()); }
    plat::Rect PopupBounds() { return win.windowBounds(MainForm->Handle()); }

    void RunToEnd() {
        bool finished = false;
        win.then([&] { finished = true; });
        Blinkora();
        EXPECT_TRUE(finished) << "the program ended before the script did";
    }
};

TEST_F(SecondStartTest, ASecondCopyOnlyTellsTheRunningOne) {
    win.claimed.insert(InstanceName); // held by the copy that runs
    sim.reg.put(plat::reg::CurrentUser, store::SettingsKey, "Interval", {plat::reg::Sz, {'x', 0}});
    Blinkora();
    app.Shutdown();
    EXPECT_EQ(app.MainForm(), nullptr);
    EXPECT_EQ(sim.reg.calls(), 0u) << "nothing loaded, nothing written";
    EXPECT_TRUE(sim.tray.calls.empty()) << "no second icon";
    EXPECT_EQ(win.topLevelWindows(), (std::vector<plat::WindowId>{app.Handle()}));
    EXPECT_EQ(win.caption(app.Handle()), "") << "the title names the running copy alone";
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(win.broadcasts, (std::vector<std::uint32_t>{Message()}));
}

TEST_F(SecondStartTest, ANameAnElevatedCopyHoldsCountsAsTaken) {
    // Its mutex may not be opened from a lower integrity: the claim is
    // refused with "access denied", not "already exists".
    win.deniedNames.insert(InstanceName);
    plat::WindowParams running;
    running.className = vcl::TApplication::WindowClass;
    running.caption = "Blinkora";
    const plat::WindowId runningWindow =
        win.createWindow(running, plat::sim::SimWindows::systemHandler());
    Blinkora();
    EXPECT_EQ(app.MainForm(), nullptr);
    EXPECT_EQ(win.foregroundAllowed, (std::vector<plat::WindowId>{runningWindow}))
        << "the running copy may bring its dialog forward";
    EXPECT_EQ(win.broadcasts, (std::vector<std::uint32_t>{Message()}));
}

TEST_F(SecondStartTest, TheMessageReachesTheHiddenPopupOfAnElevatedCopy) {
    // Windows broadcasts to unowned windows and to owned ones only while
    // visible; an elevated copy's filter passes only the admitted message.
    win.elevated = true;
    win.thenWait(5000);
    win.then([&] {
        ASSERT_FALSE(MainForm->Visible());
        SecondStart();
    });
    win.then([&] { EXPECT_TRUE(MainForm->Visible()) << "previewed"; });
    RunToEnd();
}

TEST_F(SecondStartTest, TheRunningCopyPreviewsItsPopupUnlessItIsInView) {
    plat::Rect bounds;
    win.thenWait(500);
    win.then([&] {
        EXPECT_EQ(win.claimed.count(InstanceName), 1u);
        bounds = PopupBounds();
        SecondStart(); // during the first pop-up: nothing changes
    });
    win.thenWait(1000);
    win.then([&] { EXPECT_EQ(PopupBounds(), bounds); });
    win.thenWait(500);
    win.then([&] {
        EXPECT_FALSE(MainForm->Visible()) << "the first pop-up ran its course";
        MainForm->SetLeft(3);
        SecondStart();
    });
    win.then([&] {
        EXPECT_TRUE(MainForm->Visible());
        EXPECT_TRUE(MainForm->Showing());
        EXPECT_EQ(PopupBounds().left, (1024 - PopupBounds().width) / 2);
        EXPECT_EQ(MainForm->Timer1->Interval(), 2000u);
    });
    win.thenWait(2000);
    win.then([&] { EXPECT_FALSE(MainForm->Visible()) << "a preview for the show time"; });
    RunToEnd();
}

TEST_F(SecondStartTest, WhileTheDialogIsOpenTheRunningCopyBringsItForward) {
    win.thenWait(5000);
    win.then([&] { MainForm->Settings1->OnClick(MainForm->Settings1); });
    win.then([&] {
        ASSERT_NE(SettingsForm, nullptr);
        win.setActiveWindow(0);
        SecondStart();
    });
    win.then([&] {
        EXPECT_EQ(win.activeWindow(), SettingsForm->Handle());
        EXPECT_FALSE(MainForm->Visible()) << "no preview while the dialog is open";
        sim.ctl.press(plat::vk::Escape);
    });
    win.then([&] { EXPECT_EQ(SettingsForm, nullptr); });
    RunToEnd();
}

TEST_F(SecondStartTest, NoPreviewWhileTheProgramEnds) {
    // The save at the end cannot write, and its report lets a second start in.
    sim.reg.restrict(plat::reg::CurrentUser, store::SettingsKey, plat::sim::KeyAccess::ReadOnly);
    std::vector<bool> shownInReport;
    win.onMessageBox = [&](const plat::sim::MessageBoxCall&) {
        SecondStart();
        win.pump();
        shownInReport.push_back(MainForm->Visible());
    };
    win.thenWait(3000);
    RunToEnd();
    app.Shutdown();
    EXPECT_EQ(reports(), (std::vector<std::string>{"Failed to set data for 'Text'"}));
    EXPECT_EQ(shownInReport, (std::vector<bool>{false}));
}

} // namespace
