#include "platform/sim/presence.h"

#include "platform/messages.h"
#include "platform/sim/sim.h"

namespace plat::sim {

// What the backend's window procedure does for a window that has been
// announced: it answers UI Automation with the provider, until the window
// is destroyed; everything else goes to the window's own handler.
class SimPresence::ProvidingHandler final : public WindowHandler {
  public:
    explicit ProvidingHandler(WindowHandler& own) : own_(own) {}

    std::intptr_t handleMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam,
                                std::intptr_t lParam) noexcept override {
        if (msg == msg::GetAccessibleObject && lParam == objid::UiaRoot && live)
            return ProviderKey;
        if (msg == msg::Destroy)
            live = false;
        return own_.handleMessage(window, msg, wParam, lParam);
    }
    void paint(Canvas& canvas) noexcept override { own_.paint(canvas); }

    bool live = true;

  private:
    WindowHandler& own_;
};

SimPresence::SimPresence(SimWindows& windows) : windows_(windows) {
    windows_.onForegroundChange = [this] { foregroundChanged(); };
}

SimPresence::~SimPresence() = default;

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
    return static_cast<std::uint32_t>(windows_.now() + slept_);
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

bool SimPresence::tells(DisplayNotice notice) const {
    // Windows 7 takes the watch of a setting it does not know, and never
    // sends it.
    return notice == DisplayNotice::MonitorPower || AtLeast(version, Windows8);
}

DisplayState SimPresence::stateOf(DisplayNotice notice) const {
    if (notice == DisplayNotice::SessionDisplay)
        return sessionDisplay_;
    // The monitor's power is on or off: dimmed, it is on.
    return consoleDisplay_ == DisplayState::Off ? DisplayState::Off : DisplayState::On;
}

void SimPresence::postDisplay(WindowId window, DisplayNotice notice) {
    displayChanges_.push_back({notice, stateOf(notice)});
    windows_.postMessage(window, msg::PowerBroadcast, pbt::PowerSettingChange,
                         reinterpret_cast<std::intptr_t>(&displayChanges_.back()));
}

std::uintptr_t SimPresence::watchDisplay(WindowId window, DisplayNotice notice) {
    const std::uintptr_t watch = nextDisplayWatch_++;
    displayWatches_[watch] = {window, notice};
    // As Windows does, the current state comes at once.
    if (tells(notice))
        postDisplay(window, notice);
    return watch;
}

void SimPresence::unwatchDisplay(std::uintptr_t watch) {
    displayWatches_.erase(watch);
}

std::optional<DisplayState> SimPresence::displayChange(std::intptr_t setting) {
    if (setting == 0)
        return std::nullopt;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): what postDisplay posted
    return reinterpret_cast<const DisplaySetting*>(setting)->state;
}

void SimPresence::raiseAlert(WindowId window) {
    const SimWindow* w = windows_.find(window);
    alerts.push_back({window, w ? w->params.caption : std::string(), windows_.now()});
}

void SimPresence::announce(WindowId window) {
    const SimWindow* w = windows_.find(window);
    if (!w)
        return;
    loadedLibraries.insert("uiautomationcore.dll");
    loadedLibraries.insert("oleaut32.dll");
    auto& provider = providers_[window];
    if (!provider) {
        provider = std::make_unique<ProvidingHandler>(*w->handler);
        windows_.subclass(window, *provider);
    }
    if (version.major >= 10)
        notifications.push_back({window, w->params.caption, windows_.now()});
}

void SimPresence::playSound(const std::string& sound) {
    loadedLibraries.insert("winmm.dll");
    sounds.push_back({sound, windows_.now()});
}

std::size_t SimPresence::providerCount() const {
    std::size_t live = 0;
    for (const auto& [window, provider] : providers_)
        live += provider->live ? 1 : 0;
    return live;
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

void SimPresence::sleep(std::uint64_t milliseconds) {
    power(pbt::Suspend);
    midnightOffset += milliseconds;
    slept_ += milliseconds;
    power(pbt::ResumeAutomatic);
}

void SimPresence::changeClock(std::int64_t milliseconds) {
    midnightOffset += static_cast<std::uint64_t>(milliseconds);
    for (WindowId window : windows_.topLevelWindows())
        windows_.postMessage(window, msg::TimeChange, 0, 0);
}

void SimPresence::display(DisplayState state) {
    sessionDisplay_ = state;
    consoleDisplay(state);
    for (const auto& [id, watch] : displayWatches_)
        if (watch.notice == DisplayNotice::SessionDisplay && tells(watch.notice))
            postDisplay(watch.window, watch.notice);
}

void SimPresence::consoleDisplay(DisplayState state) {
    const DisplayState was = stateOf(DisplayNotice::MonitorPower);
    consoleDisplay_ = state;
    if (stateOf(DisplayNotice::MonitorPower) == was)
        return;
    for (const auto& [id, watch] : displayWatches_)
        if (watch.notice == DisplayNotice::MonitorPower)
            postDisplay(watch.window, watch.notice);
}

void SimPresence::foregroundChanged() {
    // A hook may unhook itself (or others) while it runs.
    const auto hooks = hooks_;
    for (const auto& [id, onChange] : hooks)
        if (hooks_.count(id))
            onChange();
}

} // namespace plat::sim
