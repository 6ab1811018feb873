// What the registry object relies on from the registry: opening, the value
// layouts, and the failures of reads and writes. Passes on the simulation and
// on the real registry alike; works in a scratch key removed afterwards.
#include "backend.h"

#include "platform/messages.h"
#include "vcl/Registry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using plat::RegKey;
namespace reg = plat::reg;

const char* const Scratch = "Software\\Quillmere\\BlinkoraContract";

Bytes bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Text as the system keeps a string: UTF-16LE, here without a null of its own.
Bytes utf16(const std::u16string& text) {
    Bytes data;
    for (const char16_t unit : text)
        data.insert(data.end(),
                    {static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(unit >> 8)});
    return data;
}

// A REG_SZ as it is written: with its null.
Bytes sz(const std::u16string& text) {
    return utf16(text + u'\0');
}

// A text in four scripts, one character beyond 16 bits among them.
const char* const Scripts = "Rest Ω Отдохни 休息 👀";

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

class RegistryContract : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(registry.createKey(reg::CurrentUser, Scratch, reg::OptionNonVolatile,
                                     reg::AllAccess, raw),
                  reg::Success);
    }

    void TearDown() override {
        Reg.CloseKey();
        registry.closeKey(raw);
        contract::Inspect().deleteKey(reg::CurrentUser, Scratch, 0);
    }

    void put(const std::string& name, std::uint32_t type, const Bytes& data) {
        ASSERT_EQ(registry.setValue(raw, name, type, data), reg::Success);
    }

    // The value as stored: type and bytes.
    std::pair<std::uint32_t, Bytes> stored(const std::string& name) {
        plat::RegValueInfo info;
        Bytes data;
        EXPECT_EQ(registry.queryValue(raw, name, 1024, info, data), reg::Success) << name;
        return {info.type, data};
    }

    template <class F> std::string errorOf(F f) {
        try {
            f();
        } catch (const vcl::ERegistryException& e) {
            return e.Message();
        }
        return "no error";
    }

    std::unique_ptr<plat::Platform> platform = contract::MakePlatform();
    plat::Registry& registry = platform->registry();
    RegKey raw = 0;
    vcl::TRegistry Reg;
};

TEST_F(RegistryContract, OpeningKeys) {
    EXPECT_EQ(Reg.RootKey(), plat::reg::CurrentUser);
    EXPECT_EQ(Reg.CurrentKey(), 0u);
    EXPECT_TRUE(Reg.OpenKey(Scratch));
    EXPECT_NE(Reg.CurrentKey(), 0u);

    // A failed open keeps the key open before.
    const RegKey before = Reg.CurrentKey();
    EXPECT_FALSE(Reg.OpenKeyReadOnly("Software\\Quillmere\\BlinkoraContract\\Missing"));
    EXPECT_EQ(Reg.CurrentKey(), before);

    // A new root closes the open key.
    Reg.SetRootKey(plat::reg::LocalMachine);
    EXPECT_EQ(Reg.CurrentKey(), 0u);
    EXPECT_EQ(Reg.RootKey(), plat::reg::LocalMachine);

    RegKey key = 0;
    EXPECT_EQ(registry.openKey(reg::CurrentUser, "Software\\Quillmere\\BlinkoraContract\\Missing",
                               reg::ReadAccess, key),
              reg::FileNotFound);
}

