// The notification-area icon on the simulated shell: what reaches the shell
// and when, and which of the shell's mouse messages open the menu.
#include "tray/TrayIcon.h"

#include "fixture.h"
#include "platform/messages.h"
#include "platform/sim/sim.h"
#include "vcl/Forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace nim = plat::nim;

std::string TipOf(const plat::NotifyIconData& data) {
    return data.tip.data();
}

class TrayIconTest : public testing::Test {
  protected:
    plat::sim::SimPlatform sim;
    plat::sim::SimShell& shell = sim.tray;
    vcl::TApplication app;
    // The tray icon and a menu live side by side, as on a form.
    std::unique_ptr<vcl::TComponent, FreeComponent> form{new vcl::TComponent(nullptr)};
    TTrayIcon* tray = new TTrayIcon(form.get());
    std::vector<std::string> log;

    std::vector<std::uint32_t> Ops() const {
        std::vector<std::uint32_t> ops;
        for (const auto& call : shell.calls)
            ops.push_back(call.message);
        return ops;
    }

    // The icon's hidden window, as the shell knows it.
    plat::WindowId TrayWindow() const { return shell.calls.at(0).data.window; }

    vcl::TPopupMenu* AddMenu() {
        auto* menu = new vcl::TPopupMenu(form.get());
        new vcl::TMenuItem(menu);
        tray->SetPopupMenu(menu);
        return menu;
    }

    // The three events, each telling in the log that it was raised.
    void LogEvents() {
        tray->OnClick = [this](vcl::TObject* Sender) {
            EXPECT_EQ(Sender, tray);
            log.push_back("click");
        };
        tray->OnDblClick = [this](vcl::TObject* Sender) {
            EXPECT_EQ(Sender, tray);
            log.push_back("double click");
        };
        tray->OnRightClick = [this](vcl::TObject* Sender, vcl::TMouseButton Button,
                                    vcl::TShiftState Shift, int X, int Y) {
            EXPECT_EQ(Sender, tray);
            log.push_back("right click " + std::to_string(static_cast<int>(Button)) + " " +
                          std::to_string(Shift) + " at " + std::to_string(X) + "," +
                          std::to_string(Y));
        };
    }

    // Another window whose messages show when the queue is handled.
    vcl::TUtilWindow Bystander() {
        return vcl::AllocateHWnd([this](std::uint32_t, std::uintptr_t, std::intptr_t) {
            log.push_back("queued message");
            return 0;
        });
    }
};

