// The settings key read at start and written at exit, and the Run entry.
#include "platform/messages.h"
#include "platform/sim/sim.h"
#include "store/AutoStart.h"
#include "store/SettingsStore.h"
#include "ui/Splash.h"
#include "vcl/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using plat::sim::KeyAccess;
using plat::sim::SimValue;
using plat::sim::Sz;
namespace reg = plat::reg;

SimValue Dword(std::uint32_t bits) {
    return {reg::Dword,
            {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
             static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)}};
}

// A REG_SZ of the given UTF-16 units and its null, byte by byte.
SimValue Utf16Sz(const std::u16string& units) {
    SimValue value{reg::Sz, {}};
    for (const char16_t unit : units + u'\0')
        value.data.insert(value.data.end(),
                          {static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(unit >> 8)});
    return value;
}

using Values = std::vector<std::pair<std::string, SimValue>>;

const store::Settings Defaults{"Blinkora!", 3, 20, false, 0x000000FF, 0x8000000F};

// The six values as the save lays them out.
Values Layout(const store::Settings& s) {
    return {{"Text", Sz(s.Text)},
            {"Interval", Dword(static_cast<std::uint32_t>(s.Interval))},
            {"ShowTime", Dword(static_cast<std::uint32_t>(s.ShowTime))},
            {"AutoStart", Dword(s.AutoStart ? 1 : 0)},
            {"FGColour", Dword(s.TextColour)},
            {"BGColour", Dword(s.WindowColour)}};
}

store::Settings With(store::Settings s, void (*change)(store::Settings&)) {
    change(s);
    return s;
}

std::string Describe(const store::Settings& s) {
    return '"' + s.Text + "\" " + std::to_string(s.Interval) + " " + std::to_string(s.ShowTime) +
           " " + std::to_string(s.AutoStart) + " " + std::to_string(s.TextColour) + " " +
           std::to_string(s.WindowColour);
}

// One run of the program on a simulated machine.
class Machine {
  public:
    void seed(const Values& values) {
        for (const auto& [name, value] : values)
            reg.put(reg::CurrentUser, store::SettingsKey, name, value);
    }
    std::optional<SimValue> stored(const std::string& name) const {
        return reg.get(reg::CurrentUser, store::SettingsKey, name);
    }
    void expectStored(const Values& values) const {
        for (const auto& [name, value] : values)
            EXPECT_EQ(stored(name), value) << name;
    }

    void start() {
        app.emplace();
        vcl::Application->SetTitle("Blinkora");
        app->CreateForm(MainForm);
    }
    // The program's end: the main form is destroyed and saves.
    void exit() { app->Shutdown(); }

    // The settings as the main form holds them.
    store::Settings held() const {
        EXPECT_EQ(MainForm->Label1->Color(), MainForm->Color());
        return {MainForm->Label1->Caption(),  MainForm->Interval().count(),
                MainForm->ShowTime().count(), MainForm->AutoStart(),
                MainForm->Label1->Font.Color, MainForm->Color()};
    }

    std::vector<std::string> reports() const {
        std::vector<std::string> texts;
        for (const auto& box : platform.win.messageBoxes) {
            EXPECT_EQ(box.caption, "Blinkora");
            EXPECT_EQ(box.flags, plat::mb::Ok | plat::mb::IconStop);
            texts.push_back(box.text);
        }
        return texts;
    }

    plat::sim::SimPlatform platform;
    plat::sim::SimRegistry& reg = platform.reg;
    std::optional<vcl::TApplication> app;
};

using Reports = std::vector<std::string>;

