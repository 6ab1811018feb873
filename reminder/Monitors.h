// Which monitors a reminder shows on, from the PopupMonitor switch, the
// monitors there are and where the user works.
#pragma once

#include "platform/presence.h"

#include <cstdint>
#include <vector>

namespace reminder {

// The switch's values.
enum class PopupMonitor : std::int32_t {
    Primary = 0,        // as the program has always shown it
    WhereUserWorks = 1, // the monitor of the window in front, else the cursor's
    Every = 2           // one on each
};

// The monitors to show on, the one the pop-up itself goes to first. front
// is the window in front; underCursor the monitor the mouse pointer is on.
std::vector<plat::Monitor> PopupMonitors(PopupMonitor choice,
                                         const std::vector<plat::Monitor>& monitors,
                                         const plat::Foreground& front,
                                         const plat::Monitor& underCursor);

} // namespace reminder
