// Loads the settings from a simulated key whose six values have arbitrary
// types and bytes. The load must never crash, hang or trip a sanitizer;
// every value ends as the table of stored types says, any error being one
// of the registry's three messages for that value; and what is loaded
// saves and loads again unchanged.
//
// Input: one byte for the key's access (full, read-only, none), then for
// each value in the order of the key: a kind byte (0 missing, 1..6 a type,
// 7 a type in the next four bytes), a length byte and that many data bytes.
#include "platform/sim/sim.h"
#include "platform/sim/text.h"
#include "reminder/Reminder.h"
#include "store/SettingsStore.h"
#include "vcl/Forms.h"
#include "vcl/Registry.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace reg = plat::reg;
using plat::sim::KeyAccess;
using plat::sim::SimValue;

constexpr std::array<const char*, 6> Names = {"Text",      "Interval", "ShowTime",
                                              "AutoStart", "FGColour", "BGColour"};
constexpr std::uint32_t MultiSz = 7; // REG_MULTI_SZ
constexpr std::array<std::uint32_t, 6> Kinds = {reg::Sz, reg::ExpandSz, reg::Binary, reg::Dword,
                                                0,       MultiSz};

const store::Settings Defaults{"Blinkora!",
                               reminder::DefaultInterval,
                               reminder::DefaultShowTime,
                               reminder::DefaultAutoStart,
                               0x000000FF,
                               0x8000000F};

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::vector<std::uint8_t> bytes(std::size_t count) {
        count = std::min(count, size_ - pos_);
        std::vector<std::uint8_t> taken(data_ + pos_, data_ + pos_ + count);
        pos_ += count;
        return taken;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

std::optional<SimValue> ReadValue(Input& in) {
    const unsigned kind = in.byte() % 8;
    if (kind == 0)
        return std::nullopt;
    SimValue value;
    if (kind == 7) {
        for (int shift = 0; shift < 32; shift += 8)
            value.type |= static_cast<std::uint32_t>(in.byte()) << shift;
    } else {
        value.type = Kinds[kind - 1];
    }
    value.data = in.bytes(in.byte());
    return value;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

void Expect(bool holds, const std::string& what) {
    if (!holds)
        Fail(what);
}

std::string Message(const char* format, const char* name) {
    std::string text = format;
    text.replace(text.find("%s"), 2, name);
    return text;
}

// What loading one stored value gives: an error message, or the value to use.
struct Outcome {
    std::string error;
    std::optional<SimValue> value; // the value taken, when no error
};

Outcome Expected(std::size_t index, const SimValue& stored) {
    const char* name = Names[index];
    if (index == 0) {
        if (!stored.data.empty() && stored.type != reg::Sz && stored.type != reg::ExpandSz)
            return {Message("Invalid data type for '%s'", name), {}};
        return {{}, stored};
    }
    if (stored.data.size() > 4)
        return {Message("Failed to get data for '%s'", name), {}};
    if (stored.type != reg::Dword || stored.data.size() != 4)
        return {Message("Invalid data type for '%s'", name), {}};
    return {{}, stored};
}

std::int32_t Integer(const SimValue& value) {
    const auto& d = value.data;
    return static_cast<std::int32_t>(d[0] | d[1] << 8 | d[2] << 16 |
                                     static_cast<std::uint32_t>(d[3]) << 24);
}

std::int32_t Bounded(std::int32_t value) {
    return std::clamp(value, reminder::MinSetting, reminder::MaxSetting);
}

void Apply(store::Settings& s, std::size_t index, const SimValue& value) {
    switch (index) {
    case 0: {
        // UTF-16LE up to its first null; an odd last byte is half a unit.
        std::u16string units;
        for (std::size_t i = 0; i + 1 < value.data.size(); i += 2) {
            const auto unit = static_cast<char16_t>(value.data[i] | value.data[i + 1] << 8);
            if (unit == 0)
                break;
            units.push_back(unit);
        }
        s.Text = plat::sim::utf8FromUtf16(units);
        break;
    }
    case 1:
        s.Interval = Bounded(Integer(value));
        break;
    case 2:
        s.ShowTime = Bounded(Integer(value));
        break;
    case 3:
        s.AutoStart = Integer(value) != 0;
        break;
    case 4:
        s.TextColour = static_cast<vcl::TColor>(Integer(value));
        break;
    default:
        s.WindowColour = static_cast<vcl::TColor>(Integer(value));
        break;
    }
}

bool operator==(const store::Settings& a, const store::Settings& b) {
    return a.Text == b.Text && a.Interval == b.Interval && a.ShowTime == b.ShowTime &&
           a.AutoStart == b.AutoStart && a.TextColour == b.TextColour &&
           a.WindowColour == b.WindowColour;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::sim::SimPlatform sim;
    vcl::TApplication app;
    app.SetTitle("Blinkora");

    Input in(data, size);
    const auto access = static_cast<KeyAccess>(in.byte() % 3);
    std::array<std::optional<SimValue>, Names.size()> stored;
    for (std::size_t i = 0; i < Names.size(); ++i) {
        stored[i] = ReadValue(in);
        if (stored[i])
            sim.reg.put(reg::CurrentUser, store::SettingsKey, Names[i], *stored[i]);
    }
    sim.reg.restrict(reg::CurrentUser, store::SettingsKey, access);

    store::Settings loaded = Defaults;
    const std::vector<vcl::Exception> failures = store::LoadSettings(loaded);

    store::Settings expected = Defaults;
    std::vector<std::string> errors;
    for (std::size_t i = 0; i < Names.size() && access != KeyAccess::None; ++i) {
        if (!stored[i])
            continue;
        const Outcome outcome = Expected(i, *stored[i]);
        if (outcome.value)
            Apply(expected, i, *outcome.value);
        else
            errors.push_back(outcome.error);
    }
    Expect(loaded == expected, "the loaded settings differ from the stored values");
    Expect(failures.size() == errors.size(), "a different number of failures");
    for (std::size_t i = 0; i < errors.size() && i < failures.size(); ++i)
        Expect(failures[i].Message() == errors[i],
               "failure \"" + failures[i].Message() + "\" instead of \"" + errors[i] + '"');
    Expect(sim.win.messageBoxes.empty(), "the load reported for itself");
    for (std::size_t i = 0; i < Names.size(); ++i)
        Expect(sim.reg.get(reg::CurrentUser, store::SettingsKey, Names[i]) == stored[i],
               std::string("the load changed ") + Names[i]);
    Expect(sim.reg.openHandles() == 0, "a key handle left open by the load");

    // What was loaded is what the next run finds, or the save says why not.
    try {
        store::SaveSettings(loaded);
        Expect(access == KeyAccess::Full, "a save to a key that cannot be written");
    } catch (const vcl::ERegistryException& e) {
        Expect(access != KeyAccess::Full, "a save to a writable key failed: " + e.Message());
        Expect(e.Message() == "Failed to set data for 'Text'", "save failed with " + e.Message());
        return 0;
    }
    store::Settings again = Defaults;
    Expect(store::LoadSettings(again).empty(), "a failure after the save");
    Expect(again == loaded, "the saved settings load differently");
    Expect(sim.reg.openHandles() == 0, "a key handle left open by the save");
    return 0;
}