TEST(SettingsStore, FirstRunCreatesTheKeyEmptyAndFillsItAtExit) {
    Machine m;
    m.start();
    EXPECT_TRUE(m.reg.keyExists(reg::CurrentUser, store::SettingsKey));
    EXPECT_EQ(m.reg.valueCount(reg::CurrentUser, store::SettingsKey), 0u);
    EXPECT_EQ(Describe(m.held()), Describe(Defaults));

    m.exit();
    m.expectStored(Layout(Defaults));
    EXPECT_EQ(m.stored("Text"), Utf16Sz(u"Blinkora!"));
    EXPECT_EQ(m.stored("BGColour"), (SimValue{reg::Dword, {0x0F, 0x00, 0x00, 0x80}}));
    EXPECT_EQ(m.reg.valueCount(reg::CurrentUser, store::SettingsKey), 6u);
    EXPECT_EQ(m.reports(), Reports{});
    EXPECT_FALSE(m.reg.keyExists(reg::LocalMachine, store::RunKey));
    EXPECT_EQ(m.reg.openHandles(), 0u);
}

// What is stored is shown and written back at exit; values the program does
// not use are left alone, and the Run key is never touched.
TEST(SettingsStore, StoredValuesAreTakenAndWrittenBack) {
    const std::string longText(100, 'w');
    const struct {
        const char* what;
        Values seeds;
        store::Settings expected;
    } cases[] = {
        {"all six",
         Layout({"Rest", 7, 45, true, 0x00123456, 0x00FEDCBA}),
         {"Rest", 7, 45, true, 0x00123456, 0x00FEDCBA}},
        {"only some",
         {{"ShowTime", Dword(50)}, {"BGColour", Dword(0)}},
         With(Defaults, [](auto& s) { s.ShowTime = 50, s.WindowColour = 0; })},
        {"empty text", {{"Text", Sz("")}}, With(Defaults, [](auto& s) { s.Text = ""; })},
        {"text with no data",
         {{"Text", {reg::Dword, {}}}},
         With(Defaults, [](auto& s) { s.Text = ""; })},
        {"expandable text",
         {{"Text", Sz("%USERPROFILE%", reg::ExpandSz)}},
         With(Defaults, [](auto& s) { s.Text = "%USERPROFILE%"; })},
        {"long text",
         {{"Text", Sz(longText)}},
         With(Defaults, [](auto& s) { s.Text = std::string(100, 'w'); })},
        {"text in any script",
         {{"Text", Utf16Sz(u"Rest Ω Отдохни 休息 👀")}},
         With(Defaults, [](auto& s) { s.Text = "Rest Ω Отдохни 休息 👀"; })},
        // Earlier versions wrote through the ANSI code page, which the
        // system kept as UTF-16 all the same.
        {"text an earlier version wrote",
         {{"Text", Utf16Sz(u"Café – Pause")}},
         With(Defaults, [](auto& s) { s.Text = "Café – Pause"; })},
        {"AutoStart 2",
         {{"AutoStart", Dword(2)}},
         With(Defaults, [](auto& s) { s.AutoStart = true; })},
        {"AutoStart -1",
         {{"AutoStart", Dword(0xFFFFFFFF)}},
         With(Defaults, [](auto& s) { s.AutoStart = true; })},
        {"any colour pattern",
         {{"FGColour", Dword(0xDEADBEEF)}, {"BGColour", Dword(0x80000005)}},
         With(Defaults, [](auto& s) { s.TextColour = 0xDEADBEEF, s.WindowColour = 0x80000005; })},
        {"phases too short",
         {{"Interval", Dword(0)}, {"ShowTime", Dword(0xFFFFFFFB)}},
         With(Defaults, [](auto& s) { s.Interval = 1, s.ShowTime = 1; })},
        {"phases too long",
         {{"Interval", Dword(40000)}, {"ShowTime", Dword(0x7FFFFFFF)}},
         With(Defaults, [](auto& s) { s.Interval = 32767, s.ShowTime = 32767; })},
    };
    const Values unknown{{"Unknown", {reg::Binary, {1, 2, 3}}}, {"Note", Sz("kept")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.seed(c.seeds);
        m.seed(unknown);
        m.start();
        EXPECT_EQ(Describe(m.held()), Describe(c.expected));
        m.exit();
        m.expectStored(Layout(c.expected));
        m.expectStored(unknown);
        EXPECT_EQ(m.reports(), Reports{});
        EXPECT_FALSE(m.reg.keyExists(reg::LocalMachine, store::RunKey));
    }
}

// A value that cannot be read is reported once and keeps its default; the
// others are still read, so at exit only that value changes.
TEST(SettingsStore, ABadValueIsReportedAndKeepsItsDefault) {
    const store::Settings stored{"Rest", 7, 45, true, 0x00123456, 0x00FEDCBA};
    const struct {
        const char* name;
        SimValue bad;
        const char* report;
        void (*keepDefault)(store::Settings&);
    } cases[] = {
        {"Text", Dword(1), "Invalid data type for 'Text'", [](auto& s) { s.Text = "Blinkora!"; }},
        // Four bytes of UTF-16 with its null: one character.
        {"Interval", Sz("1"), "Invalid data type for 'Interval'", [](auto& s) { s.Interval = 3; }},
        {"Interval", Sz("12"), "Failed to get data for 'Interval'",
         [](auto& s) { s.Interval = 3; }},
        {"ShowTime",
         {reg::Binary, {1, 0, 0, 0}},
         "Invalid data type for 'ShowTime'",
         [](auto& s) { s.ShowTime = 20; }},
        {"AutoStart",
         {reg::Dword, {}},
         "Invalid data type for 'AutoStart'",
         [](auto& s) { s.AutoStart = false; }},
        {"FGColour",
         {reg::Dword, {1, 2}},
         "Invalid data type for 'FGColour'",
         [](auto& s) { s.TextColour = 0xFF; }},
        {"BGColour",
         {reg::Dword, {1, 2, 3, 4, 5}},
         "Failed to get data for 'BGColour'",
         [](auto& s) { s.WindowColour = 0x8000000F; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        Machine m;
        m.seed(Layout(stored));
        m.seed({{c.name, c.bad}});
        m.start();
        const store::Settings expected = With(stored, c.keepDefault);
        EXPECT_EQ(Describe(m.held()), Describe(expected));
        // Ends in a quote, so no full stop is added.
        EXPECT_EQ(m.reports(), Reports{c.report});
        EXPECT_EQ(m.reg.openHandles(), 0u);
        const auto& icons = m.platform.tray.icons();
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons.begin()->second.icon, vcl::Application->Icon.HandleOfSize(16))
            << "the tray icon has its picture";

        m.exit();
        m.expectStored(Layout(expected));
        EXPECT_EQ(m.reports().size(), 1u);
    }
}

TEST(SettingsStore, AKeyThatCanOnlyBeReadGivesItsValuesAndReportsTheSave) {
    const store::Settings stored{"Rest", 7, 45, true, 0x00123456, 0x00FEDCBA};
    Machine m;
    m.seed(Layout(stored));
    m.reg.restrict(reg::CurrentUser, store::SettingsKey, KeyAccess::ReadOnly);
    m.start();
    EXPECT_EQ(Describe(m.held()), Describe(stored));
    EXPECT_EQ(m.reports(), Reports{});

    MainForm->SetInterval(reminder::Minutes{9});
    m.exit();
    EXPECT_EQ(m.reports(), Reports{"Failed to set data for 'Text'"});
    m.expectStored(Layout(stored));
    EXPECT_EQ(m.reg.openHandles(), 0u);
}

TEST(SettingsStore, AKeyThatCannotBeOpenedGivesTheDefaultsAndReportsTheSave) {
    Machine m;
    m.seed(Layout({"Rest", 7, 45, true, 0x00123456, 0x00FEDCBA}));
    m.reg.restrict(reg::CurrentUser, store::SettingsKey, KeyAccess::None);
    m.start();
    EXPECT_EQ(Describe(m.held()), Describe(Defaults));
    EXPECT_EQ(m.reports(), Reports{});

    m.exit();
    EXPECT_EQ(m.reports(), Reports{"Failed to set data for 'Text'"});
    EXPECT_EQ(m.stored("Text"), Sz("Rest"));
}

const std::string Entry = "\"C:\\Program Files\\Blinkora\\Blinkora.exe\"";
// The entry as the program writes it: kept by the system as UTF-16.
const SimValue Written = Utf16Sz(u"\"C:\\Program Files\\Blinkora\\Blinkora.exe\"");
const std::string OtherProgram = "\"C:\\Tools\\other.exe\" /tray";

TEST(AutoStart, TheRunEntryFollowsChangesOfTheFlag) {
    const struct {
        const char* what;
        bool applied;
        bool value;
        std::optional<std::string> entryBefore;
        bool runKeyThere;
        KeyAccess runKey;
        bool touchesRegistry;
        std::optional<SimValue> entryAfter;
        std::string error;
        bool appliedAfter;
    } cases[] = {
        {"unchanged off, entry there", false, false, "\"D:\\old.exe\"", true, KeyAccess::Full,
         false, Sz("\"D:\\old.exe\""), "", false},
        {"unchanged on, no entry", true, true, std::nullopt, true, KeyAccess::Full, false,
         std::nullopt, "", true},
        {"turned on: the quoted path", false, true, std::nullopt, false, KeyAccess::Full, true,
         Written, "", true},
        {"turned on replaces an old path", false, true, "\"D:\\old.exe\"", true, KeyAccess::Full,
         true, Written, "", true},
        {"turned off removes the entry", true, false, Entry, true, KeyAccess::Full, true,
         std::nullopt, "", false},
        {"turned off with no entry", true, false, std::nullopt, true, KeyAccess::Full, true,
         std::nullopt, "", false},
        {"turned off with no Run key", true, false, std::nullopt, false, KeyAccess::Full, true,
         std::nullopt, "", false},
        {"turned on, Run key not writable", false, true, std::nullopt, true, KeyAccess::ReadOnly,
         true, std::nullopt, "Failed to set data for 'Blinkora'", false},
        // Windows goes on starting the program: the option stays on.
        {"turned off, Run key not writable", true, false, Entry, true, KeyAccess::ReadOnly, true,
         Sz(Entry), "Failed to delete value 'Blinkora'", true},
        {"turned off, Run key not writable, no entry", true, false, std::nullopt, true,
         KeyAccess::ReadOnly, true, std::nullopt, "", false},
        {"turned off, no Run key, none may be made", true, false, std::nullopt, false,
         KeyAccess::ReadOnly, true, std::nullopt, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::sim::SimPlatform platform;
        plat::sim::SimRegistry& r = platform.reg;
        if (c.runKeyThere)
            r.put(reg::LocalMachine, store::RunKey, "Other", Sz(OtherProgram));
        if (c.entryBefore)
            r.put(reg::LocalMachine, store::RunKey, store::RunValue, Sz(*c.entryBefore));
        r.restrict(reg::LocalMachine, store::RunKey, c.runKey);

        bool applied = c.applied;
        std::string error;
        try {
            store::SetAutoStart(applied, c.value);
        } catch (const vcl::ERegistryException& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(applied, c.appliedAfter);
        EXPECT_EQ(r.calls() != 0, c.touchesRegistry);
        EXPECT_EQ(r.get(reg::LocalMachine, store::RunKey, store::RunValue), c.entryAfter);
        if (c.runKeyThere) {
            EXPECT_EQ(r.get(reg::LocalMachine, store::RunKey, "Other"), Sz(OtherProgram));
        }
        EXPECT_EQ(r.openHandles(), 0u);
    }
}

// 64-bit Windows has a Run key in each view of HKLM\SOFTWARE and starts the
// entries of both. The option is one for both builds: a 64-bit copy may
// have to remove what a 32-bit one wrote, and the other way round.
const char* const Run32 = "Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";

TEST(AutoStart, TurningOffRemovesTheEntriesOfBothViewsInEitherBuild) {
    using plat::sim::Bitness;
    const Bitness Build64 = Bitness::Program64;
    const Bitness Build32 = Bitness::Program32OnWindows64;
    const char* const Run64 = store::RunKey;
    const std::string Kept = "Failed to delete value 'Blinkora'";
    const struct {
        const char* what;
        Bitness bitness;
        std::vector<const char*> entries; // the Run keys holding one
        const char* readOnly;             // a Run key the user may only read
        std::vector<const char*> kept;
        std::string error;
    } cases[] = {
        {"64-bit build, the 32-bit view's", Build64, {Run32}, nullptr, {}, ""},
        {"32-bit build, its own view's", Build32, {Run32}, nullptr, {}, ""},
        {"32-bit build, the 64-bit view's", Build32, {Run64}, nullptr, {}, ""},
        {"64-bit build, both", Build64, {Run64, Run32}, nullptr, {}, ""},
        {"32-bit build, both", Build32, {Run64, Run32}, nullptr, {}, ""},
        {"32-bit Windows, its one key", Bitness::Windows32, {Run64}, nullptr, {}, ""},
        // What can go goes; what stays is reported once and the option stays on.
        {"the 32-bit view's may not go", Build64, {Run64, Run32}, Run32, {Run32}, Kept},
        {"the 64-bit view's may not go", Build32, {Run64, Run32}, Run64, {Run64}, Kept},
        {"a read-only view without one", Build32, {Run64}, Run32, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::sim::SimPlatform platform;
        plat::sim::SimRegistry& r = platform.reg;
        r.bitness = c.bitness;
        for (const char* key : c.entries)
            r.put(reg::LocalMachine, key, store::RunValue, Sz(Entry));
        if (c.readOnly)
            r.restrict(reg::LocalMachine, c.readOnly, KeyAccess::ReadOnly);

        bool applied = true;
        std::string error;
        try {
            store::SetAutoStart(applied, false);
        } catch (const vcl::ERegistryException& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(applied, !c.error.empty());
        for (const char* key : {Run64, Run32}) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), key) != c.kept.end();
            EXPECT_EQ(r.get(reg::LocalMachine, key, store::RunValue).has_value(), kept) << key;
        }
        EXPECT_EQ(r.openHandles(), 0u);
    }
}

// One entry, where a 64-bit program looks, whichever build writes it.
TEST(AutoStart, TurningOnWritesTheEntryOfThe64BitViewInEitherBuild) {
    using plat::sim::Bitness;
    for (const Bitness bitness :
         {Bitness::Program64, Bitness::Program32OnWindows64, Bitness::Windows32}) {
        SCOPED_TRACE(static_cast<int>(bitness));
        plat::sim::SimPlatform platform;
        platform.reg.bitness = bitness;
        bool applied = false;
        store::SetAutoStart(applied, true);
        EXPECT_TRUE(applied);
        EXPECT_EQ(platform.reg.get(reg::LocalMachine, store::RunKey, store::RunValue), Written);
        EXPECT_FALSE(platform.reg.get(reg::LocalMachine, Run32, store::RunValue));
    }
}

// A user name in another script is in every path under the user's profile,
// where the installer puts the program: the entry must still name the file.
TEST(AutoStart, TheEntryNamesTheProgramInAnyScript) {
    const struct {
        const char* what;
        std::string path; // as the seam gives it, in UTF-8
        std::u16string entry;
    } cases[] = {
        {"Greek and Cyrillic",
         "C:\\Users\\Σοφία Иванова\\AppData\\Local\\Programs\\Blinkora\\Blinkora.exe",
         u"\"C:\\Users\\Σοφία Иванова\\AppData\\Local\\Programs\\Blinkora\\Blinkora.exe\""},
        {"beyond the first 65536 characters", "D:\\𝔅𝔩𝔦𝔫𝔨\\Blinkora.exe",
         u"\"D:\\𝔅𝔩𝔦𝔫𝔨\\Blinkora.exe\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::sim::SimPlatform platform;
        platform.win.moduleFile = c.path;
        bool applied = false;
        store::SetAutoStart(applied, true);
        EXPECT_TRUE(applied);
        EXPECT_EQ(platform.reg.get(reg::LocalMachine, store::RunKey, store::RunValue),
                  Utf16Sz(c.entry));
    }
}

} // namespace
