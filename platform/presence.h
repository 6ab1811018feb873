// What the user is doing: the shell's notification state, the window in
// front, the last input, the session's lock and the machine's sleep; and the
// alert that tells assistive technology a window has come up.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace plat {

// The shell's answers, under their Windows values.
enum class NotificationState {
    NotPresent = 1, // screen saver, locked or another user's session
    Busy = 2,       // a full-screen application
    RunningD3DFullScreen = 3,
    PresentationMode = 4,
    AcceptsNotifications = 5,
    QuietTime = 6,
    App = 7
};

// The window in front, as far as covering the screen goes.
struct Foreground {
    WindowId window = 0;
    bool ownProcess = false; // one of this program's windows
    bool shell = false;      // the desktop or the shell's own window
    Rect bounds;             // outer bounds, screen coordinates
    Rect monitor;            // the whole monitor it is on
    bool maximised = false;  // its frame may reach past the monitor's edges
    bool captioned = false;  // it has a title bar
};

// The local time of day, to the second.
struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The time of day so many seconds after a midnight.
inline ClockTime clockTimeOf(std::uint64_t seconds) {
    constexpr std::uint64_t Day = 24ULL * 60 * 60;
    seconds %= Day;
    return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
}

// Whether msg::SessionChange comes to a window.
enum class SessionWatch {
    Watching,
    NotYet,     // the system's session services are still starting: ask again
    Unavailable // this system never sends it
};

// The console display's state, under its Windows values.
enum class DisplayState { Off = 0, On = 1, Dimmed = 2 };

class Presence {
  public:
    virtual ~Presence() = default;

    // The shell's state; AcceptsNotifications when the shell cannot say.
    virtual NotificationState notificationState() = 0;
    virtual Foreground foreground() = 0;
    // Milliseconds since the system started, and at the last user input;
    // both wrap round every 49.7 days.
    virtual std::uint32_t tickCount() = 0;
    virtual std::uint32_t lastInputTick() = 0;
    // GetLocalTime.
    virtual ClockTime localTime() = 0;

    // Calls onChange from this thread's message loop whenever another window
    // comes to the front, until unhooked; 0 when no hook could be set.
    virtual std::uintptr_t hookForeground(std::function<void()> onChange) = 0;
    virtual void unhookForeground(std::uintptr_t hook) = 0;

    // msg::SessionChange to window for this session; unwatched only once
    // Watching.
    virtual SessionWatch watchSession(WindowId window) = 0;
    virtual void unwatchSession(WindowId window) = 0;

    // msg::PowerBroadcast with pbt::PowerSettingChange to window whenever
    // the console display turns off, on or dims; 0 when it cannot be
    // watched. displayChange reads such a message's lParam: nullopt for
    // another setting.
    virtual std::uintptr_t watchDisplay(WindowId window) = 0;
    virtual void unwatchDisplay(std::uintptr_t watch) = 0;
    virtual std::optional<DisplayState> displayChange(std::intptr_t setting) = 0;

    // EVENT_SYSTEM_ALERT for window, which has just come up.
    virtual void raiseAlert(WindowId window) = 0;
};

inline Presence& presence() {
    return current().presence();
}

} // namespace plat
