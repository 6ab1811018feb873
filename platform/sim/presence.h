// The simulated user and screen: a test sets the shell's state, puts another
// program's window in front, and moves the last input; the program's own
// windows are in front otherwise. Hooks are called as the front changes.
// The session's and the display's changes come to the windows that asked,
// as the Windows of the version set tells them. A screen reader may run.
#pragma once

#include "platform/presence.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace plat::sim {

class SimWindows;

struct Alert {
    WindowId window;
    std::string caption; // the window's text when the alert was raised
    std::uint64_t time;  // on the virtual clock
};

class SimPresence final : public Presence {
  public:
    explicit SimPresence(SimWindows& windows);
    ~SimPresence() override;
    SimPresence(const SimPresence&) = delete;
    SimPresence& operator=(const SimPresence&) = delete;

    NotificationState notificationState() override { return state; }
    Foreground foreground() override;
    std::uint32_t tickCount() override;
    std::uint32_t lastInputTick() override { return lastInput; }
    // The clock reads midnightOffset into the day when the simulation starts.
    ClockTime localTime() override;
    std::uintptr_t hookForeground(std::function<void()> onChange) override;
    void unhookForeground(std::uintptr_t hook) override;
    SessionWatch watchSession(WindowId window) override;
    void unwatchSession(WindowId window) override;
    WindowsVersion windowsVersion() override { return version; }
    std::uintptr_t watchDisplay(WindowId window, DisplayNotice notice) override;
    void unwatchDisplay(std::uintptr_t watch) override;
    std::optional<DisplayState> displayChange(std::intptr_t setting) override;
    void raiseAlert(WindowId window) override;
    bool screenReaderRunning() override { return screenReader; }
    // As the backend does: the window answers msg::GetAccessibleObject for
    // objid::UiaRoot with its provider's key until it is destroyed.
    void announce(WindowId window) override;
    void playSound(const std::string& sound) override;

    // --- the test's side ---

    // Another program's window comes to the front, or (nullopt) goes.
    void bringToFront(std::optional<Foreground> other);
    // The user touches the mouse or keyboard now.
    void input();
    // The session changes (wts::*): posted to the windows that asked.
    void sessionChange(std::uintptr_t event);
    // The machine sleeps or wakes (pbt::*): posted to every top-level window.
    void power(std::uintptr_t event);
    // The machine sleeps so long: the top-level windows hear of the sleep
    // and then of the wake by a timer. The time of day and the tick count
    // move on meanwhile, while no timer counts.
    void sleep(std::uint64_t milliseconds);
    // The local time jumps by so much, as when the user sets the clock or
    // the time zone, or summer time begins or ends: msg::TimeChange to
    // every top-level window.
    void changeClock(std::int64_t milliseconds);
    // The user's display turns off, on or dims: in a session at the
    // console, the session's display and the console's monitor alike.
    // Posted to the windows that watch them.
    void display(DisplayState state);
    // The console's monitor alone, as while the user works in a Remote
    // Desktop session, whose own display stays as it is.
    void consoleDisplay(DisplayState state);
    std::size_t hookCount() const { return hooks_.size(); }
    std::size_t sessionWatchCount() const { return watched_.size(); }
    std::size_t displayWatchCount() const { return displayWatches_.size(); }
    // The windows that have a provider now.
    std::size_t providerCount() const;

    NotificationState state = NotificationState::AcceptsNotifications;
    std::uint32_t lastInput = 0;
    // The local time when the simulation starts: milliseconds after a
    // Monday's midnight.
    std::uint64_t midnightOffset = 0;
    std::vector<Alert> alerts;
    // What UI Automation's notification spoke.
    std::vector<Alert> notifications;
    struct Sound {
        std::string name;
        std::uint64_t time; // on the virtual clock
    };
    // What the program asked to play.
    std::vector<Sound> sounds;
    // 10.0 stands for Windows 10 from version 1709 on, and Windows 11.
    WindowsVersion version{10, 0, 19045, ""};
    bool screenReader = false;
    // The system's libraries that the program loaded after its start.
    std::set<std::string> loadedLibraries;
    // The session services start late: this many requests to watch the
    // session answer NotYet first; or the system never sends its changes.
    int sessionNotReadyFor = 0;
    bool sessionUnavailable = false;
    int sessionRequests = 0;

    // The key of a provider as the window answers it.
    static constexpr std::intptr_t ProviderKey = 0x5AFE;

  private:
    class ProvidingHandler;
    // What a display message points to.
    struct DisplaySetting {
        DisplayNotice notice;
        DisplayState state;
    };
    struct DisplayWatch {
        WindowId window;
        DisplayNotice notice;
    };

    void foregroundChanged();
    // Whether this version sends the notice at all.
    bool tells(DisplayNotice notice) const;
    DisplayState stateOf(DisplayNotice notice) const;
    void postDisplay(WindowId window, DisplayNotice notice);

    SimWindows& windows_;
    std::uint64_t slept_ = 0;
    std::optional<Foreground> other_;
    std::map<std::uintptr_t, std::function<void()>> hooks_;
    std::uintptr_t nextHook_ = 1;
    std::set<WindowId> watched_;
    DisplayState sessionDisplay_ = DisplayState::On;
    DisplayState consoleDisplay_ = DisplayState::On;
    std::map<std::uintptr_t, DisplayWatch> displayWatches_;
    std::uintptr_t nextDisplayWatch_ = 1;
    // What each display message points to, kept for the simulation's life.
    std::deque<DisplaySetting> displayChanges_;
    // Each announced window's, kept for the simulation's life.
    std::map<WindowId, std::unique_ptr<ProvidingHandler>> providers_;
};

} // namespace plat::sim
