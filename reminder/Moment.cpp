#include "reminder/Moment.h"

#include "reminder/Calls.h"

namespace reminder {

namespace {

bool Covers(const plat::Rect& window, const plat::Rect& monitor) {
    return window.left <= monitor.left && window.top <= monitor.top &&
           window.left + window.width >= monitor.left + monitor.width &&
           window.top + window.height >= monitor.top + monitor.height;
}

} // namespace

bool WantsQuiet(plat::NotificationState state, const plat::Foreground& front) {
    switch (state) {
    case plat::NotificationState::Busy:
    case plat::NotificationState::RunningD3DFullScreen:
    case plat::NotificationState::PresentationMode:
        return true;
    default:
        break;
    }
    // A maximised window's frame reaches past its monitor's edges, and
    // covers it where no task bar shows: only a window without a title bar,
    // sized to the monitor, is full screen.
    return front.window != 0 && !front.ownProcess && !front.shell && !front.maximised &&
           !front.captioned && front.monitor.width > 0 && Covers(front.bounds, front.monitor);
}

bool AwayFor(std::uint32_t idleMilliseconds, std::uint32_t hiddenPhase) {
    return hiddenPhase != 0 && idleMilliseconds >= hiddenPhase;
}

bool Skipped(const MomentSwitches& switches, std::uint32_t hiddenPhase) {
    plat::Presence& presence = plat::presence();
    // Unsigned difference: right across the tick count's wrap.
    return switches.RestWhenAway &&
           AwayFor(presence.tickCount() - presence.lastInputTick(), hiddenPhase);
}

Quiet WhyQuiet(const MomentSwitches& switches) {
    plat::Presence& presence = plat::presence();
    if (switches.QuietFullScreen && WantsQuiet(presence.notificationState(), presence.foreground()))
        return Quiet::FullScreen;
    if (switches.QuietInCalls && InCall())
        return Quiet::Call;
    return Quiet::None;
}

} // namespace reminder