TEST_F(RegistryContract, WritesStoreTheirLayouts) {
    ASSERT_TRUE(Reg.OpenKey(Scratch));
    const std::string longText(300, 'x');
    Reg.WriteString("Empty", "");
    Reg.WriteString("Text", "Blinkora!");
    Reg.WriteString("Long", longText);
    Reg.WriteInteger("Min", INT_MIN);
    Reg.WriteInteger("Colour", static_cast<std::int32_t>(0x8000000F));
    Reg.WriteBool("On", true);
    Reg.WriteBool("Off", false);

    const struct {
        const char* name;
        std::uint32_t type;
        Bytes data;
    } cases[] = {
        {"Empty", reg::Sz, {0, 0}},
        {"Text", reg::Sz, sz(u"Blinkora!")},
        {"Long", reg::Sz, sz(std::u16string(300, u'x'))},
        {"Min", reg::Dword, {0x00, 0x00, 0x00, 0x80}},
        {"Colour", reg::Dword, {0x0F, 0x00, 0x00, 0x80}},
        {"On", reg::Dword, {1, 0, 0, 0}},
        {"Off", reg::Dword, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stored(c.name), std::make_pair(c.type, c.data)) << c.name;

    // Writing again replaces the value and its type.
    Reg.WriteInteger("Text", 7);
    EXPECT_EQ(stored("Text"), std::make_pair(reg::Dword, Bytes{7, 0, 0, 0}));
    EXPECT_EQ(Reg.ReadString("Long"), longText);
}

// Text is kept in any script and read back as it was written.
TEST_F(RegistryContract, TextKeepsEveryScript) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"Empty", ""},
        {"Plain", "\"C:\\Program Files\\Blinkora\\Blinkora.exe\""},
        {"Greek and Cyrillic", "C:\\Users\\Σοφία Иванова\\Blinkora.exe"},
        {"Beyond 16 bits", "D:\\𝔅𝔩𝔦𝔫𝔨\\Blinkora.exe"},
        {"Ω Отдохни 休息", Scripts},
    };
    put("Greek and Cyrillic", reg::Dword, {1, 0, 0, 0}); // replaced, type and all
    ASSERT_TRUE(Reg.OpenKey(Scratch));
    for (const auto& c : cases) {
        Reg.WriteString(c.name, c.text);
        EXPECT_EQ(Reg.ReadString(c.name), c.text) << c.name;
        plat::RegValueInfo info;
        EXPECT_EQ(registry.queryValueInfo(raw, c.name, info), reg::Success) << c.name;
        EXPECT_EQ(info.type, reg::Sz) << c.name;
    }
    EXPECT_EQ(stored("Plain"),
              std::make_pair(reg::Sz, sz(u"\"C:\\Program Files\\Blinkora\\Blinkora.exe\"")));
    EXPECT_EQ(stored(cases[4].name), std::make_pair(reg::Sz, sz(u"Rest Ω Отдохни 休息 👀")));

    Reg.CloseKey();
    EXPECT_EQ(errorOf([&] { Reg.WriteString("Plain", "x"); }), "Failed to set data for 'Plain'");
    ASSERT_TRUE(Reg.OpenKeyReadOnly(Scratch));
    EXPECT_EQ(errorOf([&] { Reg.WriteString("Plain", "x"); }), "Failed to set data for 'Plain'");
    EXPECT_EQ(Reg.ReadString("Plain"), cases[1].text);
}

// What earlier versions wrote through the 8-bit calls, the system keeps as
// UTF-16: it reads back as they wrote it.
TEST_F(RegistryContract, TextWrittenThroughTheAnsiCodePageReadsTheSame) {
    const std::string kept = contract::WriteThroughAnsiCodePage(raw, "Text", "Café, Größe ½");
    EXPECT_EQ(kept.substr(0, 3), "Caf");
    ASSERT_TRUE(Reg.OpenKey(Scratch));
    EXPECT_EQ(Reg.ReadString("Text"), kept);
}

TEST_F(RegistryContract, ValueExistsWhateverTheTypeAndSize) {
    put("Empty", reg::Binary, {});
    put("Word", reg::Dword, {1, 0});
    ASSERT_TRUE(Reg.OpenKey(Scratch));
    EXPECT_TRUE(Reg.ValueExists("Empty"));
    EXPECT_TRUE(Reg.ValueExists("Word"));
    EXPECT_TRUE(Reg.ValueExists("WORD")); // names ignore case
    EXPECT_FALSE(Reg.ValueExists("Missing"));
}