TEST_F(TrayIconTest, ANewIconIsInactiveAndCallsNoShell) {
    EXPECT_FALSE(tray->Active());
    EXPECT_TRUE(tray->ToolTip().empty());
    EXPECT_TRUE(tray->Icon().Empty());
    EXPECT_EQ(tray->PopupMenu(), nullptr);
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(TrayIconTest, ToolTipIsCutTo62Characters) {
    const struct { std::size_t written, kept; } cases[] = {{0, 0}, {62, 62}, {63, 62}, {200, 62}};
    tray->SetActive(true);
    for (const auto& c : cases) {
        const std::string text(c.written, 'x');
        tray->SetToolTip(text);
        EXPECT_EQ(tray->ToolTip(), text.substr(0, c.kept));
        EXPECT_EQ(TipOf(shell.calls.back().data), text.substr(0, c.kept));
    }
    // Never inside a character: 61 bytes and half of a two-byte one would be 62.
    tray->SetToolTip(std::string(61, 'x') + "ΩΩ");
    EXPECT_EQ(tray->ToolTip(), std::string(61, 'x'));
}

TEST_F(TrayIconTest, TheRecordDescribesTheIconAndItsCallback) {
    vcl::TIcon picture;
    picture.LoadFromResourceName("MAINICON");
    tray->SetIcon(picture);
    tray->SetToolTip("Blinkora");
    EXPECT_TRUE(shell.calls.empty()) << "writes while inactive wait for the add";

    tray->SetActive(true);
    ASSERT_EQ(Ops(), (std::vector<std::uint32_t>{nim::Add}));
    const plat::NotifyIconData& record = shell.calls[0].data;
    EXPECT_NE(record.window, 0u);
    EXPECT_EQ(record.id, 0u);
    EXPECT_EQ(record.flags, 7u);
    EXPECT_EQ(record.callbackMessage, TRAYMSG_CALLBACK);
    EXPECT_EQ(record.icon, picture.HandleOfSize(16)) << "the small-icon size at 96 DPI";
    EXPECT_EQ(TipOf(record), "Blinkora");
    EXPECT_EQ(shell.icons().size(), 1u);
}

TEST_F(TrayIconTest, AnAddWithoutTipRefreshesTheTipOnceWhenMessagesAreHandled) {
    tray->SetActive(true);
    ASSERT_EQ(Ops(), (std::vector<std::uint32_t>{nim::Add}));
    tray->SetToolTip("Blinkora"); // read from the design after the add
    sim.win.pump();
    sim.win.pump();
    ASSERT_EQ(Ops(), (std::vector<std::uint32_t>{nim::Add, nim::Modify, nim::Modify}));
    EXPECT_EQ(TipOf(shell.calls.back().data), "Blinkora");
}

TEST_F(TrayIconTest, AnAddWithATipPostsNoRefresh) {
    tray->SetToolTip("Blinkora");
    tray->SetActive(true);
    sim.win.pump();
    EXPECT_EQ(Ops(), (std::vector<std::uint32_t>{nim::Add}));
}

TEST_F(TrayIconTest, WritingActiveAddsAndDeletesOnChangesOnly) {
    const struct {
        std::vector<bool> writes;
        std::vector<std::uint32_t> ops;
    } cases[] = {
        {{false}, {}},
        {{true, true}, {nim::Add}},
        {{true, false, true}, {nim::Add, nim::Delete, nim::Add}},
        {{true, false, false}, {nim::Add, nim::Delete}},
    };
    for (const auto& c : cases) {
        TTrayIcon* icon = new TTrayIcon(form.get());
        icon->SetToolTip("tip");
        shell.calls.clear();
        for (bool value : c.writes)
            icon->SetActive(value);
        EXPECT_EQ(Ops(), c.ops);
        icon->SetActive(false);
        icon->Free();
    }
}

TEST_F(TrayIconTest, WritingAnIconSendsItsPictureUnlessItIsTheIconItself) {
    tray->SetToolTip("tip");
    tray->SetActive(true);
    tray->SetIcon(tray->Icon());
    EXPECT_EQ(Ops(), (std::vector<std::uint32_t>{nim::Add}));

    tray->SetIcon(app.Icon);
    ASSERT_EQ(Ops(), (std::vector<std::uint32_t>{nim::Add, nim::Modify}));
    EXPECT_EQ(shell.calls.back().data.icon, app.Icon.HandleOfSize(16));
    EXPECT_EQ(tray->Icon().Handle(), app.Icon.Handle());
}

TEST_F(TrayIconTest, OnlyARightReleaseOpensTheMenu) {
    AddMenu();
    tray->SetActive(true);
    // Moves, presses, left clicks and a double click do nothing.
    for (std::intptr_t m : {plat::msg::MouseMove, plat::msg::LButtonDown, plat::msg::RButtonDown,
                            plat::msg::LButtonDown, plat::msg::LButtonUp, plat::msg::LButtonDblClk,
                            plat::msg::LButtonUp})
        shell.mouse(TrayWindow(), m);
    sim.win.pump();
    EXPECT_TRUE(shell.menus.empty());

    shell.mouse(TrayWindow(), plat::msg::RButtonUp);
    sim.win.pump();
    EXPECT_EQ(shell.menus.size(), 1u);
}

TEST_F(TrayIconTest, TheShellsMouseMessagesRaiseTheirEvents) {
    const struct {
        const char* what;
        std::vector<std::intptr_t> messages;
        std::vector<std::string> events;
    } cases[] = {
        {"a click", {plat::msg::LButtonDown, plat::msg::LButtonUp}, {"click"}},
        {"a double click",
         {plat::msg::LButtonDown, plat::msg::LButtonUp, plat::msg::LButtonDblClk,
          plat::msg::LButtonUp},
         {"click", "double click", "click"}},
        // The button, the empty set of keys, the cursor.
        {"a right click",
         {plat::msg::RButtonDown, plat::msg::RButtonUp},
         {"right click 1 0 at 700,740"}},
        {"moves and presses",
         {plat::msg::MouseMove, plat::msg::LButtonDown, plat::msg::RButtonDown},
         {}},
    };
    tray->SetActive(true);
    LogEvents();
    sim.win.cursor = {700, 740};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        for (const std::intptr_t m : c.messages)
            EXPECT_EQ(sim.win.sendMessage(TrayWindow(), TRAYMSG_CALLBACK, 0, m), 0);
        EXPECT_EQ(log, c.events);
    }
    EXPECT_TRUE(shell.menus.empty());
}

