// Pop-up menus on the simulated shell: what the user sees, and the chosen
// command running from the menu's own window afterwards.
#include "vcl/Menus.h"

#include "fixture.h"
#include "platform/messages.h"
#include "platform/sim/sim.h"
#include "vcl/Forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class PopupMenuTest : public testing::Test {
  protected:
    plat::sim::SimPlatform sim;
    plat::sim::SimShell& shell = sim.tray;
    vcl::TApplication app;
    std::unique_ptr<vcl::TPopupMenu, FreeComponent> menu{new vcl::TPopupMenu(nullptr)};
    std::vector<std::string> clicks;

    vcl::TMenuItem* Add(const std::string& caption) {
        auto* item = new vcl::TMenuItem(menu.get());
        item->Caption = caption;
        item->OnClick = [this, item](vcl::TObject* sender) {
            clicks.push_back(sender == item ? item->Caption : "wrong sender");
        };
        return item;
    }

    void ChooseKey(char key) {
        shell.onPopupMenu = [key](const plat::sim::PopupMenuCall& call) {
            return plat::sim::AccessKeyCommand(call, key);
        };
    }
};

TEST_F(PopupMenuTest, ShowsItsItemsAtThePointGiven) {
    Add("S&uspend")->Checked = true;
    Add("&Settings");
    menu->Popup(640, 700);
    ASSERT_EQ(shell.menus.size(), 1u);
    const plat::sim::PopupMenuCall& shown = shell.menus[0];
    EXPECT_EQ(shown.at, (plat::Point{640, 700}));
    EXPECT_NE(shown.owner, 0u);
    ASSERT_EQ(shown.items.size(), 2u);
    EXPECT_EQ(shown.items[0].caption, "S&uspend");
    EXPECT_EQ(shown.items[0].accessKey, 'U');
    EXPECT_TRUE(shown.items[0].checked);
    EXPECT_EQ(shown.items[1].caption, "&Settings");
    EXPECT_EQ(shown.items[1].accessKey, 'S');
    EXPECT_FALSE(shown.items[1].checked);
    EXPECT_NE(shown.items[0].command, shown.items[1].command);
}

TEST_F(PopupMenuTest, ItsWindowHearsFromItOnceTheMenuHasClosed) {
    Add("&Quit");
    menu->Popup(0, 0);
    plat::Message first;
    ASSERT_TRUE(sim.win.peekMessage(first));
    EXPECT_EQ(first.window, menu->WindowHandle());
    EXPECT_EQ(first.msg, plat::msg::Null);
}

TEST_F(PopupMenuTest, TheChosenItemRunsWhenItsCommandIsDispatched) {
    Add("S&uspend");
    Add("&Settings");
    Add("&Quit");
    const struct {
        char key;
        std::vector<std::string> clicks;
    } cases[] = {{'u', {"S&uspend"}}, {'S', {"&Settings"}}, {'q', {"&Quit"}}, {'x', {}}};
    for (const auto& c : cases) {
        clicks.clear();
        ChooseKey(c.key);
        menu->Popup(0, 0);
        EXPECT_TRUE(clicks.empty()) << "nothing runs while the menu closes";
        sim.win.pump();
        EXPECT_EQ(clicks, c.clicks) << c.key;
    }
}

TEST_F(PopupMenuTest, AnErrorInACommandIsReportedAndTheProgramGoesOn) {
    app.SetTitle("Blinkora");
    Add("&Quit")->OnClick = [](vcl::TObject*) { throw vcl::Exception("Integer overflow"); };
    Add("&Settings");
    ChooseKey('q');
    menu->Popup(0, 0);
    sim.win.pump();
    ASSERT_EQ(sim.win.messageBoxes.size(), 1u);
    EXPECT_EQ(sim.win.messageBoxes[0].text, "Integer overflow.");
    EXPECT_EQ(sim.win.messageBoxes[0].caption, "Blinkora");

    ChooseKey('s');
    menu->Popup(0, 0);
    sim.win.pump();
    EXPECT_EQ(clicks, (std::vector<std::string>{"&Settings"}));
}

} // namespace
