#include "reminder/MomentGuard.h"

#include "platform/messages.h"
#include "platform/presence.h"
#include "platform/registry.h"
#include "reminder/Calls.h"

#include <utility>

namespace {

constexpr std::uint32_t RecheckInterval = 60000;

// Posted by the registry when the call records change.
constexpr std::uint32_t CallsChanged = plat::msg::User;

// Started at logon, the program may ask for the session's changes before
// the system can send them: it asks again every second until it can.
constexpr std::uintptr_t WatchRetryTimer = 1;
constexpr std::uint32_t WatchRetryInterval = 1000;

// Why the cycle rests; any one is enough.
enum AwayReason : unsigned { Locked = 1, Asleep = 2, DisplayOff = 4, OffHours = 8 };

} // namespace

TMomentGuard::TMomentGuard(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {}

TMomentGuard::~TMomentGuard() {
    Forget();
    if (FWatchingSession)
        plat::presence().unwatchSession(FWindow.Handle());
    if (FDisplayWatch != 0)
        plat::presence().unwatchDisplay(FDisplayWatch);
}

void TMomentGuard::SetSwitches(const reminder::MomentSwitches& switches) {
    FSwitches = switches;
    if ((FSwitches.QuietFullScreen || FSwitches.QuietInCalls) && !FRecheck) {
        FRecheck = new vcl::TTimer(this);
        FRecheck->SetEnabled(false);
        FRecheck->SetInterval(RecheckInterval);
        FRecheck->SetOnTimer([this](vcl::TObject*) { Recheck(); });
    }
    if ((FSwitches.RestWhenAway || FSwitches.QuietInCalls) && !FWindow)
        FWindow = vcl::AllocateHWnd([this](std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
            return WindowProc(m, w, l);
        });
    if (FSwitches.RestWhenAway && !FDisplayWatch) {
        // Every top-level window hears of sleep; the lock and the display
        // only come to a window that asks for them. Where sleep is modern
        // standby, its notices may come late or not at all, but the display
        // still goes off.
        if (!WatchSession())
            plat::windows().setTimer(FWindow.Handle(), WatchRetryTimer, WatchRetryInterval);
        FDisplayWatch = plat::presence().watchDisplay(FWindow.Handle(), WatchedDisplay());
    }
    if (FSwitches.Hours && !FHours) {
        FHours = new TWorkHoursClock(this, *FSwitches.Hours);
        FHours->OnChange = [this](vcl::TObject*) { SetAway(OffHours, !FHours->Within()); };
        // Told to no one: the first pop-up shows as always, and the cycle
        // rests from its end.
        if (!FHours->Within())
            FAway |= OffHours;
    }
}

bool TMomentGuard::Away() const {
    return (FAway & ~OffHours) != 0;
}

std::optional<plat::ClockTime> TMomentGuard::RestingUntil() const {
    if ((FAway & OffHours) == 0)
        return std::nullopt;
    // The hours always begin at their start.
    const std::int32_t start = FHours->Hours().Start;
    return plat::ClockTime{start / 60, start % 60};
}

reminder::Due TMomentGuard::AtDue(std::uint32_t hiddenPhase) {
    if (reminder::Skipped(FSwitches, hiddenPhase))
        return reminder::Due::Skip;
    const reminder::Quiet quiet = reminder::WhyQuiet(FSwitches);
    if (quiet == reminder::Quiet::None)
        return reminder::Due::Show;
    Hold(quiet);
    return reminder::Due::Hold;
}

void TMomentGuard::Hold(reminder::Quiet reason) {
    FHeldFor = reason;
    WatchHold();
}

void TMomentGuard::WatchHold() {
    if (FSwitches.QuietFullScreen && FHook == 0)
        FHook = plat::presence().hookForeground([this] { vcl::Guarded([this] { Recheck(); }); });
    // A call ends with a change of its records; the timer is for full
    // screen, or for records that cannot be watched.
    const bool callsWatched = FSwitches.QuietInCalls && WatchCalls();
    FRecheck->SetEnabled(FSwitches.QuietFullScreen || !callsWatched);
}

bool TMomentGuard::WatchCalls() {
    UnwatchCalls();
    // Windows without the records have nothing to watch.
    for (std::size_t i = 0; i < FCallWatches.size(); ++i)
        FCallWatches[i] = plat::registry().watchTree(
            plat::reg::CurrentUser, reminder::CallRecordKeys[i], FWindow.Handle(), CallsChanged);
    return FCallWatches[0] != 0 || FCallWatches[1] != 0;
}

void TMomentGuard::UnwatchCalls() {
    for (std::uintptr_t& watch : FCallWatches)
        if (watch != 0)
            plat::registry().unwatchTree(std::exchange(watch, 0));
}

void TMomentGuard::Forget() {
    FHeldFor = reminder::Quiet::None;
    if (FHook != 0)
        plat::presence().unhookForeground(std::exchange(FHook, 0));
    UnwatchCalls();
    if (FRecheck)
        FRecheck->SetEnabled(false);
}

void TMomentGuard::Recheck() {
    if (!Held())
        return;
    FHeldFor = reminder::WhyQuiet(FSwitches);
    if (Held())
        return;
    Forget();
    if (OnRelease)
        OnRelease(this);
}

plat::DisplayNotice TMomentGuard::WatchedDisplay() {
    // The display of the user's own session: in Remote Desktop the
    // console's monitor may sleep while the user works. Windows 7 tells of
    // the console's monitor only.
    return plat::AtLeast(plat::presence().windowsVersion(), plat::Windows8)
               ? plat::DisplayNotice::SessionDisplay
               : plat::DisplayNotice::MonitorPower;
}

bool TMomentGuard::WatchSession() {
    const plat::SessionWatch watch = plat::presence().watchSession(FWindow.Handle());
    FWatchingSession = watch == plat::SessionWatch::Watching;
    return watch != plat::SessionWatch::NotYet;
}

void TMomentGuard::SetAway(unsigned reason, bool away) {
    const bool wasAway = FAway != 0;
    FAway = away ? FAway | reason : FAway & ~reason;
    const vcl::TNotifyEvent& event = wasAway ? OnBack : OnAway;
    if (wasAway != (FAway != 0) && event)
        event(this);
}

std::intptr_t TMomentGuard::WindowProc(std::uint32_t Msg, std::uintptr_t WParam,
                                       std::intptr_t LParam) {
    switch (Msg) {
    case plat::msg::Timer:
        if (WParam == WatchRetryTimer && WatchSession())
            plat::windows().killTimer(FWindow.Handle(), WatchRetryTimer);
        return 0;
    case CallsChanged:
        // Watched again before the records are read, so that no change
        // between the two goes unnoticed.
        if (Held()) {
            WatchHold();
            Recheck();
        }
        return 0;
    case plat::msg::SessionChange:
        if (WParam == plat::wts::SessionLock || WParam == plat::wts::SessionUnlock)
            SetAway(Locked, WParam == plat::wts::SessionLock);
        return 0;
    case plat::msg::PowerBroadcast:
        if (WParam == plat::pbt::Suspend)
            SetAway(Asleep, true);
        else if (WParam == plat::pbt::ResumeSuspend || WParam == plat::pbt::ResumeAutomatic)
            SetAway(Asleep, false);
        else if (WParam == plat::pbt::PowerSettingChange) {
            // Dimmed is not away: the user may be reading.
            if (const auto state = plat::presence().displayChange(LParam))
                SetAway(DisplayOff, *state == plat::DisplayState::Off);
        }
        return 1;
    default:
        return plat::windows().defWindowProc(FWindow.Handle(), Msg, WParam, LParam);
    }
}
