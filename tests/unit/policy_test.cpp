// The opt-in switches as Group Policy sets them: a value in the machine's
// policy key wins over one in the user's, and either over the user's own;
// and the switch that keeps the pop-up out of screen captures.
#include "fixture.h"

#include "app/Blinkora.h"
#include "platform/messages.h"
#include "store/Options.h"
#include "store/SettingsStore.h"
#include "ui/Settings.h"
#include "ui/Splash.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using plat::sim::Dword;
using plat::sim::SimValue;
namespace reg = plat::reg;

struct Switch {
    const char* name;
    bool store::Options::*field;
};

const Switch Switches[] = {
    {"QuietFullScreen", &store::Options::QuietFullScreen},
    {"QuietInCalls", &store::Options::QuietInCalls},
    {"RestWhenAway", &store::Options::RestWhenAway},
    {"TipShowsState", &store::Options::TipShowsState},
    {"HideFromCapture", &store::Options::HideFromCapture},
    {"AutoStartPerUser", &store::Options::AutoStartPerUser},
    {"Log", &store::Options::Log},
};

TEST(SwitchPolicies, TheMachinesPolicyWinsThenTheUsersPolicyThenTheUsersOwnValue) {
    const std::optional<SimValue> none;
    const SimValue text{reg::Sz, {'1', 0}};
    const SimValue shortDword{reg::Dword, {1, 0}};
    const struct {
        const char* what;
        std::optional<SimValue> machinePolicy, userPolicy, own;
        bool on;
    } cases[] = {
        {"set nowhere", none, none, none, false},
        {"the user's own only", none, none, Dword(1), true},
        {"the user's policy over the user's own, on", none, Dword(1), Dword(0), true},
        {"the user's policy over the user's own, off", none, Dword(0), Dword(1), false},
        {"the user's policy alone", none, Dword(5), none, true},
        {"the machine's policy over both, on", Dword(1), Dword(0), Dword(0), true},
        {"the machine's policy over both, off", Dword(0), Dword(1), Dword(1), false},
        {"the machine's policy alone", Dword(1), none, none, true},
        {"an unreadable machine policy passed over", text, Dword(1), Dword(0), true},
        {"an unreadable user policy passed over", none, shortDword, Dword(1), true},
        {"unreadable policies passed over to nothing", text, text, none, false},
        {"an unreadable own value is off", none, none, text, false},
    };
    for (const Switch& s : Switches) {
        for (const auto& c : cases) {
            plat::sim::SimPlatform machine;
            const auto put = [&](plat::RegKey root, const char* key,
                                 const std::optional<SimValue>& value) {
                if (value)
                    machine.reg.put(root, key, s.name, *value);
            };
            put(reg::LocalMachine, store::PolicyKey, c.machinePolicy);
            put(reg::CurrentUser, store::PolicyKey, c.userPolicy);
            put(reg::CurrentUser, store::SettingsKey, c.own);
            const store::Options options = store::LoadOptions();
            SCOPED_TRACE(std::string(s.name) + ": " + c.what);
            for (const Switch& other : Switches)
                EXPECT_EQ(options.*other.field, other.field == s.field && c.on) << other.name;
            EXPECT_EQ(machine.reg.openHandles(), 0u);
        }
    }
}

TEST(SwitchPolicies, ASuspensionLengthIsTakenFromPolicyFirstAndOnlyWithinADay) {
    const std::optional<std::uint32_t> none;
    const struct {
        std::optional<std::uint32_t> policy, own;
        std::int32_t minutes;
    } cases[] = {
        {none, 60, 60}, {1, 60, 1},      {1440, none, 1440},  {1441, 60, 0},
        {0, 60, 0},     {none, none, 0}, {0xFFFFFFFF, 60, 0},
    };
    for (const auto& c : cases) {
        plat::sim::SimPlatform machine;
        if (c.own)
            machine.reg.put(reg::CurrentUser, store::SettingsKey, "SuspendMinutes", Dword(*c.own));
        if (c.policy)
            machine.reg.put(reg::CurrentUser, store::PolicyKey, "SuspendMinutes", Dword(*c.policy));
        EXPECT_EQ(store::LoadOptions().SuspendMinutes, c.minutes)
            << "policy " << c.policy.value_or(0) << ", own " << c.own.value_or(0);
    }
}

