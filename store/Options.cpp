#include "store/Options.h"

#include "store/SettingsStore.h"
#include "vcl/Registry.h"

#include <array>
#include <optional>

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
        for (vcl::TRegistry& Reg : Keys)
            if (const std::optional<std::int32_t> value = Read(Reg, name))
                return value;
        return std::nullopt;
    }

  private:
    // A key that is missing or cannot be opened has no switch.
    static void Open(vcl::TRegistry& Reg, plat::RegKey root, const char* path) {
        Reg.SetRootKey(root);
        Reg.OpenKeyReadOnly(path);
    }

    static std::optional<std::int32_t> Read(vcl::TRegistry& Reg, const char* name) {
        if (!Reg.ValueExists(name))
            return std::nullopt;
        // A switch nobody can read is simply not there: it never stops the
        // start, nor does a bad policy value hide the user's own.
        try {
            return Reg.ReadInteger(name);
        } catch (const vcl::ERegistryException&) {
            return std::nullopt;
        }
    }

    std::array<vcl::TRegistry, 3> Keys;
};

// What a switch of each kind holds, from the number found first (none: set
// nowhere).
bool OnOff(std::optional<std::int32_t> found, std::int32_t, std::int32_t) {
    return found.value_or(0) != 0;
}

// A number or a choice outside its range, as if not set: no suspension
// that never ends, no choice the program does not know.
std::int32_t Within(std::optional<std::int32_t> found, std::int32_t least, std::int32_t most) {
    const std::int32_t number = found.value_or(0);
    return number >= least && number <= most ? number : 0;
}

} // namespace

Options LoadOptions() {
    SwitchKeys Keys;
    Options options;
#define SWITCH(Kind, Type, Name, Least, Most) options.Name = Kind(Keys.Number(#Name), Least, Most);
#include "store/Switches.inc"
#undef SWITCH
    return options;
}

} // namespace store
