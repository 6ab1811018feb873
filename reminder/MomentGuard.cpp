#include "reminder/MomentGuard.h"

#include "platform/messages.h"
#include "platform/presence.h"

#include <utility>

namespace {

constexpr std::uint32_t RecheckInterval = 60000;

// Started at logon, the program may ask for the session's changes before
// the system can send them: it asks again every second until it can.
constexpr std::uintptr_t WatchRetryTimer = 1;
constexpr std::uint32_t WatchRetryInterval = 1000;

// Why the user is away; any one is enough.
enum AwayReason : unsigned { Locked = 1, Asleep = 2, DisplayOff = 4 };

} // namespace

TMomentGuard::TMomentGuard(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {}

TMomentGuard::~TMomentGuard() {
    Forget();
    if (FWatchingSession)
        plat::presence().unwatchSession(FSessionWindow.Handle());
    if (FDisplayWatch != 0)
        plat::presence().unwatchDisplay(FDisplayWatch);
}

void TMomentGuard::SetOptions(const reminder::Options& options) {
    FOptions = options;
    if (FOptions.QuietFullScreen && !FRecheck) {
        FRecheck = new vcl::TTimer(this);
        FRecheck->SetEnabled(false);
        FRecheck->SetInterval(RecheckInterval);
        FRecheck->SetOnTimer([this](vcl::TObject*) { Recheck(); });
    }
    if (FOptions.RestWhenAway && !FSessionWindow) {
        // Every top-level window hears of sleep; the lock and the display
        // only come to a window that asks for them. Where sleep is modern
        // standby, its notices may come late or not at all, but the display
        // still goes off.
        FSessionWindow =
            vcl::AllocateHWnd([this](std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
                return SessionWindowProc(m, w, l);
            });
        if (!WatchSession())
            plat::windows().setTimer(FSessionWindow.Handle(), WatchRetryTimer, WatchRetryInterval);
        FDisplayWatch = plat::presence().watchDisplay(FSessionWindow.Handle());
    }
}

reminder::Due TMomentGuard::AtDue(std::uint32_t hiddenPhase) {
    const reminder::Due due = reminder::Decide(FOptions, plat::presence(), hiddenPhase);
    if (due == reminder::Due::Hold)
        Hold();
    return due;
}

void TMomentGuard::Hold() {
    if (FHook == 0)
        FHook = plat::presence().hookForeground([this] { vcl::Guarded([this] { Recheck(); }); });
    FRecheck->SetEnabled(true);
}

void TMomentGuard::Forget() {
    if (FHook != 0)
        plat::presence().unhookForeground(std::exchange(FHook, 0));
    if (FRecheck)
        FRecheck->SetEnabled(false);
}

void TMomentGuard::Recheck() {
    if (!Held())
        return;
    plat::Presence& presence = plat::presence();
    if (reminder::WantsQuiet(presence.notificationState(), presence.foreground()))
        return;
    Forget();
    if (OnRelease)
        OnRelease(this);
}

bool TMomentGuard::WatchSession() {
    const plat::SessionWatch watch = plat::presence().watchSession(FSessionWindow.Handle());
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

std::intptr_t TMomentGuard::SessionWindowProc(std::uint32_t Msg, std::uintptr_t WParam,
                                              std::intptr_t LParam) {
    switch (Msg) {
    case plat::msg::Timer:
        if (WParam == WatchRetryTimer && WatchSession())
            plat::windows().killTimer(FSessionWindow.Handle(), WatchRetryTimer);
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
        return plat::windows().defWindowProc(FSessionWindow.Handle(), Msg, WParam, LParam);
    }
}
