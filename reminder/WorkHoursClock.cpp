#include "reminder/WorkHoursClock.h"

#include "platform/messages.h"

TWorkHoursClock::TWorkHoursClock(vcl::TComponent* AOwner, const reminder::WorkHours& hours)
    : vcl::TComponent(AOwner), FHours(hours),
      FWithin(reminder::InWorkHours(hours, plat::presence().localTime())),
      FTimer(new vcl::TTimer(this)) {
    FTimer->SetEnabled(false);
    FTimer->SetOnTimer([this](vcl::TObject*) { Look(false); });
    FWindow = vcl::AllocateHWnd(
        [this](std::uint32_t m, std::uintptr_t w, std::intptr_t l) { return WindowProc(m, w, l); });
    Look(false);
}

void TWorkHoursClock::Look(bool woken) {
    const plat::ClockTime now = plat::presence().localTime();
    const bool within = reminder::InWorkHours(FHours, now);
    // The boundary the timer was set for has passed while the machine slept.
    const bool passed = woken && reminder::Between(FSetAt, now).count() >= FTimer->Interval();
    // Stopped first: a length equal to the old would go on counting from then.
    FTimer->SetEnabled(false);
    FTimer->SetInterval(reminder::UntilBoundary(FHours, now).count());
    FTimer->SetEnabled(true);
    FSetAt = now;
    if (within != FWithin)
        Change(within);
    else if (passed && within) {
        // A new day's hours: the cycle starts afresh in them.
        Change(false);
        Change(true);
    }
}

void TWorkHoursClock::Change(bool within) {
    FWithin = within;
    if (OnChange)
        OnChange(this);
}

std::intptr_t TWorkHoursClock::WindowProc(std::uint32_t Msg, std::uintptr_t WParam,
                                          std::intptr_t LParam) {
    switch (Msg) {
    case plat::msg::TimeChange:
        Look(false);
        return 0;
    case plat::msg::PowerBroadcast:
        // Woken by the user or by a timer; either may come alone.
        if (WParam == plat::pbt::ResumeAutomatic || WParam == plat::pbt::ResumeSuspend)
            Look(true);
        return 1;
    default:
        return plat::windows().defWindowProc(FWindow.Handle(), Msg, WParam, LParam);
    }
}
