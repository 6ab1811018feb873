// The running program's tray icon and menu on the simulated platform: the
// icon's life from start to exit, and Suspend, Settings and Quit chosen by
// their access keys while the reminder cycle runs.
#include "ui/Splash.h"

#include "platform/messages.h"
#include "platform/registry.h"
#include "platform/sim/registry.h"
#include "platform/sim/sim.h"
#include "store/AutoStart.h"
#include "store/SettingsStore.h"
#include "ui/Settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace nim = plat::nim;

constexpr std::uint64_t FirstShow = 2000;
constexpr std::uint64_t Interval = std::uint64_t{3} * 60000; // the default, in ms

class TrayMenuTest : public testing::Test {
  protected:
    plat::sim::SimPlatform sim;
    plat::sim::SimWindows& win = sim.win;
    plat::sim::SimShell& shell = sim.tray;
    vcl::TApplication app;

    void SetUp() override {
        app.SetTitle("Blinkora");
        app.CreateForm(MainForm);
    }

    // The user right-clicks the icon and presses key in the menu.
    void ThenChoose(char key) {
        win.then([this, key] { Choose(key); });
    }

    // The same inside a modal window that a step waits in; the command runs
    // with the messages handled now.
    void ChooseNow(char key) {
        Choose(key);
        win.pump();
    }

    void Choose(char key) {
        shell.onPopupMenu = [key](const plat::sim::PopupMenuCall& call) {
            return plat::sim::AccessKeyCommand(call, key);
        };
        shell.mouse(shell.icons().begin()->first.first, plat::msg::RButtonUp);
    }

    std::uint64_t ZOrder(plat::WindowId window) const { return win.find(window)->zOrder; }

    void ThenCheck(std::function<void()> check) { win.then(std::move(check)); }

    // The user presses a key in the settings dialog (or wherever the focus is).
    void ThenPress(int key) {
        win.then([this, key] { sim.ctl.press(key); });
    }

    void ExpectShown(bool shown, std::uint64_t at) {
        ThenCheck([this, shown, at] {
            EXPECT_EQ(win.now(), at);
            EXPECT_EQ(MainForm->Visible(), shown) << "at " << win.now() << " ms";
        });
    }

    // Runs the program through the whole script.
    void RunToEnd() {
        bool finished = false;
        win.then([&] { finished = true; });
        app.Run();
        EXPECT_TRUE(finished) << "the program ended before the script did";
    }

    std::vector<std::uint32_t> Ops() const {
        std::vector<std::uint32_t> ops;
        for (const auto& call : shell.calls)
            ops.push_back(call.message);
        return ops;
    }
};

TEST_F(TrayMenuTest, TheIconLivesFromCreationToTheEnd) {
    ASSERT_EQ(Ops(), (std::vector<std::uint32_t>{nim::Add, nim::Modify, nim::Modify}));
    EXPECT_EQ(shell.calls[0].data.icon, 0u) << "added before the picture is known";
    EXPECT_EQ(std::string(shell.calls[0].data.tip.data()), "");
    EXPECT_EQ(std::string(shell.calls[1].data.tip.data()), "Blinkora");
    EXPECT_EQ(shell.calls[2].data.icon, app.Icon.HandleOfSize(16));
    EXPECT_NE(app.Icon.Handle(), 0u);

    app.Run(); // handles the tip refresh, then the script is over
    ASSERT_EQ(Ops(), (std::vector<std::uint32_t>{nim::Add, nim::Modify, nim::Modify, nim::Modify}));
    EXPECT_EQ(std::string(shell.calls[3].data.tip.data()), "Blinkora");

    app.Shutdown();
    EXPECT_EQ(Ops().back(), nim::Delete);
    EXPECT_TRUE(shell.icons().empty());
}

TEST_F(TrayMenuTest, TheMenuOffersItsThreeCommandsUnchecked) {
    ThenChoose('x');
    RunToEnd();
    ASSERT_EQ(shell.menus.size(), 1u);
    const auto& items = shell.menus[0].items;
    ASSERT_EQ(items.size(), 3u);
    const char* captions[] = {"S&uspend", "&Settings", "&Quit"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].caption, captions[i]);
        EXPECT_FALSE(items[i].checked);
    }
}

