// A start that asks for a show state (a shortcut's "Run: Minimized" or
// "Maximized", a start hidden), which Windows gives the program's first
// show: the pop-up, the dialog and a start-up report still come up as they
// always do, and the application window stays hidden.
#include "fixture.h"

#include "app/Blinkora.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "store/SettingsStore.h"
#include "ui/Settings.h"
#include "ui/Splash.h"

#include <string>

namespace {

using plat::sim::StartShow;
using plat::sim::WindowState;

constexpr std::uint64_t FirstShow = 2000;

class StartShowTest : public SimTest, public testing::WithParamInterface<StartShow> {
  protected:
    void SetUp() override { win.startShow = GetParam(); }

    void ExpectShownAsUsual(plat::WindowId window, const std::string& what) {
        const plat::sim::SimWindow* shown = win.find(window);
        ASSERT_NE(shown, nullptr) << what;
        EXPECT_TRUE(shown->visible) << what;
        EXPECT_TRUE(shown->state == WindowState::Normal) << what << " is minimised or maximised";
        // No task-bar entry; and a minimised owner would hide its windows.
        EXPECT_FALSE(win.isWindowVisible(app.Handle())) << "the application window, with " << what;
        EXPECT_TRUE(win.find(app.Handle())->state == WindowState::Normal)
            << "the application window is minimised or maximised, with " << what;
    }

    void ChooseInTray(char key) {
        sim.tray.onPopupMenu = [key](const plat::sim::PopupMenuCall& call) {
            return plat::sim::AccessKeyCommand(call, key);
        };
        sim.tray.mouse(sim.tray.icons().begin()->first.first, plat::msg::RButtonUp);
    }

    void RunToEnd() {
        bool finished = false;
        win.then([&] { finished = true; });
        Blinkora();
        EXPECT_TRUE(finished) << "the program ended before the script did";
    }
};

TEST_P(StartShowTest, ThePopupAndThenTheDialogComeUpAsUsual) {
    win.then([&] { ExpectShownAsUsual(MainForm->Handle(), "the first pop-up"); });
    win.thenWait(FirstShow); // Settings does nothing while the pop-up is up
    win.then([&] { ChooseInTray('s'); });
    win.then([&] {
        ASSERT_NE(SettingsForm, nullptr);
        ExpectShownAsUsual(SettingsForm->Handle(), "the dialog");
        sim.ctl.press(plat::vk::Escape);
    });
    win.then([&] { ExpectShownAsUsual(MainForm->Handle(), "the preview"); });
    RunToEnd();
}

TEST_P(StartShowTest, AStartUpReportComesUpAsUsualAndThePopupAfterIt) {
    sim.reg.put(plat::reg::CurrentUser, store::SettingsKey, "Interval", {plat::reg::Sz, {'x', 0}});
    bool reported = false;
    win.onMessageBox = [&](const plat::sim::MessageBoxCall& box) {
        reported = true;
        ExpectShownAsUsual(box.window, "the report");
    };
    win.then([&] { ExpectShownAsUsual(MainForm->Handle(), "the first pop-up"); });
    RunToEnd();
    EXPECT_TRUE(reported);
}

std::string StartName(const testing::TestParamInfo<StartShow>& info) {
    switch (info.param) {
    case StartShow::Normal:
        return "Normal";
    case StartShow::Minimised:
        return "Minimised";
    case StartShow::Maximised:
        return "Maximised";
    case StartShow::Hidden:
        return "Hidden";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Start, StartShowTest,
                         testing::Values(StartShow::Normal, StartShow::Minimised,
                                         StartShow::Maximised, StartShow::Hidden),
                         StartName);

} // namespace