TEST_F(RegistryContract, ReadingStrings) {
    const struct {
        const char* name;
        std::uint32_t type;
        Bytes data;
        std::string result; // the text, or the error
    } cases[] = {
        {"Sz", reg::Sz, sz(u"Rest"), "Rest"},
        {"Scripts", reg::Sz, utf16(u"Rest Ω Отдохни 休息 👀"), Scripts},
        {"Expand", reg::ExpandSz, sz(u"%TEMP%\\x"), "%TEMP%\\x"},
        {"Early", reg::Sz, sz(std::u16string(u"a\0b", 3)), "a"},
        {"OnlyZero", reg::Sz, {0, 0}, ""},
        {"HalfAUnit", reg::Sz, {'R', 0, 'e'}, "R"},
        {"NoData", reg::Binary, {}, ""},
        {"NoDataDword", reg::Dword, {}, ""},
        {"Dword", reg::Dword, {1, 0, 0, 0}, "Invalid data type for 'Dword'"},
        {"Binary", reg::Binary, bytes("ab"), "Invalid data type for 'Binary'"},
    };
    for (const auto& c : cases)
        put(c.name, c.type, c.data);
    ASSERT_TRUE(Reg.OpenKey(Scratch));
    for (const auto& c : cases) {
        std::string result;
        const std::string error = errorOf([&] { result = Reg.ReadString(c.name); });
        EXPECT_EQ(error == "no error" ? result : error, c.result) << c.name;
    }
    EXPECT_EQ(Reg.ReadString("Missing"), "");
}

TEST_F(RegistryContract, ReadingIntegers) {
    const struct {
        const char* name;
        std::uint32_t type;
        Bytes data;
        std::string result; // the number, or the error
    } cases[] = {
        {"Three", reg::Dword, {3, 0, 0, 0}, "3"},
        {"Negative", reg::Dword, {0xFF, 0xFF, 0xFF, 0xFF}, "-1"},
        {"Colour", reg::Dword, {0x0F, 0x00, 0x00, 0x80}, "-2147483633"},
        {"Short", reg::Dword, {1, 0}, "Invalid data type for 'Short'"},
        {"NoData", reg::Dword, {}, "Invalid data type for 'NoData'"},
        {"SzFits", reg::Sz, sz(u"a"), "Invalid data type for 'SzFits'"},
        {"SzLong", reg::Sz, sz(u"ab"), "Failed to get data for 'SzLong'"},
        {"Binary4", reg::Binary, {3, 0, 0, 0}, "Invalid data type for 'Binary4'"},
        {"Binary5", reg::Binary, {3, 0, 0, 0, 0}, "Failed to get data for 'Binary5'"},
        {"Dword8", reg::Dword, {3, 0, 0, 0, 0, 0, 0, 0}, "Failed to get data for 'Dword8'"},
    };
    for (const auto& c : cases)
        put(c.name, c.type, c.data);
    ASSERT_TRUE(Reg.OpenKey(Scratch));
    for (const auto& c : cases) {
        std::int32_t result = 0;
        const std::string error = errorOf([&] { result = Reg.ReadInteger(c.name); });
        EXPECT_EQ(error == "no error" ? std::to_string(result) : error, c.result) << c.name;
    }
    EXPECT_EQ(errorOf([&] { Reg.ReadInteger("Missing"); }), "Failed to get data for 'Missing'");
}

TEST_F(RegistryContract, BooleansAreAnyNonZeroNumber) {
    put("Two", reg::Dword, {2, 0, 0, 0});
    put("MinusOne", reg::Dword, {0xFF, 0xFF, 0xFF, 0xFF});
    put("Zero", reg::Dword, {0, 0, 0, 0});
    ASSERT_TRUE(Reg.OpenKey(Scratch));
    EXPECT_TRUE(Reg.ReadBool("Two"));
    EXPECT_TRUE(Reg.ReadBool("MinusOne"));
    EXPECT_FALSE(Reg.ReadBool("Zero"));
}

