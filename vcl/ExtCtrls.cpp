#include "vcl/ExtCtrls.h"

#include "platform/messages.h"
#include "platform/presence.h"
#include "vcl/SysUtils.h"

namespace vcl {

namespace {
constexpr std::uintptr_t TimerId = 1;
}

TTimer::TTimer(TComponent* AOwner)
    : TComponent(AOwner),
      FWindowHandle(AllocateHWnd([this](std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
          return WndProc(m, w, l);
      })) {}

void TTimer::SetInterval(std::uint32_t value) {
    if (value == FInterval)
        return;
    FInterval = value;
    UpdateTimer();
}

void TTimer::SetEnabled(bool value) {
    if (value == FEnabled)
        return;
    FEnabled = value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent value) {
    FOnTimer = std::move(value);
    UpdateTimer();
}

std::uint32_t TTimer::Remaining() const {
    if (!FCounting)
        return 0;
    // Unsigned difference: right across the tick count's wrap.
    const std::uint32_t passed = plat::presence().tickCount() - FCountFrom;
    return passed < FInterval ? FInterval - passed : 0;
}

void TTimer::UpdateTimer() {
    plat::windows().killTimer(FWindowHandle.Handle(), TimerId);
    FCounting = false;
    if (FEnabled && FInterval != 0 && FOnTimer) {
        if (!plat::windows().setTimer(FWindowHandle.Handle(), TimerId, FInterval))
            throw EOutOfResources("Not enough timers available");
        FCounting = true;
        FCountFrom = plat::presence().tickCount();
    }
}

std::intptr_t TTimer::WndProc(std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam) {
    if (Msg == plat::msg::Timer) {
        FCountFrom = plat::presence().tickCount();
        if (FOnTimer)
            FOnTimer(this);
        return 0;
    }
    return plat::windows().defWindowProc(FWindowHandle.Handle(), Msg, WParam, LParam);
}

} // namespace vcl
