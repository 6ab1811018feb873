#include "platform/sim/presence.h"

#include "platform/messages.h"
#include "platform/sim/sim.h"

namespace plat::sim {

SimPresence::SimPresence(SimWindows& windows) : windows_(windows) {
    windows_.onForegroundChange = [this] { foregroundChanged(); };
}

Foreground SimPresence::foreground() {
    if (other_)
        return *other_;
    Foreground own;
    own.window = windows_.activeWindow();
    own.ownProcess = true;
    if (own.window != 0) {
        own.bounds = windows_.windowBounds(own.window);
        const SimWindow* w = windows_.find(own.window);
        own.captioned = w && w->params.kind == WindowKind::Dialog;
    }
    own.monitor =
        (own.window != 0 ? windows_.monitorOfWindow(own.window) : windows_.monitors().front())
            .bounds;
    return own;
}

std::uint32_t SimPresence::tickCount() {
    return static_cast<std::uint32_t>(windows_.now());
}

ClockTime SimPresence::localTime() {
    return clockTimeOf((midnightOffset + windows_.now()) / 1000);
}

std::uintptr_t SimPresence::hookForeground(std::function<void()> onChange) {
    const std::uintptr_t hook = nextHook_++;
    hooks_[hook] = std::move(onChange);
    return hook;
}

void SimPresence::unhookForeground(std::uintptr_t hook) {
    hooks_.erase(hook);
}

SessionWatch SimPresence::watchSession(WindowId window) {
    ++sessionRequests;
    if (sessionUnavailable)
        return SessionWatch::Unavailable;
    if (sessionNotReadyFor > 0) {
        --sessionNotReadyFor;
        return SessionWatch::NotYet;
    }
    watched_.insert(window);
    return SessionWatch::Watching;
}

void SimPresence::unwatchSession(WindowId window) {
    watched_.erase(window);
}

std::uintptr_t SimPresence::watchDisplay(WindowId window) {
    const std::uintptr_t watch = nextDisplayWatch_++;
    displayWatches_[watch] = window;
    // As Windows does, the current state comes at once.
    displayChanges_.push_back(display_);
    windows_.postMessage(window, msg::PowerBroadcast, pbt::PowerSettingChange,
                         reinterpret_cast<std::intptr_t>(&displayChanges_.back()));
    return watch;
}

void SimPresence::unwatchDisplay(std::uintptr_t watch) {
    displayWatches_.erase(watch);
}

std::optional<DisplayState> SimPresence::displayChange(std::intptr_t setting) {
    if (setting == 0)
        return std::nullopt;
    return *reinterpret_cast<const DisplayState*>(setting); // NOLINT(performance-no-int-to-ptr)
}

void SimPresence::raiseAlert(WindowId window) {
    const SimWindow* w = windows_.find(window);
    alerts.push_back({window, w ? w->params.caption : std::string(), windows_.now()});
}

void SimPresence::bringToFront(std::optional<Foreground> other) {
    other_ = other;
    foregroundChanged();
}

void SimPresence::input() {
    lastInput = tickCount();
}

void SimPresence::sessionChange(std::uintptr_t event) {
    for (WindowId window : watched_)
        windows_.postMessage(window, msg::SessionChange, event, 1);
}

void SimPresence::power(std::uintptr_t event) {
    for (WindowId window : windows_.topLevelWindows())
        windows_.postMessage(window, msg::PowerBroadcast, event, 0);
}

void SimPresence::display(DisplayState state) {
    display_ = state;
    displayChanges_.push_back(state);
    for (const auto& [watch, window] : displayWatches_)
        windows_.postMessage(window, msg::PowerBroadcast, pbt::PowerSettingChange,
                             reinterpret_cast<std::intptr_t>(&displayChanges_.back()));
}

void SimPresence::foregroundChanged() {
    // A hook may unhook itself (or others) while it runs.
    const auto hooks = hooks_;
    for (const auto& [id, onChange] : hooks)
        if (hooks_.count(id))
            onChange();
}

} // namespace plat::sim
