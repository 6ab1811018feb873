// Carries out the opt-in manners of the reminder cycle: a due reminder held
// while the user is absorbed in something full screen and shown as soon as
// that ends; and the session's lock and the machine's sleep told to the cycle
// as rest. Nothing is hooked, watched or timed that the options do not need.
#pragma once

#include "reminder/Moment.h"
#include "vcl/Classes.h"
#include "vcl/ExtCtrls.h"

#include <cstdint>

class TMomentGuard : public vcl::TComponent {
  public:
    explicit TMomentGuard(vcl::TComponent* AOwner);
    ~TMomentGuard() override;

    // Read once at start.
    void SetOptions(const reminder::Options& options);
    const reminder::Options& Options() const { return FOptions; }

    // For the tick that would show a reminder; on Hold the reminder is held
    // until OnRelease.
    reminder::Due AtDue(std::uint32_t hiddenPhase);
    bool Held() const { return FHook != 0 || (FRecheck && FRecheck->Enabled()); }
    // Drops a held reminder without showing it.
    void Forget();

    vcl::TNotifyEvent OnRelease; // the held reminder may show now
    vcl::TNotifyEvent OnAway;    // session locked or machine asleep
    vcl::TNotifyEvent OnBack;    // unlocked or woken

  private:
    void Hold();
    void Recheck();
    std::intptr_t SessionWindowProc(std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam);

    reminder::Options FOptions;
    vcl::TTimer* FRecheck = nullptr; // a window can leave full screen unnoticed
    std::uintptr_t FHook = 0;
    plat::WindowId FSessionWindow = 0;
};
