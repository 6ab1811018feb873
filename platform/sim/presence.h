// The simulated user and screen: a test sets the shell's state, puts another
// program's window in front, and moves the last input; the program's own
// windows are in front otherwise. Hooks are called as the front changes.
#pragma once

#include "platform/presence.h"

#include <cstdint>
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
    std::uintptr_t hookForeground(std::function<void()> onChange) override;
    void unhookForeground(std::uintptr_t hook) override;
    bool watchSession(WindowId window) override;
    void unwatchSession(WindowId window) override;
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
    std::size_t hookCount() const { return hooks_.size(); }

    NotificationState state = NotificationState::AcceptsNotifications;
    std::uint32_t lastInput = 0;
    std::vector<Alert> alerts;

  private:
    void foregroundChanged();

    SimWindows& windows_;
    std::optional<Foreground> other_;
    std::map<std::uintptr_t, std::function<void()>> hooks_;
    std::uintptr_t nextHook_ = 1;
    std::set<WindowId> watched_;
};

} // namespace plat::sim