TEST_F(RegistryContract, DeletingValues) {
    put("Gone", reg::Sz, {0, 0});
    put("Kept", reg::Sz, {0, 0});
    ASSERT_TRUE(Reg.OpenKey(Scratch));
    EXPECT_TRUE(Reg.DeleteValue("Gone"));
    EXPECT_FALSE(Reg.ValueExists("Gone"));
    EXPECT_TRUE(Reg.ValueExists("Kept"));
    EXPECT_FALSE(Reg.DeleteValue("Gone"));
}

TEST_F(RegistryContract, WithNoKeyOpen) {
    put("Text", reg::Sz, sz(u"a"));
    EXPECT_FALSE(Reg.ValueExists("Text"));
    EXPECT_EQ(Reg.ReadString("Text"), "");
    EXPECT_EQ(errorOf([&] { Reg.ReadInteger("Interval"); }), "Failed to get data for 'Interval'");
    EXPECT_EQ(errorOf([&] { Reg.WriteString("Text", "x"); }), "Failed to set data for 'Text'");
    EXPECT_EQ(errorOf([&] { Reg.WriteBool("AutoStart", true); }),
              "Failed to set data for 'AutoStart'");
    EXPECT_FALSE(Reg.DeleteValue("Text"));

    // Closing leaves no key open, and closing again does nothing.
    ASSERT_TRUE(Reg.OpenKey(Scratch));
    Reg.CloseKey();
    Reg.CloseKey();
    EXPECT_EQ(Reg.CurrentKey(), 0u);
    EXPECT_FALSE(Reg.ValueExists("Text"));
}

TEST_F(RegistryContract, AKeyOpenedForReadingOnly) {
    put("Text", reg::Sz, sz(u"a"));
    ASSERT_TRUE(Reg.OpenKeyReadOnly(Scratch));
    EXPECT_EQ(Reg.ReadString("Text"), "a");
    EXPECT_EQ(errorOf([&] { Reg.WriteString("Text", "b"); }), "Failed to set data for 'Text'");
    EXPECT_FALSE(Reg.DeleteValue("Text"));
    EXPECT_EQ(stored("Text"), std::make_pair(reg::Sz, sz(u"a")));
}

TEST_F(RegistryContract, AValueLongerThanTheBufferGivesItsTypeAndSize) {
    put("Five", reg::Binary, {1, 2, 3, 4, 5});
    plat::RegValueInfo info;
    Bytes data;
    EXPECT_EQ(registry.queryValue(raw, "Five", 4, info, data), reg::MoreData);
    EXPECT_EQ(info.type, reg::Binary);
    EXPECT_EQ(info.size, 5u);
    EXPECT_EQ(registry.queryValueInfo(raw, "Missing", info), reg::FileNotFound);
}

} // namespace

// Counts the messages a registry watch posts.
struct ChangeCounter final : plat::WindowHandler {
    static constexpr std::uint32_t Changed = plat::msg::User + 5;
    int changes = 0;
    std::intptr_t handleMessage(plat::WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                std::intptr_t lParam) noexcept override {
        if (msg != Changed)
            return plat::windows().defWindowProc(window, msg, wParam, lParam);
        ++changes;
        return 0;
    }
    void waitFor(int count) {
        for (int i = 0; i < 500 && changes < count; ++i)
            contract::Pump(10);
    }
};