TEST_F(TrayIconTest, RightClickComesAfterTheMenuHasClosedWithTheCursorOfTheRelease) {
    AddMenu();
    tray->SetActive(true);
    LogEvents();
    shell.onPopupMenu = [this](const plat::sim::PopupMenuCall&) {
        log.push_back("menu");
        sim.win.cursor = {10, 20}; // the user moves on while the menu is open
        return 0u;
    };
    sim.win.cursor = {700, 740};
    shell.mouse(TrayWindow(), plat::msg::RButtonUp);
    sim.win.pump();
    EXPECT_EQ(log, (std::vector<std::string>{"menu", "right click 1 0 at 700,740"}));
}

TEST_F(TrayIconTest, RightReleaseWithoutMenuRaisesOnlyTheEvent) {
    tray->SetActive(true);
    LogEvents();
    const plat::WindowId active = sim.win.activeWindow();
    const vcl::TUtilWindow bystander = Bystander();
    sim.win.cursor = {700, 740};
    shell.mouse(TrayWindow(), plat::msg::RButtonUp);
    sim.win.postMessage(bystander.Handle(), plat::msg::User + 9, 0, 0);
    sim.win.pump();

    // No messages let in before the event, no window brought forward.
    EXPECT_EQ(log, (std::vector<std::string>{"right click 1 0 at 700,740", "queued message"}));
    EXPECT_TRUE(shell.menus.empty());
    EXPECT_EQ(sim.win.activeWindow(), active);
}

TEST_F(TrayIconTest, ShowDesigningReadsFalseWhateverIsWritten) {
    for (const bool active : {false, true}) {
        tray->SetActive(active);
        shell.calls.clear();
        for (const bool value : {true, false, true}) {
            tray->SetShowDesigning(value);
            EXPECT_FALSE(tray->ShowDesigning());
        }
        EXPECT_TRUE(shell.calls.empty()) << "active " << active;
    }
}

TEST_F(TrayIconTest, ItsOwnMessagesAnswerZeroAndOthersGoToTheSystem) {
    tray->SetActive(true);
    plat::Windows& win = sim.win;
    EXPECT_EQ(win.sendMessage(TrayWindow(), TRAYMSG_CALLBACK, 0, plat::msg::LButtonUp), 0);
    EXPECT_EQ(win.sendMessage(TrayWindow(), TRAYMSG_TIPREFRESH, 0, 0), 0);
    EXPECT_EQ(win.sendMessage(TrayWindow(), plat::msg::QueryEndSession, 0, 0),
              win.defWindowProc(TrayWindow(), plat::msg::QueryEndSession, 0, 0));
}

TEST_F(TrayIconTest, RightReleaseLetsWaitingMessagesRunThenOpensTheMenuAtTheCursor) {
    const vcl::TPopupMenu* menu = AddMenu();
    tray->SetActive(true);
    const vcl::TUtilWindow bystander = Bystander();
    shell.onPopupMenu = [this, menu](const plat::sim::PopupMenuCall& call) {
        EXPECT_EQ(call.owner, menu->WindowHandle());
        EXPECT_EQ(sim.win.activeWindow(), call.owner) << "the menu's window is brought forward";
        log.push_back("menu");
        return 0u;
    };

    shell.mouse(TrayWindow(), plat::msg::RButtonUp);
    sim.win.postMessage(bystander.Handle(), plat::msg::User + 9, 0, 0);
    sim.win.cursor = {700, 740}; // where the cursor is when the message is handled
    sim.win.pump();

    EXPECT_EQ(log, (std::vector<std::string>{"queued message", "menu"}));
    ASSERT_EQ(shell.menus.size(), 1u);
    EXPECT_EQ(shell.menus[0].at, (plat::Point{700, 740}));
}

TEST_F(TrayIconTest, RightReleaseWithoutMenuDoesNothing) {
    tray->SetActive(true);
    const vcl::TUtilWindow bystander = Bystander();
    shell.mouse(TrayWindow(), plat::msg::RButtonUp);
    sim.win.postMessage(bystander.Handle(), plat::msg::User + 9, 0, 0);
    sim.win.pump();

    EXPECT_EQ(log, (std::vector<std::string>{"queued message"})) << "no messages let in early";
    EXPECT_TRUE(shell.menus.empty());
    EXPECT_NE(sim.win.activeWindow(), app.Handle());
}

TEST_F(TrayIconTest, ADestroyedMenuIsForgotten) {
    vcl::TPopupMenu* menu = AddMenu();
    tray->SetActive(true);
    menu->Free();
    EXPECT_EQ(tray->PopupMenu(), nullptr);

    shell.mouse(TrayWindow(), plat::msg::RButtonUp);
    sim.win.pump();
    EXPECT_TRUE(shell.menus.empty());
}

