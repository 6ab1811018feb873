#include "store/Options.h"

#include "store/SettingsStore.h"
#include "vcl/Registry.h"

namespace store {

namespace {

bool SwitchedOn(vcl::TRegistry& Reg, const char* name) {
    if (!Reg.ValueExists(name))
        return false;
    // A switch nobody can read is simply off: it never stops the start.
    try {
        return Reg.ReadInteger(name) != 0;
    } catch (const vcl::ERegistryException&) {
        return false;
    }
}

} // namespace

reminder::Options LoadOptions() {
    vcl::TRegistry Reg;
    if (!Reg.OpenKeyReadOnly(SettingsKey))
        return {};
    return {SwitchedOn(Reg, "QuietFullScreen"), SwitchedOn(Reg, "RestWhenAway")};
}

} // namespace store
