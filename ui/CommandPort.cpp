#include "ui/CommandPort.h"

#include <utility>

namespace {

// Posted to itself: the first command posted is due.
constexpr std::uint32_t CommandDue = plat::msg::User;

} // namespace

TCommandPort::TCommandPort(vcl::TComponent* AOwner)
    : vcl::TComponent(AOwner),
      FWindow(vcl::AllocateHWnd([this](std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
          return WindowProc(m, w, l);
      })) {}

bool TCommandPort::Receive(const plat::CopyData& received) {
    const std::optional<reminder::Command> command =
        reminder::CommandFromData(received.tag, received.data);
    if (!command)
        return false;
    Post(*command);
    return true;
}

void TCommandPort::Post(const reminder::Command& command) {
    FPosted.push_back(command);
    if (!plat::windows().postMessage(FWindow.Handle(), CommandDue, 0, 0))
        FPosted.pop_back();
}

void TCommandPort::Hold(const reminder::Command& command) {
    FHeld.push_back(command);
}

void TCommandPort::PostHeld() {
    for (const reminder::Command& command : std::exchange(FHeld, {}))
        Post(command);
}

std::intptr_t TCommandPort::WindowProc(std::uint32_t Msg, std::uintptr_t WParam,
                                       std::intptr_t LParam) {
    if (Msg != CommandDue)
        return plat::windows().defWindowProc(FWindow.Handle(), Msg, WParam, LParam);
    // Taken first: the command may run a modal loop that takes the next.
    if (!FPosted.empty()) {
        const reminder::Command command = FPosted.front();
        FPosted.pop_front();
        if (OnCommand)
            OnCommand(command);
    }
    return 0;
}
