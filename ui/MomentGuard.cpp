#include "ui/MomentGuard.h"

#include "platform/messages.h"
#include "platform/presence.h"

#include <utility>

namespace {

constexpr std::uint32_t RecheckInterval = 60000;

} // namespace

TMomentGuard::TMomentGuard(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {}

TMomentGuard::~TMomentGuard() {
    Forget();
    if (FSessionWindow != 0) {
        plat::presence().unwatchSession(FSessionWindow);
        vcl::DeallocateHWnd(FSessionWindow);
    }
}

void TMomentGuard::SetOptions(const reminder::Options& options) {
    FOptions = options;
    if (FOptions.QuietFullScreen && !FRecheck) {
        FRecheck = new vcl::TTimer(this);
        FRecheck->SetEnabled(false);
        FRecheck->SetInterval(RecheckInterval);
        FRecheck->SetOnTimer([this](vcl::TObject*) { Recheck(); });
    }
    if (FOptions.RestWhenAway && FSessionWindow == 0) {
        // Every top-level window hears of sleep; the lock only comes to a
        // window that asks for it.
        FSessionWindow =
            vcl::AllocateHWnd([this](std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
                return SessionWindowProc(m, w, l);
            });
        plat::presence().watchSession(FSessionWindow);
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

std::intptr_t TMomentGuard::SessionWindowProc(std::uint32_t Msg, std::uintptr_t WParam,
                                              std::intptr_t LParam) {
    const auto tell = [this](const vcl::TNotifyEvent& event) {
        if (event)
            event(this);
    };
    switch (Msg) {
    case plat::msg::SessionChange:
        if (WParam == plat::wts::SessionLock)
            tell(OnAway);
        else if (WParam == plat::wts::SessionUnlock)
            tell(OnBack);
        return 0;
    case plat::msg::PowerBroadcast:
        if (WParam == plat::pbt::Suspend)
            tell(OnAway);
        else if (WParam == plat::pbt::ResumeSuspend || WParam == plat::pbt::ResumeAutomatic)
            tell(OnBack);
        return 1;
    default:
        return plat::windows().defWindowProc(FSessionWindow, Msg, WParam, LParam);
    }
}
