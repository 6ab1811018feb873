// Carries out the opt-in manners of the reminder cycle: a due reminder held
// while the user is absorbed in something full screen or in a call and shown
// as soon as that ends; and the session's lock, the machine's sleep, the
// display turned off and the time outside the working hours told to the
// cycle as rest. Nothing is hooked, watched or timed that the switches do
// not need, and a hold's watches only while held.
#pragma once

#include "reminder/Moment.h"
#include "reminder/WorkHoursClock.h"
#include "vcl/Classes.h"
#include "vcl/ExtCtrls.h"

#include <array>
#include <cstdint>
#include <optional>

class TMomentGuard : public vcl::TComponent {
  public:
    explicit TMomentGuard(vcl::TComponent* AOwner);
    ~TMomentGuard() override;

    // Read once at start.
    void SetSwitches(const reminder::MomentSwitches& switches);

    // For the tick that would show a reminder; on Hold the reminder is held
    // until OnRelease.
    reminder::Due AtDue(std::uint32_t hiddenPhase);
    bool Held() const { return FHeldFor != reminder::Quiet::None; }
    reminder::Quiet HeldFor() const { return FHeldFor; }
    // The user is away; or, besides, outside the working hours.
    bool Away() const;
    bool Resting() const { return FAway != 0; }
    // When the working hours begin, while outside them.
    std::optional<plat::ClockTime> RestingUntil() const;
    // Drops a held reminder without showing it.
    void Forget();

    vcl::TNotifyEvent OnRelease; // the held reminder may show now
    // The user is away while the session is locked, the machine asleep or
    // the display off, and rests outside the working hours: OnAway at the
    // first of these, OnBack when the last has ended.
    vcl::TNotifyEvent OnAway;
    vcl::TNotifyEvent OnBack;

  private:
    void Hold(reminder::Quiet reason);
    // What can end the hold.
    void WatchHold();
    // Until the next change of the call records; false when none could be.
    bool WatchCalls();
    void UnwatchCalls();
    void Recheck();
    // False while the session services are still starting.
    bool WatchSession();
    static plat::DisplayNotice WatchedDisplay();
    void SetAway(unsigned reason, bool away);
    std::intptr_t WindowProc(std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam);

    reminder::MomentSwitches FSwitches;
    reminder::Quiet FHeldFor = reminder::Quiet::None;
    // A window can leave full screen unnoticed.
    vcl::TTimer* FRecheck = nullptr;
    std::uintptr_t FHook = 0;
    std::array<std::uintptr_t, 2> FCallWatches{}; // one per device
    vcl::TUtilWindow FWindow;                     // the session's and the call records' changes
    bool FWatchingSession = false;
    std::uintptr_t FDisplayWatch = 0;
    unsigned FAway = 0; // the reasons in force
    TWorkHoursClock* FHours = nullptr;
};