TEST(SwitchPolicies, APolicyKeyThatCannotBeOpenedIsPassedOver) {
    plat::sim::SimPlatform machine;
    machine.reg.put(reg::LocalMachine, store::PolicyKey, "QuietFullScreen", Dword(0));
    machine.reg.restrict(reg::LocalMachine, store::PolicyKey, plat::sim::KeyAccess::None);
    machine.reg.put(reg::CurrentUser, store::SettingsKey, "QuietFullScreen", Dword(1));
    EXPECT_TRUE(store::LoadOptions().QuietFullScreen);
}

TEST(SwitchPolicies, APolicyCoversTheSwitchesOnlyAndNothingIsWrittenToIt) {
    plat::sim::SimPlatform machine;
    std::optional<vcl::TApplication> program(std::in_place);
    machine.reg.put(reg::LocalMachine, store::PolicyKey, "RestWhenAway", Dword(1));
    for (const char* setting : {"Interval", "ShowTime"})
        machine.reg.put(reg::LocalMachine, store::PolicyKey, setting, Dword(9));
    machine.reg.put(reg::CurrentUser, store::SettingsKey, "RestWhenAway", Dword(0));
    program->CreateForm(MainForm);
    EXPECT_TRUE(store::LoadOptions().RestWhenAway);
    EXPECT_TRUE(machine.win.messageBoxes.empty());

    program.reset(); // the exit saves the six settings as they were in force
    EXPECT_EQ(machine.reg.get(reg::CurrentUser, store::SettingsKey, "Interval"), Dword(3))
        << "the default, not the policy's";
    EXPECT_EQ(machine.reg.get(reg::CurrentUser, store::SettingsKey, "ShowTime"), Dword(20));
    EXPECT_EQ(machine.reg.get(reg::CurrentUser, store::SettingsKey, "RestWhenAway"), Dword(0));
    EXPECT_EQ(machine.reg.valueCount(reg::LocalMachine, store::PolicyKey), 3u);
    EXPECT_EQ(machine.reg.get(reg::LocalMachine, store::PolicyKey, "RestWhenAway"), Dword(1));
    EXPECT_FALSE(machine.reg.keyExists(reg::CurrentUser, store::PolicyKey));
}

class KeptOutOfCaptures : public SimTest, public testing::WithParamInterface<bool> {
  protected:
    // Every top-level window the program has now, and whether each is kept
    // out of captures.
    std::vector<std::pair<plat::WindowId, bool>> keptOut() const {
        std::vector<std::pair<plat::WindowId, bool>> windows;
        for (const plat::WindowId window : win.topLevelWindows())
            windows.emplace_back(window, win.find(window)->keptOutOfCaptures);
        return windows;
    }
    // Only the pop-up, and only with the switch on.
    std::vector<std::pair<plat::WindowId, bool>> expected() const {
        std::vector<std::pair<plat::WindowId, bool>> windows;
        for (const plat::WindowId window : win.topLevelWindows())
            windows.emplace_back(window, GetParam() && window == MainForm->Handle());
        return windows;
    }
};

TEST_P(KeptOutOfCaptures, ThePopupOnlyAndOnlyWithTheSwitchOnAlsoWhenItsWindowIsMadeAnew) {
    sim.reg.put(reg::CurrentUser, store::SettingsKey, "HideFromCapture", Dword(GetParam()));
    plat::WindowId first = 0;
    win.thenWait(500);
    win.then([&] {
        ASSERT_TRUE(MainForm->Visible());
        first = MainForm->Handle();
        EXPECT_EQ(keptOut(), expected());
    });
    win.thenWait(2000);
    win.then([&] { MainForm->Settings1->OnClick(MainForm->Settings1); });
    win.then([&] {
        ASSERT_NE(SettingsForm, nullptr);
        EXPECT_EQ(keptOut(), expected()) << "the dialog is not kept out";
        sim.ctl.press(plat::vk::Escape);
    });
    win.then([&] {
        // The preview centres the pop-up in a window made anew.
        ASSERT_TRUE(MainForm->Visible());
        EXPECT_NE(MainForm->Handle(), first);
        EXPECT_FALSE(win.windowExists(first));
        EXPECT_EQ(keptOut(), expected());
    });
    bool finished = false;
    win.then([&] { finished = true; });
    Blinkora();
    EXPECT_TRUE(finished);
}

INSTANTIATE_TEST_SUITE_P(Switch, KeptOutOfCaptures, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "On" : "Off";
                         });

} // namespace
