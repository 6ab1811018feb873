// Starting with Windows through the user's own Run entry, for a user who
// may only read the machine-wide Run key.
#include "fixture.h"

#include "platform/registry.h"
#include "store/AutoStart.h"
#include "store/SettingsStore.h"
#include "ui/Settings.h"
#include "ui/Splash.h"
#include "vcl/Registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using plat::sim::Bitness;
using plat::sim::Dword;
using plat::sim::KeyAccess;
using plat::sim::SimRegistry;
using plat::sim::SimValue;
using plat::sim::Sz;
namespace reg = plat::reg;

const char* const Run32 = "Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";
const SimValue AdministratorsEntry = Sz("\"C:\\Program Files\\Blinkora\\Blinkora.exe\"");
// Where the installer puts the program for this user.
const std::string OwnProgram = "C:\\Users\\Ann\\AppData\\Local\\Programs\\Blinkora\\Blinkora.exe";
const SimValue OwnEntry = Sz('"' + OwnProgram + '"');

// An entry an administrator made, in a machine-wide Run key that this user
// may only read, in both views.
void RefuseTheMachinesKey(SimRegistry& r) {
    r.put(reg::LocalMachine, store::RunKey, store::RunValue, AdministratorsEntry);
    for (const char* key : {store::RunKey, Run32})
        r.restrict(reg::LocalMachine, key, KeyAccess::ReadOnly);
}

std::optional<SimValue> UserEntry(const SimRegistry& r) {
    return r.get(reg::CurrentUser, store::RunKey, store::RunValue);
}

TEST(UserRunEntry, FollowsTheFlagAndLeavesTheMachinesKeyAlone) {
    const struct {
        const char* what;
        Bitness bitness;
        bool applied, value;
        std::optional<SimValue> before;
        KeyAccess userKey;
        std::optional<SimValue> after;
        std::string error;
    } cases[] = {
        {"turned on, 64-bit", Bitness::Program64, false, true, std::nullopt, KeyAccess::Full,
         OwnEntry, ""},
        // One key for both builds: WOW64 redirects no part of it.
        {"turned on, 32-bit on 64-bit Windows", Bitness::Program32OnWindows64, false, true,
         std::nullopt, KeyAccess::Full, OwnEntry, ""},
        {"turned on replaces an old path", Bitness::Program64, false, true, Sz("\"D:\\old.exe\""),
         KeyAccess::Full, OwnEntry, ""},
        {"turned off removes it", Bitness::Program64, true, false, OwnEntry, KeyAccess::Full,
         std::nullopt, ""},
        {"turned off, 32-bit on 64-bit Windows", Bitness::Program32OnWindows64, true, false,
         OwnEntry, KeyAccess::Full, std::nullopt, ""},
        {"turned off with none there", Bitness::Program64, true, false, std::nullopt,
         KeyAccess::Full, std::nullopt, ""},
        {"unchanged on, none there", Bitness::Program64, true, true, std::nullopt, KeyAccess::Full,
         std::nullopt, ""},
        // A policy may protect the user's key as well.
        {"turned on, the user's key not writable", Bitness::Program64, false, true, std::nullopt,
         KeyAccess::ReadOnly, std::nullopt, "Failed to set data for 'Blinkora'"},
        {"turned off, the user's key not writable", Bitness::Program64, true, false, OwnEntry,
         KeyAccess::ReadOnly, OwnEntry, "Failed to delete value 'Blinkora'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::sim::SimPlatform platform;
        SimRegistry& r = platform.reg;
        r.bitness = c.bitness;
        platform.win.moduleFile = OwnProgram;
        RefuseTheMachinesKey(r);
        if (c.before)
            r.put(reg::CurrentUser, store::RunKey, store::RunValue, *c.before);
        r.restrict(reg::CurrentUser, store::RunKey, c.userKey);

        bool applied = c.applied;
        std::string error;
        try {
            store::SetAutoStart(applied, c.value, store::RunScope::User);
        } catch (const vcl::ERegistryException& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(applied, c.error.empty() ? c.value : c.applied);
        EXPECT_EQ(UserEntry(r), c.after);
        EXPECT_EQ(r.get(reg::LocalMachine, store::RunKey, store::RunValue), AdministratorsEntry);
        EXPECT_FALSE(r.keyExists(reg::LocalMachine, Run32));
        EXPECT_EQ(r.openHandles(), 0u);
    }
}

// The dialog's box, for a user who may not write the machine-wide key:
// with the switch on it starts and stops the program at the user's own
// logons and reports nothing; off, the machine's key is refused as ever.
class StartWithWindowsPerUser : public SimTest {
  protected:
    plat::sim::SimControls& ctl = sim.ctl;

    // The program started with the switch as given, by a user who may only
    // read the machine-wide Run key.
    void start(std::uint32_t perUser) {
        RefuseTheMachinesKey(sim.reg);
        sim.reg.put(reg::CurrentUser, store::SettingsKey, "AutoStartPerUser", Dword(perUser));
        app.CreateForm(MainForm);
        MainForm->Timer1->SetEnabled(false); // as the Settings command does
    }

    // Toggles the box and confirms. A dialog that a report keeps open is
    // closed with Escape; one left open otherwise ends as the user walks
    // away, which quits the program.
    void toggleAndConfirm(bool reported) {
        TSettingsForm* form = nullptr;
        vcl::CreateForm(MainForm, form);
        win.then([&] { ctl.click(form->CheckBox1->Handle()); });
        win.then([&] { ctl.pressAlt('o'); });
        if (reported)
            win.then([&] {
                EXPECT_TRUE(win.isWindowVisible(form->Handle()));
                ctl.press(plat::vk::Escape);
            });
        form->ShowModal();
        form->Free();
        EXPECT_FALSE(app.Terminated());
    }
};

TEST_F(StartWithWindowsPerUser, TickingWritesTheUsersEntryAndClearingRemovesItWithNoReport) {
    start(1);

    toggleAndConfirm(false);
    EXPECT_TRUE(MainForm->AutoStart());
    EXPECT_EQ(UserEntry(sim.reg), Sz("\"C:\\Program Files\\Blinkora\\Blinkora.exe\""));

    toggleAndConfirm(false);
    EXPECT_FALSE(MainForm->AutoStart());
    EXPECT_EQ(UserEntry(sim.reg), std::nullopt);
    // The administrator's entry is not the user's to remove.
    EXPECT_EQ(sim.reg.get(reg::LocalMachine, store::RunKey, store::RunValue), AdministratorsEntry);
    EXPECT_EQ(reports(), std::vector<std::string>{});
}

TEST_F(StartWithWindowsPerUser, WithTheSwitchOffTheMachinesKeyIsStillRefused) {
    start(0);

    toggleAndConfirm(true);
    EXPECT_FALSE(MainForm->AutoStart());
    EXPECT_EQ(reports(), std::vector<std::string>{"Failed to set data for 'Blinkora'"});
    EXPECT_FALSE(sim.reg.keyExists(reg::CurrentUser, store::RunKey));
}

} // namespace
