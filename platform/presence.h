// What the user is doing: the shell's notification state, the window in
// front, the last input, the session's lock, the machine's sleep and the
// display, the local time; what tells assistive technology that a window has
// come up, and a sound for the user.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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

// The local time of day, to the second, and the day of the week.
struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0; // 0 Monday to 6 Sunday
};

// The time so many seconds after a Monday's midnight.
inline ClockTime clockTimeOf(std::uint64_t seconds) {
    constexpr std::uint64_t Day = 24ULL * 60 * 60;
    const auto weekday = static_cast<int>(seconds / Day % 7);
    seconds %= Day;
    return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60), weekday};
}

// Whether msg::SessionChange comes to a window.
enum class SessionWatch {
    Watching,
    NotYet,     // the system's session services are still starting: ask again
    Unavailable // this system never sends it
};

// A display's state, under its Windows values.
enum class DisplayState { Off = 0, On = 1, Dimmed = 2 };

// Which display's changes are watched.
enum class DisplayNotice {
    // This session's own (a remote session's is the remote one), from
    // Windows 8.
    SessionDisplay,
    // The console's monitor, on or off: all that Windows 7 tells.
    MonitorPower
};

// The running Windows' version, to its build and service pack.
struct WindowsVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
    std::string servicePack; // empty when none
    bool operator==(const WindowsVersion&) const = default;
};

// A release of Windows by its major and minor numbers.
struct Release {
    int major = 0;
    int minor = 0;
};
inline constexpr Release Windows8{6, 2};

// Whether version is that release or a later one.
constexpr bool AtLeast(const WindowsVersion& version, Release release) {
    return version.major != release.major ? version.major > release.major
                                          : version.minor >= release.minor;
}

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

    // The Windows that runs the program, as it tells its own version.
    virtual WindowsVersion windowsVersion() = 0;

    // msg::PowerBroadcast with pbt::PowerSettingChange to window whenever
    // the display turns off, on or dims, and at once with its state now;
    // 0 when it cannot be watched. displayChange reads such a message's
    // lParam: nullopt for another setting.
    virtual std::uintptr_t watchDisplay(WindowId window, DisplayNotice notice) = 0;
    virtual void unwatchDisplay(std::uintptr_t watch) = 0;
    virtual std::optional<DisplayState> displayChange(std::intptr_t setting) = 0;

    // EVENT_SYSTEM_ALERT for window, which has just come up.
    virtual void raiseAlert(WindowId window) = 0;
    // SPI_GETSCREENREADER: a screen reader runs now.
    virtual bool screenReaderRunning() = 0;
    // UI Automation's notification that speaks window's text (from Windows
    // 10 1709), raised on a provider that window answers UI Automation with
    // from now until it is destroyed. Loads UI Automation's libraries.
    virtual void announce(WindowId window) = 0;

    // Plays a system sound by the name the Sound settings know it by (such
    // as "SystemAsterisk"), or else a .wav file by its path, without waiting
    // for it; nothing at all when neither can be found. The sound library
    // is loaded at the first call.
    virtual void playSound(const std::string& sound) = 0;
};

inline Presence& presence() {
    return current().presence();
}

} // namespace plat
