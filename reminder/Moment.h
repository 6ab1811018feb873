// Whether a reminder that falls due may show now: held while the user is
// absorbed in something full screen or in a call, skipped when the user has
// been away. Each is opt-in; with all off every reminder shows, as always.
#pragma once

#include "platform/presence.h"
#include "reminder/WorkHours.h"

#include <cstdint>
#include <optional>

namespace reminder {

// The switches the moment follows (store reads them with the others).
struct MomentSwitches {
    bool QuietFullScreen = false;
    bool QuietInCalls = false;
    bool RestWhenAway = false;
    std::optional<WorkHours> Hours; // none: reminders at any time
};

enum class Due {
    Show,
    Hold, // until the moment ends
    Skip  // the user was away: a fresh interval instead
};

// What holds a due reminder.
enum class Quiet { None, FullScreen, Call };

// The shell asks not to disturb, or another program's window covers its
// whole monitor (the desktop and the shell's own windows do not count, nor
// a maximised window or one with a title bar).
bool WantsQuiet(plat::NotificationState state, const plat::Foreground& front);
// No input for at least one whole hidden phase.
bool AwayFor(std::uint32_t idleMilliseconds, std::uint32_t hiddenPhase);
// Each asks the system only what the switches in force need.
// A reminder due now is skipped: no input for a whole hidden phase.
bool Skipped(const MomentSwitches& switches, std::uint32_t hiddenPhase);
// What would hold a reminder due now; full screen first.
Quiet WhyQuiet(const MomentSwitches& switches);

} // namespace reminder
