// A start with one damaged stored value: the report opens while the program
// is already running, and the scripted user works inside its loop. Whatever
// happens there sees the stored settings, and nothing of them is lost.
#include "fixture.h"

#include "app/Blinkora.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "store/SettingsStore.h"
#include "ui/Settings.h"
#include "ui/Splash.h"

#include <string>
#include <vector>

namespace {

namespace reg = plat::reg;
using plat::sim::Dword;
using plat::sim::SimValue;
using plat::sim::Sz;

constexpr const char* Report = "Invalid data type for 'AutoStart'";
constexpr std::uint32_t IntervalMs = 7 * 60000;
constexpr std::uint64_t ShowTimeMs = 4500;

class StartupReportTest : public SimTest {
  protected:
    plat::sim::SimShell& shell = sim.tray;

    void SetUp() override {
        Store("Text", Sz("Rest your eyes"));
        Store("Interval", Dword(7));
        Store("ShowTime", Dword(45));
        Store("AutoStart", Sz("y")); // damaged: a flag is a number
        Store("FGColour", Dword(0x00123456));
        Store("BGColour", Dword(0x00FEDCBA));
    }

    void Store(const std::string& name, const SimValue& value) {
        sim.reg.put(reg::CurrentUser, store::SettingsKey, name, value);
    }
    std::optional<SimValue> Stored(const std::string& name) const {
        return sim.reg.get(reg::CurrentUser, store::SettingsKey, name);
    }

    // Every stored value, and the damaged one as the value in force writes it.
    void ExpectStoredUnchanged(const std::string& text = "Rest your eyes") const {
        EXPECT_EQ(Stored("Text"), Sz(text));
        EXPECT_EQ(Stored("Interval"), Dword(7));
        EXPECT_EQ(Stored("ShowTime"), Dword(45));
        EXPECT_EQ(Stored("AutoStart"), Dword(0));
        EXPECT_EQ(Stored("FGColour"), Dword(0x00123456));
        EXPECT_EQ(Stored("BGColour"), Dword(0x00FEDCBA));
    }

    // Inside the start-up report (and not inside a report opened in it).
    void InsideTheReport(std::function<void()> user) {
        win.onMessageBox = [user = std::move(user)](const plat::sim::MessageBoxCall& box) {
            if (box.text == Report)
                user();
        };
    }

    // The user right-clicks the tray icon and presses key in its menu; the
    // command runs with the messages handled now.
    void ChooseInTray(char key) {
        shell.onPopupMenu = [key](const plat::sim::PopupMenuCall& call) {
            return plat::sim::AccessKeyCommand(call, key);
        };
        shell.mouse(shell.icons().begin()->first.first, plat::msg::RButtonUp);
        win.pump();
    }
};

TEST_F(StartupReportTest, TheStoredSettingsAreInForceWhileTheReportIsOpen) {
    bool reported = false;
    InsideTheReport([&] {
        reported = true;
        EXPECT_EQ(MainForm->Label1->Caption(), "Rest your eyes");
        EXPECT_EQ(MainForm->Interval().count(), 7);
        EXPECT_EQ(MainForm->ShowTime().count(), 45);
        EXPECT_EQ(MainForm->Label1->Font.Color, 0x00123456u);
        EXPECT_EQ(MainForm->Color(), 0x00FEDCBAu);
        EXPECT_EQ(MainForm->Label1->Color(), 0x00FEDCBAu);
        EXPECT_EQ(shell.icons().begin()->second.icon, app.Icon.HandleOfSize(16))
            << "the icon has its picture, so its menu is there";
        win.advance(2000); // the first tick: the hidden phase counts the stored interval
        EXPECT_FALSE(MainForm->Showing());
        EXPECT_EQ(MainForm->Timer1->Interval(), IntervalMs);
    });
    Blinkora();
    EXPECT_TRUE(reported);
    EXPECT_EQ(reports(), std::vector<std::string>{Report});
}

TEST_F(StartupReportTest, SettingsWhileTheReportIsOpenShowsTheStoredSettingsAndItsOkLasts) {
    InsideTheReport([&] {
        win.advance(2000); // the first pop-up has gone, so Settings acts
        ChooseInTray('s');
    });
    win.then([&] {
        ASSERT_NE(SettingsForm, nullptr);
        EXPECT_EQ(sim.ctl.text(SettingsForm->Edit1->Handle()), "Rest your eyes");
        EXPECT_EQ(SettingsForm->SpinEdit1->Value(), 7);
        EXPECT_EQ(SettingsForm->SpinEdit2->Value(), 45);
        EXPECT_EQ(SettingsForm->Panel1->Color, 0x00FEDCBAu);
        EXPECT_EQ(SettingsForm->Panel1->Font.Color, 0x00123456u);
        sim.ctl.type("Look away");
        sim.ctl.pressAlt('o');
    });
    win.then([&] {
        EXPECT_EQ(SettingsForm, nullptr);
        EXPECT_EQ(MainForm->Label1->Caption(), "Look away") << "not overwritten after the report";
        EXPECT_EQ(MainForm->Interval().count(), 7);
    });
    Blinkora();
    app.Shutdown();
    ExpectStoredUnchanged("Look away");
}

TEST_F(StartupReportTest, LogOffWhileTheReportIsOpenSavesTheSettingsInForce) {
    InsideTheReport([&] {
        win.advance(2000);
        win.endSession();
    });
    ExpectProcessEnd([] { Blinkora(); }, [&] { ExpectStoredUnchanged(); });
}

TEST_F(StartupReportTest, QuitWhileTheReportIsOpenEndsTheProgramOnceCreationReturns) {
    InsideTheReport([&] { ChooseInTray('q'); });
    win.then([] { ADD_FAILURE() << "the program runs on after Quit"; });
    Blinkora();
    EXPECT_EQ(win.now(), 0u);
    app.Shutdown();
    ExpectStoredUnchanged();
    EXPECT_TRUE(shell.icons().empty());
}

TEST_F(StartupReportTest, APopupHeldBackByTheReportIsAShowLikeAnyOther) {
    // Open past the first tick, which passes the cycle to its hidden phase.
    InsideTheReport([&] { win.advance(2500); });
    win.then([&] {
        EXPECT_TRUE(MainForm->Visible());
        EXPECT_TRUE(MainForm->Showing()) << "Suspend and Settings wait for its end";
        EXPECT_EQ(MainForm->Timer1->Interval(), ShowTimeMs);
    });
    win.thenWait(ShowTimeMs - 1);
    win.then([&] { EXPECT_TRUE(MainForm->Visible()); });
    win.thenWait(1);
    win.then([&] { EXPECT_FALSE(MainForm->Visible()) << "gone after the show time"; });
    win.thenWait(IntervalMs);
    win.then([&] { EXPECT_TRUE(MainForm->Visible()) << "and the cycle runs in step"; });
    Blinkora();
    EXPECT_EQ(win.now(), 2500 + ShowTimeMs + IntervalMs);
}

} // namespace
