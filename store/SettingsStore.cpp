#include "store/SettingsStore.h"

#include "reminder/Reminder.h"
#include "vcl/Registry.h"

#include <algorithm>

namespace store {

namespace {

// A stored phase length outside the range would wedge the cycle.
std::int32_t Bounded(std::int32_t value) {
    return std::clamp(value, reminder::MinSetting, reminder::MaxSetting);
}

} // namespace

std::vector<vcl::Exception> LoadSettings(Settings& settings) {
    vcl::TRegistry Reg;
    // A key the user may read but not write still gives the stored settings.
    if (!Reg.OpenKey(SettingsKey))
        Reg.OpenKeyReadOnly(SettingsKey);

    // One bad value must not cost the others: each is read on its own, so the
    // save at exit writes back what was stored.
    std::vector<vcl::Exception> failures;
    const auto load = [&](const char* name, const auto& read) {
        if (!Reg.ValueExists(name))
            return;
        try {
            read(name);
        } catch (const vcl::Exception& e) {
            failures.push_back(e);
        }
    };
    load("Text", [&](const char* name) { settings.Text = Reg.ReadString(name); });
    load("Interval", [&](const char* name) { settings.Interval = Bounded(Reg.ReadInteger(name)); });
    load("ShowTime", [&](const char* name) { settings.ShowTime = Bounded(Reg.ReadInteger(name)); });
    load("AutoStart", [&](const char* name) { settings.AutoStart = Reg.ReadBool(name); });
    load("FGColour", [&](const char* name) {
        settings.TextColour = static_cast<vcl::TColor>(Reg.ReadInteger(name));
    });
    load("BGColour", [&](const char* name) {
        settings.WindowColour = static_cast<vcl::TColor>(Reg.ReadInteger(name));
    });
    return failures;
}

void SaveSettings(const Settings& settings) {
    vcl::TRegistry Reg;
    // Not looked at: with no key open the first write reports the failure.
    Reg.OpenKey(SettingsKey);
    Reg.WriteString("Text", settings.Text);
    Reg.WriteInteger("Interval", settings.Interval);
    Reg.WriteInteger("ShowTime", settings.ShowTime);
    Reg.WriteBool("AutoStart", settings.AutoStart);
    Reg.WriteInteger("FGColour", static_cast<std::int32_t>(settings.TextColour));
    Reg.WriteInteger("BGColour", static_cast<std::int32_t>(settings.WindowColour));
}

} // namespace store