// Other programs' records, as the call detection reads and watches them:
// subkeys listed, and a change at any depth below a watched key posted once
// for each time it is watched.
TEST_F(RegistryContract, SubkeysAreListedAndAChangeBelowAWatchedKeyIsPosted) {
    const std::string records = std::string(Scratch) + "\\Records";
    const std::string desktop = records + "\\NonPackaged";
    const std::string program = desktop + "\\C:#Tools#talk.exe";
    for (const std::string& path : {program, records + "\\App"}) {
        RegKey key = 0;
        ASSERT_EQ(
            registry.createKey(reg::CurrentUser, path, reg::OptionNonVolatile, reg::AllAccess, key),
            reg::Success);
        registry.closeKey(key);
    }

    RegKey parent = 0;
    ASSERT_EQ(registry.openKey(reg::CurrentUser, records, reg::ReadAccess, parent), reg::Success);
    std::set<std::string> names;
    std::string name;
    std::uint32_t index = 0;
    for (; registry.enumSubKey(parent, index, name) == reg::Success; ++index)
        names.insert(upper(name));
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(names, (std::set<std::string>{"APP", "NONPACKAGED"}));
    // A subkey opens relative to its parent.
    RegKey child = 0;
    EXPECT_EQ(registry.openKey(parent, "NonPackaged\\C:#Tools#talk.exe", reg::AllAccess, child),
              reg::Success);
    registry.closeKey(parent);

    ChangeCounter counter;
    plat::WindowParams params;
    params.kind = plat::WindowKind::Hidden;
    params.className = "TContractWatch";
    const plat::WindowId window = platform->windows().createWindow(params, counter);
    const auto write = [&](std::uint8_t stop) {
        ASSERT_EQ(registry.setValue(child, "LastUsedTimeStop", reg::Qword, Bytes(8, stop)),
                  reg::Success);
    };
    std::uintptr_t watch = registry.watchTree(reg::CurrentUser, records, window, counter.Changed);
    ASSERT_NE(watch, 0u);
    write(0);
    counter.waitFor(1);
    EXPECT_EQ(counter.changes, 1);
    registry.unwatchTree(watch);

    watch = registry.watchTree(reg::CurrentUser, records, window, counter.Changed);
    write(1);
    counter.waitFor(2);
    EXPECT_EQ(counter.changes, 2);
    registry.unwatchTree(watch);
    EXPECT_EQ(registry.watchTree(reg::CurrentUser, records + "\\Missing", window, counter.Changed),
              0u);

    registry.closeKey(child);
    platform->windows().destroyWindow(window);
    for (const std::string& path : {program, desktop, records + "\\App", records})
        contract::Inspect().deleteKey(reg::CurrentUser, path, 0);
}

// The views of a machine-wide software key, in which the Run entry lives:
// on 64-bit Windows a value written in one view is not in the other, and
// no flag opens the program's own; 32-bit Windows ignores the flags.
TEST(RegistryViews, EachViewKeepsItsOwnValuesWhereWindowsHasTwo) {
    const std::unique_ptr<plat::Platform> platform = contract::MakePlatform();
    plat::Registry& registry = platform->registry();
    const std::string path = "Software\\Quillmere\\BlinkoraContractViews";
    const auto write = [&](std::uint32_t view, const std::string& text) {
        RegKey key = 0;
        ASSERT_EQ(registry.createKey(reg::LocalMachine, path, reg::OptionNonVolatile,
                                     reg::AllAccess | view, key),
                  reg::Success);
        EXPECT_EQ(registry.setStringValue(key, "View", text), reg::Success);
        registry.closeKey(key);
    };
    const auto read = [&](std::uint32_t view) {
        RegKey key = 0;
        if (registry.openKey(reg::LocalMachine, path, reg::ReadAccess | view, key) != reg::Success)
            return std::string("no key");
        plat::RegValueInfo info;
        std::string text = "no value";
        registry.queryString(key, "View", 64, info, text);
        registry.closeKey(key);
        return text;
    };

    write(reg::View32, "32-bit view");
    write(reg::View64, "64-bit view");
    if (contract::Windows64()) {
        EXPECT_EQ(read(reg::View32), "32-bit view");
        EXPECT_EQ(read(reg::View64), "64-bit view");
    } else {
        EXPECT_EQ(read(reg::View32), "64-bit view") << "one key for both";
    }
    EXPECT_EQ(read(0), read(contract::OwnView()));

    for (const std::uint32_t view : {reg::View32, reg::View64})
        contract::Inspect().deleteKey(reg::LocalMachine, path, view);
    EXPECT_EQ(read(reg::View32), "no key");
    EXPECT_EQ(read(reg::View64), "no key");
}
