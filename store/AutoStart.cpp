#include "store/AutoStart.h"

#include "vcl/Registry.h"

#include <cstdint>
#include <string>

namespace store {

namespace {

// 64-bit Windows keeps a Run key in each view of HKLM\SOFTWARE and starts
// the entries of both, while the option (per user, in a key the views
// share) is the same for both builds: each build writes where a 64-bit
// program looks and removes from both. 32-bit Windows has one key for both.
constexpr std::uint32_t EntryView = plat::reg::View64;
constexpr std::uint32_t Views[] = {plat::reg::View64, plat::reg::View32};

void WriteRunEntry() {
    vcl::TRegistry Reg(EntryView);
    Reg.SetRootKey(plat::reg::LocalMachine);
    // Not looked at: with no key open the write raises.
    Reg.OpenKey(RunKey);
    // Quoted, so that a path with spaces names exactly the program file.
    Reg.WriteString(RunValue, '"' + plat::windows().moduleFileName() + '"');
}

// Whether the entry is gone from view: deleted, or never there.
bool RemoveRunEntry(std::uint32_t view) {
    vcl::TRegistry Reg(view);
    Reg.SetRootKey(plat::reg::LocalMachine);
    // Not looked at: with no key open a delete does nothing.
    Reg.OpenKey(RunKey);
    if (Reg.DeleteValue(RunValue))
        return true;
    return !(Reg.OpenKeyReadOnly(RunKey) && Reg.ValueExists(RunValue));
}

void RemoveRunEntries() {
    bool kept = false;
    for (const std::uint32_t view : Views)
        kept = !RemoveRunEntry(view) || kept;
    // A user who may only read the machine-wide key cannot remove an entry
    // that an administrator made: Windows would go on starting the program.
    if (kept)
        throw vcl::ERegistryException(std::string("Failed to delete value '") + RunValue + "'");
}

} // namespace

void SetAutoStart(bool& applied, bool value) {
    if (value == applied)
        return;
    if (value)
        WriteRunEntry();
    else
        RemoveRunEntries();
    applied = value;
}

} // namespace store
