// The alert that screen readers hear at each show, and UI Automation's
// notification, which is there only while a screen reader runs.
#include "moment_fixture.h"

#include <optional>
#include <set>
#include <string>

namespace {

TEST_F(MomentTest, EachShowIsAnAlertNamedByThePopupText) {
    options(false, false);
    run({{30000, [&] { MainForm->Label1->SetCaption("Look away"); }}}, 130000);
    ASSERT_EQ(user.alerts.size(), 3u);
    EXPECT_EQ(user.alerts[0].caption, "Blinkora!");
    EXPECT_EQ(user.alerts[1].caption, "Look away");
    for (const auto& alert : user.alerts)
        EXPECT_EQ(alert.window, MainForm->Handle());
    // Borderless: no frame shows the window's text.
    EXPECT_EQ(win.find(MainForm->Handle())->params.kind, plat::WindowKind::Popup);
}

// What UI Automation asks the pop-up's window for.
std::intptr_t AutomationAnswer(plat::sim::SimWindows& win) {
    return win.sendMessage(MainForm->Handle(), plat::msg::GetAccessibleObject, 0,
                           plat::objid::UiaRoot);
}

TEST(ScreenReader, UiAutomationIsThereOnlyWhileOneRuns) {
    using Libraries = std::set<std::string>;
    const Libraries automation{"oleaut32.dll", "uiautomationcore.dll"};
    const struct {
        const char* what;
        std::optional<std::uint64_t> readerFrom; // ms from the start
        Times notified;
    } cases[] = {
        {"no screen reader", std::nullopt, {}},
        {"a screen reader from the start", 0, {0, 62000, 124000}},
        {"a screen reader started after the first show", 30000, {62000, 124000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::sim::SimPlatform machine;
        vcl::TApplication program;
        auto& u = machine.user;
        machine.reg.put(plat::reg::CurrentUser, store::SettingsKey, "Interval",
                        plat::sim::Dword(1));
        u.screenReader = c.readerFrom == 0;
        const auto answer = [&] { return AutomationAnswer(machine.win); };
        // Before the screen reader, the pop-up is the system's alone.
        machine.win.thenWait(10000);
        machine.win.then([&] {
            EXPECT_EQ(u.loadedLibraries, u.screenReader ? automation : Libraries{});
            EXPECT_EQ(answer(), u.screenReader ? plat::sim::SimPresence::ProviderKey : 0);
        });
        std::uint64_t at = 10000;
        if (c.readerFrom && *c.readerFrom > at) {
            machine.win.thenWait(*c.readerFrom - at);
            machine.win.then([&] { u.screenReader = true; });
            at = *c.readerFrom;
        }
        machine.win.thenWait(130000 - at);
        Blinkora();

        EXPECT_EQ(u.alerts.size(), 3u); // the alert is raised with or without one
        Times notified;
        for (const auto& notification : u.notifications) {
            notified.push_back(notification.time);
            EXPECT_EQ(notification.window, MainForm->Handle());
            EXPECT_EQ(notification.caption, "Blinkora!");
        }
        EXPECT_EQ(notified, c.notified);
        EXPECT_EQ(u.loadedLibraries, c.readerFrom ? automation : Libraries{});
        // One provider for all the shows, answered until the window goes.
        EXPECT_EQ(u.providerCount(), c.readerFrom ? 1u : 0u);
        EXPECT_EQ(answer(), c.readerFrom ? plat::sim::SimPresence::ProviderKey : 0);
        program.Shutdown();
        EXPECT_EQ(u.providerCount(), 0u);
    }
}

} // namespace
