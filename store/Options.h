// The two opt-in switches beside the six settings in the settings key. They
// are set by hand (reg add) and only read, so the save at exit, which writes
// the six, leaves them as they are.
#pragma once

#include "reminder/Moment.h"

namespace store {

// Missing, 0, or not a readable REG_DWORD: off.
reminder::Options LoadOptions();

} // namespace store