TEST_F(TrayMenuTest, SuspendStopsTheRemindersAndResumeCountsAFullInterval) {
    win.thenWait(10000);
    ThenChoose('u');
    win.thenWait(10 * Interval);
    ExpectShown(false, 10000 + 10 * Interval);
    ThenChoose('u');
    const std::uint64_t resumed = 10000 + 10 * Interval;
    win.thenWait(Interval - 1);
    ExpectShown(false, resumed + Interval - 1);
    win.thenWait(1);
    ExpectShown(true, resumed + Interval);
    RunToEnd();

    ASSERT_EQ(shell.menus.size(), 2u);
    EXPECT_TRUE(shell.menus[1].items[0].checked) << "the mark shows while suspended";
    EXPECT_FALSE(MainForm->Suspend1->Checked);
}

class WhileShownTest : public TrayMenuTest, public testing::WithParamInterface<char> {};

TEST_P(WhileShownTest, SuspendAndSettingsDoNothing) {
    plat::Rect bounds;
    win.thenWait(500);
    ThenCheck([&] { bounds = win.windowBounds(MainForm->Handle()); });
    ThenChoose(GetParam());
    win.thenWait(FirstShow - 500 - 1);
    ThenCheck([&] {
        EXPECT_TRUE(MainForm->Visible());
        EXPECT_FALSE(MainForm->Suspend1->Checked);
        EXPECT_EQ(win.windowBounds(MainForm->Handle()), bounds) << "no preview";
    });
    win.thenWait(1);
    ThenCheck([] { EXPECT_FALSE(MainForm->Visible()) << "the first phase ran on"; });
    RunToEnd();
    EXPECT_EQ(shell.menus.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SuspendAndSettings, WhileShownTest, testing::Values('u', 's'));

TEST_F(TrayMenuTest, QuitWhileShownEndsTheProgramAndRemovesTheIcon) {
    win.thenWait(500);
    ThenChoose('q');
    win.thenWait(Interval); // never reached
    app.Run();
    EXPECT_EQ(win.now(), 500u);
    EXPECT_TRUE(MainForm->Visible());

    app.Shutdown();
    EXPECT_TRUE(shell.icons().empty());
    EXPECT_EQ(Ops().back(), nim::Delete);
}

TEST_F(TrayMenuTest, SettingsPreviewsThePopUpCentredForOneShowTime) {
    win.thenWait(10000);
    ThenCheck([] { MainForm->SetLeft(3); });
    ThenChoose('s');
    ThenPress(plat::vk::Escape);
    ThenCheck([this] {
        EXPECT_TRUE(MainForm->Visible());
        EXPECT_TRUE(MainForm->Showing());
        const plat::Rect r = win.windowBounds(MainForm->Handle());
        EXPECT_EQ(r.left, (1024 - r.width) / 2);
        EXPECT_EQ(MainForm->Timer1->Interval(), 2000u);
        EXPECT_TRUE(MainForm->Timer1->Enabled());
    });
    win.thenWait(2000);
    ExpectShown(false, 12000);
    win.thenWait(Interval);
    ExpectShown(true, 12000 + Interval);
    RunToEnd();
}

TEST_F(TrayMenuTest, ASettingsDialogThatCannotBeMadeIsReportedAndTheRemindersGoOn) {
    sim.ctl.refuse = true;
    win.thenWait(10000);
    ThenChoose('s');
    ThenCheck([this] {
        EXPECT_EQ(SettingsForm, nullptr);
        EXPECT_FALSE(MainForm->Visible()) << "no preview of a dialog never shown";
    });
    win.thenWait(FirstShow + Interval - 10000);
    ExpectShown(true, FirstShow + Interval);
    RunToEnd();
    ASSERT_EQ(win.messageBoxes.size(), 1u);
    EXPECT_EQ(win.messageBoxes[0].text, "Error creating window.");
}

TEST_F(TrayMenuTest, SettingsWhileSuspendedPreviewsThenStaysSuspended) {
    win.thenWait(10000);
    ThenChoose('u');
    win.thenWait(10000);
    ThenChoose('s');
    ThenPress(plat::vk::Escape);
    ExpectShown(true, 20000);
    win.thenWait(2000);
    ExpectShown(false, 22000);
    win.thenWait(10 * Interval);
    ExpectShown(false, 22000 + 10 * Interval);
    ThenCheck([] {
        EXPECT_TRUE(MainForm->Suspend1->Checked);
        EXPECT_FALSE(MainForm->Timer1->Enabled());
    });
    ThenChoose('u');
    win.thenWait(Interval);
    ExpectShown(true, 22000 + 11 * Interval);
    RunToEnd();
}

TEST_F(TrayMenuTest, SettingsOkAppliesTheNewShowTimeToThePreview) {
    win.thenWait(10000);
    ThenChoose('s');
    ThenCheck([this] {
        ASSERT_NE(SettingsForm, nullptr);
        EXPECT_TRUE(win.isWindowVisible(SettingsForm->Handle()));
        EXPECT_FALSE(MainForm->Timer1->Enabled());
        sim.ctl.type("Rest your eyes for a moment");
        SettingsForm->SpinEdit2->SetFocus();
        sim.ctl.selectAll(sim.ctl.focus());
        sim.ctl.type("50");
        sim.ctl.pressAlt('o');
    });
    ThenCheck([this] {
        EXPECT_EQ(SettingsForm, nullptr);
        EXPECT_TRUE(MainForm->Visible());
        EXPECT_EQ(MainForm->Label1->Caption(), "Rest your eyes for a moment");
        const plat::Rect r = win.windowBounds(MainForm->Handle());
        EXPECT_EQ(r.width, 27 * 10 + 32); // fitted to the new text
        EXPECT_EQ(r.left, (1024 - r.width) / 2);
        EXPECT_EQ(MainForm->Timer1->Interval(), 5000u);
    });
    win.thenWait(4999);
    ExpectShown(true, 14999);
    win.thenWait(1);
    ExpectShown(false, 15000);
    // The released dialog is gone once its release message was handled.
    ThenCheck([] {
        for (int i = 0; i < MainForm->ComponentCount(); ++i)
            EXPECT_EQ(dynamic_cast<TSettingsForm*>(MainForm->Components(i)), nullptr);
    });
    RunToEnd();
}

TEST_F(TrayMenuTest, SettingsDuringTheFirstShowDoesNothing) {
    win.thenWait(500);
    ThenChoose('s');
    ThenCheck([this] {
        EXPECT_EQ(SettingsForm, nullptr);
        EXPECT_EQ(app.Forms.size(), 1u);
        EXPECT_EQ(MainForm->Timer1->Interval(), 2000u);
    });
    win.thenWait(1500);
    ExpectShown(false, 2000);
    RunToEnd();
}

TEST_F(TrayMenuTest, TicksComeDuringTheDialogOnceSuspendRestartsTheTimer) {
    win.thenWait(10000);
    ThenChoose('s');
    ThenChoose('u'); // suspended: the timer stays off
    ThenChoose('u'); // resumed: a full interval is counted while the dialog is open
    win.thenWait(Interval);
    ThenCheck([this] {
        EXPECT_TRUE(MainForm->Visible());
        EXPECT_TRUE(MainForm->Showing());
        ASSERT_NE(SettingsForm, nullptr);
        EXPECT_TRUE(win.isWindowVisible(SettingsForm->Handle()));
    });
    win.thenWait(2000);
    ExpectShown(false, 10000 + Interval + 2000);
    ThenPress(plat::vk::Escape);
    ExpectShown(true, 10000 + Interval + 2000); // the preview
    RunToEnd();
}

TEST_F(TrayMenuTest, SettingsAgainWhileTheDialogIsOpenBringsItToTheFront) {
    win.thenWait(10000);
    ThenChoose('s');
    TSettingsForm* first = nullptr;
    ThenCheck([&] {
        first = SettingsForm;
        MainForm->SetEnabled(true); // so that the pop-up could be raised above it
        win.bringToTop(MainForm->Handle());
    });
    ThenChoose('s');
    ThenCheck([&] {
        EXPECT_EQ(SettingsForm, first);
        EXPECT_EQ(app.Forms.size(), 2u);
        EXPECT_GT(win.find(first->Handle())->zOrder, win.find(MainForm->Handle())->zOrder);
        EXPECT_EQ(win.activeWindow(), first->Handle());
    });
    ThenPress(plat::vk::Escape);
    ThenCheck([] { EXPECT_EQ(SettingsForm, nullptr); });
    RunToEnd();
}

TEST_F(TrayMenuTest, ThePreviewIsAFreshCentredShowEvenWhenThePopupIsUp) {
    win.thenWait(10000);
    ThenCheck([] { MainForm->SetLeft(3); });
    ThenChoose('s');
    ThenChoose('u');
    ThenChoose('u'); // the reminders run on inside the dialog
    win.thenWait(Interval + 1000);
    ThenCheck([this] {
        EXPECT_TRUE(MainForm->Showing());
        EXPECT_EQ(win.windowBounds(MainForm->Handle()).left, 3) << "a tick shows it in place";
    });
    ThenPress(plat::vk::Escape);
    const std::uint64_t preview = 10000 + Interval + 1000;
    ThenCheck([this] {
        const plat::Rect r = win.windowBounds(MainForm->Handle());
        EXPECT_EQ(r.left, (1024 - r.width) / 2);
        EXPECT_EQ(MainForm->Position(), vcl::poDesigned) << "the centring is not left armed";
    });
    win.thenWait(1999);
    ExpectShown(true, preview + 1999);
    win.thenWait(1);
    ExpectShown(false, preview + 2000);
    RunToEnd();
}

// While the dialog waits under its colour picker or an error report, a
// repeated Settings brings that window forward, never the dialog above it.
TEST_F(TrayMenuTest, SettingsAgainBringsForwardTheWindowTheDialogWaitsFor) {
    sim.reg.restrict(plat::reg::LocalMachine, store::RunKey, plat::sim::KeyAccess::ReadOnly);
    auto expectForward = [this](plat::WindowId window) {
        ChooseNow('s');
        EXPECT_EQ(win.activeWindow(), window);
        EXPECT_GT(ZOrder(window), ZOrder(SettingsForm->Handle()));
        EXPECT_FALSE(win.isWindowEnabled(SettingsForm->Handle()));
    };
    int waited = 0;
    sim.dlg.onChooseColor = [&](plat::sim::ColorRequest& picker) -> std::optional<plat::Rgb> {
        ++waited;
        expectForward(picker.window);
        return std::nullopt;
    };
    win.onMessageBox = [&](const plat::sim::MessageBoxCall& report) {
        ++waited;
        expectForward(report.window);
    };
    win.thenWait(10000);
    ThenChoose('s');
    ThenCheck([this] { sim.ctl.click(SettingsForm->Button3->Handle()); }); // FG
    ThenCheck([this] {
        sim.ctl.click(SettingsForm->CheckBox1->Handle());
        sim.ctl.pressAlt('o'); // the Run entry cannot be written: a report
    });
    ThenCheck([this] {
        EXPECT_EQ(app.Forms.size(), 2u) << "no second dialog";
        EXPECT_TRUE(win.isWindowEnabled(SettingsForm->Handle()));
    });
    ThenPress(plat::vk::Escape);
    RunToEnd();
    EXPECT_EQ(waited, 2);
}

TEST_F(TrayMenuTest, QuitWhileTheDialogIsOpenEndsItAsCancelled) {
    win.thenWait(10000);
    ThenChoose('s');
    ThenCheck([this] { sim.ctl.type("Not kept"); });
    ThenChoose('q');
    win.thenWait(Interval); // never reached
    app.Run();
    EXPECT_EQ(win.now(), 10000u);
    EXPECT_EQ(SettingsForm, nullptr);
    EXPECT_EQ(MainForm->Label1->Caption(), "Blinkora!");
    EXPECT_TRUE(MainForm->Visible()); // the rest of the command still previews
    app.Shutdown();
    EXPECT_TRUE(shell.icons().empty());
}

TEST_F(TrayMenuTest, TheIconComesBackWhenTheShellRestarts) {
    win.thenWait(5000);
    ThenCheck([this] { shell.restartTaskbar(); });
    RunToEnd();
    ASSERT_EQ(shell.icons().size(), 1u);
    const plat::NotifyIconData& icon = shell.icons().begin()->second;
    EXPECT_EQ(icon.icon, app.Icon.HandleOfSize(16));
    EXPECT_EQ(std::string(icon.tip.data()), "Blinkora");
}

// Suspend that ends by itself after two minutes.
class TimedSuspendTest : public TrayMenuTest {
  protected:
    static constexpr std::uint64_t Length = std::uint64_t{2} * 60000;

    void SetUp() override {
        sim.reg.put(plat::reg::CurrentUser, store::SettingsKey, "SuspendMinutes",
                    plat::sim::Dword(2));
        TrayMenuTest::SetUp();
    }

    void ExpectSuspended(bool suspended) {
        ThenCheck([this, suspended] {
            EXPECT_EQ(MainForm->Suspend1->Checked, suspended) << "at " << win.now() << " ms";
        });
    }
};

TEST_F(TimedSuspendTest, TheSuspensionEndsByItselfAndAFullIntervalFollows) {
    win.thenWait(10000);
    ThenChoose('u');
    win.thenWait(Length - 1);
    ExpectSuspended(true);
    win.thenWait(1);
    ExpectSuspended(false);
    win.thenWait(Interval - 1);
    ExpectShown(false, 10000 + Length + Interval - 1);
    win.thenWait(1);
    ExpectShown(true, 10000 + Length + Interval);
    RunToEnd();
}

TEST_F(TimedSuspendTest, SuspendAgainEndsItAtOnceAndNothingEndsItLater) {
    win.thenWait(10000);
    ThenChoose('u');
    win.thenWait(60000);
    ThenChoose('u'); // resumed at 70000
    win.thenWait(Length);
    ExpectSuspended(false);
    ThenChoose('u'); // suspended again: a fresh two minutes
    win.thenWait(Length - 1);
    ExpectSuspended(true);
    win.thenWait(1);
    ExpectSuspended(false);
    RunToEnd();
}

TEST_F(TimedSuspendTest, ItEndsInsideTheDialogTheMenuAndAReportAsIfSuspendWereChosen) {
    // Inside the dialog: the reminders count again while it is open.
    win.thenWait(10000);
    ThenChoose('u');
    ThenChoose('s');
    win.thenWait(Length);
    ThenCheck([this] {
        EXPECT_FALSE(MainForm->Suspend1->Checked);
        EXPECT_TRUE(MainForm->Timer1->Enabled());
        ASSERT_NE(SettingsForm, nullptr);
    });
    ThenPress(plat::vk::Escape);
    win.thenWait(2000); // the preview's show
    // Inside the menu: the user looks at it past the end.
    ThenChoose('u');
    ThenCheck([this] {
        shell.onPopupMenu = [this](const plat::sim::PopupMenuCall&) {
            win.advance(Length);
            return 0u;
        };
        shell.mouse(shell.icons().begin()->first.first, plat::msg::RButtonUp);
    });
    ExpectSuspended(false);
    // Inside a report: the dialog cannot be made, and the report stays open
    // past the end.
    ThenChoose('u');
    ThenCheck([this] {
        sim.ctl.refuse = true;
        win.onMessageBox = [this](const plat::sim::MessageBoxCall&) { win.advance(Length); };
        Choose('s');
        win.pump();
    });
    ExpectSuspended(false);
    RunToEnd();
    EXPECT_EQ(win.messageBoxes.size(), 1u);
}

} // namespace
