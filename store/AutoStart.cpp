#include "store/AutoStart.h"

#include "vcl/Registry.h"

namespace store {

namespace {

void ChangeRunEntry(bool on) {
    vcl::TRegistry Reg;
    Reg.SetRootKey(plat::reg::LocalMachine);
    // Not looked at: with no key open a write raises and a delete does nothing.
    Reg.OpenKey(RunKey);
    if (on)
        // Quoted, so that a path with spaces names exactly the program file.
        Reg.WriteString(RunValue, '"' + plat::windows().moduleFileName() + '"');
    else
        Reg.DeleteValue(RunValue);
}

} // namespace

void SetAutoStart(bool& applied, bool value) {
    if (value == applied)
        return;
    ChangeRunEntry(value);
    applied = value;
}

} // namespace store
