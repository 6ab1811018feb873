#include "vcl/ExtCtrls.h"

#include "platform/messages.h"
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

TTimer::~TTimer() {
    FEnabled = false;
    plat::windows().killTimer(FWindowHandle, TimerId);
    DeallocateHWnd(FWindowHandle);
}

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

void TTimer::UpdateTimer() {
    plat::windows().killTimer(FWindowHandle, TimerId);
    if (FEnabled && FInterval != 0 && FOnTimer) {
        if (!plat::windows().setTimer(FWindowHandle, TimerId, FInterval))
            throw EOutOfResources("Not enough timers available");
    }
}

std::intptr_t TTimer::WndProc(std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam) {
    if (Msg == plat::msg::Timer) {
        if (FOnTimer)
            FOnTimer(this);
        return 0;
    }
    return plat::windows().defWindowProc(FWindowHandle, Msg, WParam, LParam);
}

} // namespace vcl
