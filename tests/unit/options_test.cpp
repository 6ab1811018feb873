// The switches read at start and left as they are by the save at exit.
#include "fixture.h"

#include "store/Options.h"
#include "store/SettingsStore.h"
#include "ui/Splash.h"

#include <optional>

namespace {

using plat::sim::Dword;
using plat::sim::SimValue;
namespace reg = plat::reg;

TEST(StoredSwitches, TheTwoSwitchesAreReadAtStartAndLeftAsTheyAreByTheSave) {
    const SimValue text{reg::Sz, {'o', 'n', 0}};
    const struct {
        std::optional<SimValue> quiet, rest;
        bool quietOn, restOn;
    } cases[] = {
        {std::nullopt, std::nullopt, false, false},
        {Dword(1), Dword(0), true, false},
        {Dword(0), Dword(7), false, true},
        {text, Dword(1), false, true}, // unreadable: off, and no report
    };
    for (const auto& c : cases) {
        plat::sim::SimPlatform machine;
        std::optional<vcl::TApplication> program(std::in_place);
        const auto put = [&](const char* name, const std::optional<SimValue>& value) {
            if (value)
                machine.reg.put(reg::CurrentUser, store::SettingsKey, name, *value);
        };
        put("QuietFullScreen", c.quiet);
        put("RestWhenAway", c.rest);
        program->CreateForm(MainForm);
        EXPECT_EQ(store::LoadOptions().QuietFullScreen, c.quietOn);
        EXPECT_EQ(store::LoadOptions().RestWhenAway, c.restOn);
        EXPECT_TRUE(machine.win.messageBoxes.empty());

        program.reset(); // the exit saves the six values
        EXPECT_EQ(machine.reg.get(reg::CurrentUser, store::SettingsKey, "QuietFullScreen"),
                  c.quiet);
        EXPECT_EQ(machine.reg.get(reg::CurrentUser, store::SettingsKey, "RestWhenAway"), c.rest);
        EXPECT_TRUE(machine.reg.get(reg::CurrentUser, store::SettingsKey, "Interval"));
    }
}

} // namespace
