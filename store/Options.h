// The opt-in switches beside the six settings in the settings key, one a
// row of the table of switches (store/switches.toml). They are set by hand
// (reg add), by the installer or by Group Policy, and only read, at start:
// the save at exit, which writes the six, leaves them as they are.
//
// A switch's value in the machine's policy key wins, then one in the user's
// policy key, then the user's own in the settings key. A policy covers the
// switches only, never the six settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace store {

// Where Group Policy puts a switch, under the local machine and under the
// current user alike.
inline constexpr const char* PolicyKey = "Software\\Policies\\Quillmere\\Blinkora";

// Each switch as the first of those keys that has a readable value of it
// says, a REG_DWORD or for a text a REG_SZ; a value that cannot be read
// counts as missing. An on/off switch is on when that is not 0; a number is
// taken within its row's range only. Set nowhere, or out of range: false, 0,
// the empty text, or for a time (where 0 is midnight) none.
struct Options {
#define SWITCH(Kind, Type, Name, Least, Most) Type Name{};
#include "store/Switches.inc"
#undef SWITCH
};

Options LoadOptions();

} // namespace store
