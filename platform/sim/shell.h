// The simulated shell: a notification area that remembers its icons and
// records every call, and pop-up menus whose choice a test scripts.
#pragma once

#include "platform/shell.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace plat::sim {

class SimWindows;

struct NotifyIconCall {
    std::uint32_t message; // nim::*
    NotifyIconData data;
};

struct PopupMenuCall {
    std::vector<MenuItem> items;
    Point at;
    WindowId owner;
};

// The command of the item whose access key is key (any case); 0 if none.
std::uint32_t AccessKeyCommand(const PopupMenuCall& menu, char key);

class SimShell final : public Shell {
  public:
    explicit SimShell(SimWindows& windows) : windows_(windows) {}

    bool notifyIcon(std::uint32_t message, const NotifyIconData& data) override;
    std::uint32_t trackPopupMenu(const std::vector<MenuItem>& items, Point at,
                                 WindowId owner) override;

    // --- the test's side ---

    using IconKey = std::pair<WindowId, std::uint32_t>;
    const std::map<IconKey, NotifyIconData>& icons() const { return icons_; }
    // The shell posts a mouse message (msg::*) for the icon of window.
    void mouse(WindowId window, std::intptr_t mouseMessage);
    // Explorer comes back after a crash: the area is empty and every
    // top-level window is told with the registered "TaskbarCreated".
    void restartTaskbar();

    std::vector<NotifyIconCall> calls;
    std::vector<PopupMenuCall> menus;
    bool refuse = false; // every notification-area call fails
    // Runs as each notification-area call arrives, before the shell acts.
    std::function<void(const NotifyIconCall&)> onNotifyIcon;
    // Runs while a menu is open (it may move the clock); returns the choice.
    std::function<std::uint32_t(const PopupMenuCall&)> onPopupMenu;

  private:
    SimWindows& windows_;
    std::map<IconKey, NotifyIconData> icons_;
};

} // namespace plat::sim
