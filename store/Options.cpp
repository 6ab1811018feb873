#include "store/Options.h"

#include "store/SettingsStore.h"
#include "vcl/Registry.h"

#include <array>
#include <optional>
#include <string>

namespace store {

namespace {

// The keys a switch is looked for in, the one that wins first. The policy
// keys are shared by 32- and 64-bit programs on 64-bit Windows, so both
// builds read the same ones.
class SwitchKeys {
  public:
    SwitchKeys() {
        Open(Keys[0], plat::reg::LocalMachine, PolicyKey);
        Open(Keys[1], plat::reg::CurrentUser, PolicyKey);
        Open(Keys[2], plat::reg::CurrentUser, SettingsKey);
    }

    std::optional<std::int32_t> Number(const char* name) {
        return First(name, &vcl::TRegistry::ReadInteger);
    }
    std::optional<std::string> Text(const char* name) {
        return First(name, &vcl::TRegistry::ReadString);
    }

  private:
    template <class T> using Reader = T (vcl::TRegistry::*)(const std::string&);

    template <class T> std::optional<T> First(const char* name, Reader<T> read) {
        for (vcl::TRegistry& Reg : Keys)
            if (std::optional<T> value = Read(Reg, name, read))
                return value;
        return std::nullopt;
    }

    // A key that is missing or cannot be opened has no switch.
    static void Open(vcl::TRegistry& Reg, plat::RegKey root, const char* path) {
        Reg.SetRootKey(root);
        Reg.OpenKeyReadOnly(path);
    }

    template <class T>
    static std::optional<T> Read(vcl::TRegistry& Reg, const char* name, Reader<T> read) {
        if (!Reg.ValueExists(name))
            return std::nullopt;
        // A switch nobody can read is simply not there: it never stops the
        // start, nor does a bad policy value hide the user's own.
        try {
            return (Reg.*read)(name);
        } catch (const vcl::ERegistryException&) {
            return std::nullopt;
        }
    }

    std::array<vcl::TRegistry, 3> Keys;
};

// What a switch of each kind holds, from the value found first.
bool OnOff(SwitchKeys& keys, const char* name, std::int32_t, std::int32_t) {
    return keys.Number(name).value_or(0) != 0;
}

// A time may be midnight, 0: one outside its range is none, as one not set.
std::optional<std::int32_t> Time(SwitchKeys& keys, const char* name, std::int32_t least,
                                 std::int32_t most) {
    const std::optional<std::int32_t> time = keys.Number(name);
    return time && *time >= least && *time <= most ? time : std::nullopt;
}

// A number or a choice outside its range, as if not set: no suspension
// that never ends, no choice the program does not know.
std::int32_t Within(SwitchKeys& keys, const char* name, std::int32_t least, std::int32_t most) {
    const std::int32_t number = keys.Number(name).value_or(0);
    return number >= least && number <= most ? number : 0;
}

std::string Text(SwitchKeys& keys, const char* name, std::int32_t, std::int32_t) {
    return keys.Text(name).value_or("");
}

} // namespace

Options LoadOptions() {
    SwitchKeys Keys;
    Options options;
#define SWITCH(Kind, Type, Name, Least, Most) options.Name = Kind(Keys, #Name, Least, Most);
#include "store/Switches.inc"
#undef SWITCH
    return options;
}

} // namespace store
