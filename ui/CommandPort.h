// Where commands of the command line come in: those another start of the
// program hands to the application window, and the start's own.
#pragma once

#include "platform/messages.h"
#include "reminder/Command.h"
#include "vcl/Classes.h"

#include <deque>
#include <functional>
#include <vector>

class TCommandPort : public vcl::TComponent {
  public:
    explicit TCommandPort(vcl::TComponent* AOwner);

    // The application window's msg::CopyData: true when it carries a
    // command, which then follows.
    bool Receive(const plat::CopyData& received);
    // Hands command to OnCommand from the message loop, after the messages
    // waiting now: never inside the sender's call, which waits meanwhile.
    void Post(const reminder::Command& command);
    // Keeps command until PostHeld.
    void Hold(const reminder::Command& command);
    void PostHeld();

    std::function<void(const reminder::Command&)> OnCommand;

  private:
    std::intptr_t WindowProc(std::uint32_t Msg, std::uintptr_t WParam, std::intptr_t LParam);

    vcl::TUtilWindow FWindow;
    std::deque<reminder::Command> FPosted; // one message posted for each
    std::vector<reminder::Command> FHeld;
};
