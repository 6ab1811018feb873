#include "reminder/Monitors.h"

#include <algorithm>

namespace reminder {

namespace {

// The monitor of another program's window in front; the cursor's when the
// program's own window, the desktop or the task bar is in front, or none.
plat::Monitor WhereUserWorks(const std::vector<plat::Monitor>& monitors,
                             const plat::Foreground& front, const plat::Monitor& underCursor) {
    if (front.window == 0 || front.ownProcess || front.shell)
        return underCursor;
    const auto its = std::find_if(monitors.begin(), monitors.end(), [&](const plat::Monitor& m) {
        return m.bounds == front.monitor;
    });
    return its != monitors.end() ? *its : underCursor;
}

} // namespace

std::vector<plat::Monitor> PopupMonitors(PopupMonitor choice,
                                         const std::vector<plat::Monitor>& monitors,
                                         const plat::Foreground& front,
                                         const plat::Monitor& underCursor) {
    switch (choice) {
    case PopupMonitor::WhereUserWorks:
        return {WhereUserWorks(monitors, front, underCursor)};
    case PopupMonitor::Every:
        if (!monitors.empty())
            return monitors;
        break;
    case PopupMonitor::Primary:
        break;
    }
    return {monitors.empty() ? underCursor : monitors.front()};
}

} // namespace reminder
