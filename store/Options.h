// The opt-in switches beside the six settings in the settings key. They are
// set by hand (reg add) or by Group Policy, and only read, at start: the
// save at exit, which writes the six, leaves them as they are.
//
// A switch's value in the machine's policy key wins, then one in the user's
// policy key, then the user's own in the settings key. A policy covers the
// switches only, never the six settings.
#pragma once

#include "reminder/Moment.h"

namespace store {

// Where Group Policy puts a switch, under the local machine and under the
// current user alike.
inline constexpr const char* PolicyKey = "Software\\Policies\\Quillmere\\Blinkora";

// A switch is on when the first of those keys that has a readable REG_DWORD
// of it says not 0; a value that cannot be read counts as missing. None:
// off.
// SuspendMinutes is the first readable number, taken in 1 to 1440 (a day)
// only.
inline constexpr std::int32_t MaxSuspendMinutes = 1440;
reminder::Options LoadOptions();

} // namespace store
