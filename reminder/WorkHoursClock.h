// Watches the local time for the working hours to begin or end: one timer,
// set to the next boundary, and set anew when the clock, the time zone or
// summer time changes and when the machine wakes, which may have slept
// past a boundary. Nothing polls.
#pragma once

#include "platform/presence.h"
#include "reminder/WorkHours.h"
#include "vcl/Classes.h"
#include "vcl/ExtCtrls.h"

#include <cstdint>

class TWorkHoursClock : public vcl::TComponent {
  public:
    TWorkHoursClock(vcl::TComponent* AOwner, const reminder::WorkHours& hours);

    const reminder::WorkHours& Hours() const { return FHours; }
    bool Within() const { return FWithin; }

    // Within() changed. After a sleep through a whole time off, it changes
    // twice: the hours ended and began again.
    vcl::TNotifyEvent OnChange;

  private:
    void Look(bool woken);
    void Change(bool within);
    std::intptr_t WindowProc(std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam);

    reminder::WorkHours FHours;
    bool FWithin;
    plat::ClockTime FSetAt; // when the timer was last set
    vcl::TTimer* FTimer;
    vcl::TUtilWindow FWindow; // the clock's changes and the wake
};
