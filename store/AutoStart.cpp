#include "store/AutoStart.h"

#include "vcl/Registry.h"

#include <string>

namespace store {

namespace {

void ChangeRunEntry(bool on) {
    vcl::TRegistry Reg;
    Reg.SetRootKey(plat::reg::LocalMachine);
    // Not looked at: with no key open a write raises and a delete does nothing.
    Reg.OpenKey(RunKey);
    if (on) {
        // Quoted, so that a path with spaces names exactly the program file.
        Reg.WriteString(RunValue, '"' + plat::windows().moduleFileName() + '"');
        return;
    }
    if (Reg.DeleteValue(RunValue))
        return;
    // A user who may only read the machine-wide key cannot remove an entry
    // that an administrator made: Windows would go on starting the program.
    if (Reg.OpenKeyReadOnly(RunKey) && Reg.ValueExists(RunValue))
        throw vcl::ERegistryException(std::string("Failed to delete value '") + RunValue + "'");
}

} // namespace

void SetAutoStart(bool& applied, bool value) {
    if (value == applied)
        return;
    ChangeRunEntry(value);
    applied = value;
}

} // namespace store
