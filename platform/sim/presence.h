// The simulated user and screen: a test sets the shell's state, puts another
// program's window in front, and moves the last input; the program's own
// windows are in front otherwise. Hooks are called as the front changes.
// The session's and the display's changes come to the windows that asked.
#pragma once

#include "platform/presence.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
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
    std::uintptr_t watchDisplay(WindowId window) override;
    void unwatchDisplay(std::uintptr_t watch) override;
    std::optional<DisplayState> displayChange(std::intptr_t setting) override;
    void raiseAlert(WindowId window) override;

    // --- the test's side ---

    // Another program's window comes to the front, or (nullopt) goes.
    void bringToFront(std::optional<Foreground> other);
    // The user touches the mouse or keyboard now.
    void input();
    // The session changes (wts::*): posted to the windows that asked.
    void sessionChange(std::uintptr_t event);
    // The machine sleeps or wakes (pbt::*): posted to every top-level window.
    void power(std::uintptr_t event);
    // The console display turns off, on or dims: posted to the windows that
    // watch it.
    void display(DisplayState state);
    std::size_t hookCount() const { return hooks_.size(); }
    std::size_t sessionWatchCount() const { return watched_.size(); }
    std::size_t displayWatchCount() const { return displayWatches_.size(); }

    NotificationState state = NotificationState::AcceptsNotifications;
    std::uint32_t lastInput = 0;
    std::uint64_t midnightOffset = 0; // milliseconds
    std::vector<Alert> alerts;
    // The session services start late: this many requests to watch the
    // session answer NotYet first; or the system never sends its changes.
    int sessionNotReadyFor = 0;
    bool sessionUnavailable = false;
    int sessionRequests = 0;

  private:
    void foregroundChanged();

    SimWindows& windows_;
    std::optional<Foreground> other_;
    std::map<std::uintptr_t, std::function<void()>> hooks_;
    std::uintptr_t nextHook_ = 1;
    std::set<WindowId> watched_;
    DisplayState display_ = DisplayState::On;
    std::map<std::uintptr_t, WindowId> displayWatches_;
    std::uintptr_t nextDisplayWatch_ = 1;
    // What each display message points to, kept for the simulation's life.
    std::deque<DisplayState> displayChanges_;
};

} // namespace plat::sim
