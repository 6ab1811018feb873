#include "store/AutoStart.h"

#include "vcl/Registry.h"

#include <cstdint>
#include <span>
#include <string>

namespace store {

namespace {

// Where a scope's entry goes: its root, the view it is written in and the
// views it is removed from.
struct RunKeyViews {
    plat::RegKey root;
    std::uint32_t written;
    std::span<const std::uint32_t> removed;
};

// 64-bit Windows keeps a Run key in each view of HKLM\SOFTWARE and starts
// the entries of both, while the option (per user, in a key the views
// share) is the same for both builds: each build writes where a 64-bit
// program looks and removes from both. 32-bit Windows has one key for both.
constexpr std::uint32_t MachineViews[] = {plat::reg::View64, plat::reg::View32};
// The user's Run key is one key for both builds (WOW64 redirects no part
// of it): the program's own view.
constexpr std::uint32_t OwnView = 0;
constexpr std::uint32_t UserViews[] = {OwnView};

RunKeyViews ViewsOf(RunScope scope) {
    if (scope == RunScope::User)
        return {plat::reg::CurrentUser, OwnView, UserViews};
    return {plat::reg::LocalMachine, plat::reg::View64, MachineViews};
}

void WriteRunEntry(plat::RegKey root, std::uint32_t view) {
    vcl::TRegistry Reg(view);
    Reg.SetRootKey(root);
    // Not looked at: with no key open the write raises.
    Reg.OpenKey(RunKey);
    // Quoted, so that a path with spaces names exactly the program file.
    Reg.WriteString(RunValue, '"' + plat::windows().moduleFileName() + '"');
}

// Whether the entry is gone from view: deleted, or never there.
bool RemoveRunEntry(plat::RegKey root, std::uint32_t view) {
    vcl::TRegistry Reg(view);
    Reg.SetRootKey(root);
    // Not looked at: with no key open a delete does nothing.
    Reg.OpenKey(RunKey);
    if (Reg.DeleteValue(RunValue))
        return true;
    return !(Reg.OpenKeyReadOnly(RunKey) && Reg.ValueExists(RunValue));
}

void RemoveRunEntries(const RunKeyViews& where) {
    bool kept = false;
    for (const std::uint32_t view : where.removed)
        kept = !RemoveRunEntry(where.root, view) || kept;
    // A user who may only read the key (the machine-wide one, or one that a
    // policy protects) cannot remove an entry that is there: Windows would go
    // on starting the program.
    if (kept)
        throw vcl::ERegistryException(std::string("Failed to delete value '") + RunValue + "'");
}

} // namespace

void SetAutoStart(bool& applied, bool value, RunScope scope) {
    if (value == applied)
        return;
    const RunKeyViews where = ViewsOf(scope);
    if (value)
        WriteRunEntry(where.root, where.written);
    else
        RemoveRunEntries(where);
    applied = value;
}

} // namespace store