TEST_F(TrayIconTest, DestroyingDeletesTheIconOnlyWhenActive) {
    tray->Free();
    EXPECT_TRUE(shell.calls.empty());

    tray = new TTrayIcon(form.get());
    tray->SetToolTip("Blinkora");
    tray->SetActive(true);
    const plat::WindowId window = TrayWindow();
    tray->Free();
    ASSERT_EQ(Ops(), (std::vector<std::uint32_t>{nim::Add, nim::Delete}));
    EXPECT_EQ(shell.calls[1].data.window, window);
    EXPECT_TRUE(shell.icons().empty());
    EXPECT_FALSE(sim.win.windowExists(window));
}

TEST_F(TrayIconTest, ARefusingShellChangesNothingElse) {
    shell.refuse = true;
    tray->SetActive(true);
    EXPECT_TRUE(tray->Active());
    tray->SetToolTip("Blinkora");
    tray->Free();
    EXPECT_EQ(Ops(), (std::vector<std::uint32_t>{nim::Add, nim::Modify, nim::Delete}));
}

// At log-on a program may start before the shell has made its area.
TEST_F(TrayIconTest, AnAddTheAreaRefusesIsTriedAgainEverySecondUntilTheIconIsThere) {
    shell.refuse = true;
    tray->SetToolTip("Blinkora");
    tray->SetActive(true);
    tray->SetIcon(app.Icon);
    sim.win.advance(2999);
    // The add, the picture's modify, then a modify and an add each second.
    EXPECT_EQ(Ops(), (std::vector<std::uint32_t>{nim::Add, nim::Modify, nim::Modify, nim::Add,
                                                 nim::Modify, nim::Add}));
    shell.refuse = false;
    sim.win.advance(1);
    ASSERT_EQ(shell.icons().size(), 1u);
    EXPECT_EQ(shell.icons().begin()->second.icon, app.Icon.HandleOfSize(16));
    EXPECT_EQ(TipOf(shell.icons().begin()->second), "Blinkora");

    // A needless announcement of a new area (Windows 10 makes one at a DPI
    // change): the icon is found there, at once.
    const std::size_t calls = shell.calls.size();
    sim.win.broadcastMessage(sim.win.registerWindowMessage("TaskbarCreated"));
    sim.win.advance(10000);
    const std::vector<std::uint32_t> ops = Ops();
    EXPECT_EQ(std::vector<std::uint32_t>(ops.begin() + static_cast<long>(calls), ops.end()),
              (std::vector<std::uint32_t>{nim::Modify}));
    EXPECT_EQ(shell.icons().size(), 1u);
}

TEST_F(TrayIconTest, ThePictureHasTheSmallIconSizeOfTheDpiAndFollowsItsChanges) {
    sim.win.setDpi(144);
    tray->SetIcon(app.Icon);
    tray->SetToolTip("Blinkora");
    tray->SetActive(true);
    EXPECT_EQ(shell.calls.back().data.icon, app.Icon.HandleOfSize(24));

    sim.win.setDpi(192);
    plat::Rect suggested{0, 0, 0, 0};
    EXPECT_EQ(sim.win.sendMessage(TrayWindow(), plat::msg::DpiChanged, plat::MakeWParam(192, 192),
                                  reinterpret_cast<std::intptr_t>(&suggested)),
              0);
    ASSERT_EQ(Ops(), (std::vector<std::uint32_t>{nim::Add, nim::Modify}));
    EXPECT_EQ(shell.calls.back().data.icon, app.Icon.HandleOfSize(32));
    EXPECT_NE(app.Icon.HandleOfSize(32), app.Icon.HandleOfSize(24));
}

TEST_F(TrayIconTest, AnActiveIconComesBackWhenTheShellRestarts) {
    TTrayIcon* inactive = new TTrayIcon(form.get());
    tray->SetIcon(app.Icon);
    tray->SetToolTip("Blinkora");
    tray->SetActive(true);

    sim.win.elevated = true; // the shell's message passes the filter all the same
    shell.restartTaskbar();
    // The modify finds no icon: added anew.
    ASSERT_EQ(Ops(), (std::vector<std::uint32_t>{nim::Add, nim::Modify, nim::Add}));
    ASSERT_EQ(shell.icons().size(), 1u);
    const plat::NotifyIconData& icon = shell.icons().begin()->second;
    EXPECT_EQ(icon.icon, app.Icon.HandleOfSize(16));
    EXPECT_EQ(TipOf(icon), "Blinkora");
    inactive->Free();
}

} // namespace
