// The switches read at start and left as they are by the save at exit.
#include "fixture.h"

#include "store/Options.h"
#include "store/SettingsStore.h"
#include "ui/Splash.h"

#include <cstdint>
#include <optional>
#include <string>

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

TEST(StoredSwitches, ATimeMayBeMidnightDaysAreABitADayAndATextIsAString) {
    const std::optional<SimValue> none;
    const SimValue text = plat::sim::Sz("SystemAsterisk");
    const struct {
        const char* what;
        std::optional<SimValue> value;
        std::optional<std::int32_t> start; // WorkHoursStart
        std::int32_t days;                 // WorkDays
        std::string sound;                 // Sound
    } cases[] = {
        {"not set", none, std::nullopt, 0, ""},
        {"0: midnight, no day, the empty text", Dword(0), 0, 0, ""},
        {"the last of each", Dword(1439), 1439, 0, ""},
        {"past a day's minutes and the days' bits", Dword(1440), std::nullopt, 0, ""},
        {"all days", Dword(127), 127, 127, ""},
        {"no such day", Dword(128), 128, 0, ""},
        {"negative", Dword(0xFFFFFFFF), std::nullopt, 0, ""},
        {"a text", text, std::nullopt, 0, "SystemAsterisk"},
    };
    for (const auto& c : cases) {
        plat::sim::SimPlatform machine;
        vcl::TApplication program;
        if (c.value)
            for (const char* name : {"WorkHoursStart", "WorkDays", "Sound"})
                machine.reg.put(reg::CurrentUser, store::SettingsKey, name, *c.value);
        const store::Options options = store::LoadOptions();
        EXPECT_EQ(options.WorkHoursStart, c.start) << c.what;
        EXPECT_EQ(options.WorkDays, c.days) << c.what;
        EXPECT_EQ(options.Sound, c.sound) << c.what;
        EXPECT_TRUE(machine.win.messageBoxes.empty());
    }
}

TEST(StoredSwitches, ATextInAPolicyWinsAsANumberDoes) {
    const std::optional<SimValue> none;
    const struct {
        const char* what;
        std::optional<SimValue> machinePolicy, userPolicy, own;
        std::string sound;
    } cases[] = {
        {"the user's own", none, none, plat::sim::Sz("C:\\Media\\ding.wav"), "C:\\Media\\ding.wav"},
        {"the user's policy", none, plat::sim::Sz("SystemHand"), plat::sim::Sz("x.wav"),
         "SystemHand"},
        {"the machine's policy, empty: silent", plat::sim::Sz(""), plat::sim::Sz("SystemHand"),
         plat::sim::Sz("x.wav"), ""},
        {"a number in a policy is passed over", Dword(1), none, plat::sim::Sz("x.wav"), "x.wav"},
    };
    for (const auto& c : cases) {
        plat::sim::SimPlatform machine;
        vcl::TApplication program;
        const auto put = [&](plat::RegKey root, const char* key, const std::optional<SimValue>& v) {
            if (v)
                machine.reg.put(root, key, "Sound", *v);
        };
        put(reg::LocalMachine, store::PolicyKey, c.machinePolicy);
        put(reg::CurrentUser, store::PolicyKey, c.userPolicy);
        put(reg::CurrentUser, store::SettingsKey, c.own);
        EXPECT_EQ(store::LoadOptions().Sound, c.sound) << c.what;
    }
}

} // namespace
