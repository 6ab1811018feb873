// Timers and other non-standard components.
#pragma once

#include "vcl/Classes.h"

#include <cstdint>

namespace vcl {

// Ticks every Interval milliseconds while Enabled. A write changes anything
// only when the value differs; then the running count is dropped and a
// fresh one starts if the timer can tick.
class TTimer : public TComponent {
  public:
    explicit TTimer(TComponent* AOwner);

    std::uint32_t Interval() const { return FInterval; }
    void SetInterval(std::uint32_t value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    void SetOnTimer(TNotifyEvent value);
    // Until the next tick; 0 when disabled.
    std::uint32_t Remaining() const;

  private:
    void UpdateTimer();
    std::intptr_t WndProc(std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam);

    std::uint32_t FInterval = 1000;
    bool FEnabled = true;
    bool FCounting = false;
    std::uint32_t FCountFrom = 0; // the tick count when the timer was set or last ticked
    TNotifyEvent FOnTimer;
    TUtilWindow FWindowHandle; // its timer goes with it
};

} // namespace vcl
