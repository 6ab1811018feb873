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
    ~TTimer() override;

    std::uint32_t Interval() const { return FInterval; }
    void SetInterval(std::uint32_t value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    void SetOnTimer(TNotifyEvent value);

  private:
    void UpdateTimer();
    std::intptr_t WndProc(std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam);

    std::uint32_t FInterval = 1000;
    bool FEnabled = true;
    TNotifyEvent FOnTimer;
    plat::WindowId FWindowHandle;
};

} // namespace vcl
